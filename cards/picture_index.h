#pragma once

#include <cstdint>

#include "cards/card.h"

namespace velmoria {

// Every place on the table shows one of 56 pictures: the 52 faces in suit order, ace to king,
// then the back, the empty place, and the empty deck with a pass left (a ring) or none (a cross).
inline constexpr std::int32_t kFacePictureCount = 52;
inline constexpr std::int32_t kBackPicture = 52;
inline constexpr std::int32_t kEmptyPicture = 53;
inline constexpr std::int32_t kRingPicture = 54;
inline constexpr std::int32_t kCrossPicture = 55;
inline constexpr std::int32_t kPictureKinds = 56;

constexpr std::int32_t FacePicture(std::int32_t suit, std::int32_t rank) {
  return suit * kRankCount + rank;
}

}  // namespace velmoria
