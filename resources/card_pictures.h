#pragma once

#include <cstdint>

#include "cards/picture_index.h"

namespace velmoria {

inline constexpr int kPictureWidth = kCardWidth;
inline constexpr int kPictureHeight = kCardHeight;
inline constexpr int kPictureCount = kPictureKinds;
inline constexpr int kStripWidth = kPictureWidth * kPictureCount;  // 3976
inline constexpr int kIconSize = 32;

// The table's cloth, 0xAARRGGBB: the window's ground and the ground of the empty place, the
// ring and the cross.
inline constexpr std::uint32_t kTableGreen = 0xFF008000;

// All 56 pictures side by side in index order, row-major, one 0xAARRGGBB word per pixel
// (alpha always 0xFF) -- the layout of QImage::Format_ARGB32, so the window can wrap it without
// copying.
extern const std::uint32_t kCardStrip[kPictureHeight * kStripWidth];
extern const std::uint32_t kIconPixels[kIconSize * kIconSize];

inline std::uint32_t PicturePixel(int index, int x, int y) {
  return kCardStrip[y * kStripWidth + index * kPictureWidth + x];
}

}  // namespace velmoria
