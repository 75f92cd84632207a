#pragma once

#include <cstdint>

namespace velmoria {

// A pile is named by its group and its place in the group. The table uses three groups: the
// top row, the bottom row and the waste, which is pile 0 of its group; the rest stay empty.
inline constexpr std::int32_t kGroupCount = 17;
inline constexpr std::int32_t kPilesPerGroup = 9;

inline constexpr std::int32_t kTopRow = 0;
inline constexpr std::int32_t kBottomRow = 1;
inline constexpr std::int32_t kWasteGroup = 2;
inline constexpr std::int32_t kWastePile = 0;

}  // namespace velmoria
