#pragma once

#include <cstdint>

#include "cards/card.h"

namespace velmoria {

// Every picture, and so every card place on the table, is 71 x 96 pixels.
inline constexpr std::int32_t kCardWidth = 71;
inline constexpr std::int32_t kCardHeight = 96;

// Every place on the table shows one of 56 pictures: the 52 faces in suit order, ace to king,
// then the back, the empty place, and the empty deck with a pass left (a ring) or none (a cross).
inline constexpr std::int32_t kFacePictureCount = kPackSize;
inline constexpr std::int32_t kBackPicture = kFacePictureCount;
inline constexpr std::int32_t kEmptyPicture = kBackPicture + 1;
inline constexpr std::int32_t kRingPicture = kEmptyPicture + 1;
inline constexpr std::int32_t kCrossPicture = kRingPicture + 1;
inline constexpr std::int32_t kPictureKinds = kCrossPicture + 1;

constexpr std::int32_t FacePicture(std::int32_t suit, std::int32_t rank) {
  return suit * kRankCount + rank;
}

}  // namespace velmoria
