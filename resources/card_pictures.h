#pragma once

#include <cstdint>

namespace velmoria {

inline constexpr int kPictureWidth = 71;
inline constexpr int kPictureHeight = 96;
inline constexpr int kPictureCount = 56;
inline constexpr int kStripWidth = kPictureWidth * kPictureCount;  // 3976
inline constexpr int kIconSize = 32;

inline constexpr int kFacePictureCount = 52;
inline constexpr int kBackPicture = 52;
inline constexpr int kEmptyPlacePicture = 53;
// The deck's place when it is empty but may be turned over again.
inline constexpr int kRingPicture = 54;
// The deck's place when it is empty for good.
inline constexpr int kCrossPicture = 55;

// Suits 0 clubs, 1 diamonds, 2 hearts, 3 spades; ranks 0 ace ... 12 king.
constexpr int FacePicture(int suit, int rank) {
  return suit * 13 + rank;
}

// All 56 pictures side by side in index order, row-major, one 0xAARRGGBB word per pixel
// (alpha always 0xFF) -- the layout of QImage::Format_ARGB32, so the window can wrap it without
// copying.
extern const std::uint32_t kCardStrip[kPictureHeight * kStripWidth];
extern const std::uint32_t kIconPixels[kIconSize * kIconSize];

inline std::uint32_t PicturePixel(int index, int x, int y) {
  return kCardStrip[y * kStripWidth + index * kPictureWidth + x];
}

}  // namespace velmoria
