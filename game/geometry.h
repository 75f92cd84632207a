#pragma once

#include <array>
#include <cstdint>

namespace velmoria {

inline constexpr std::int32_t kCardWidth = 71;
inline constexpr std::int32_t kCardHeight = 96;

struct TPlace {
  std::int32_t X;
  std::int32_t Y;
};

inline constexpr std::int32_t kColumnCount = 8;
inline constexpr std::int32_t kColumnLeft = 88;
inline constexpr std::int32_t kColumnStep = 76;
inline constexpr std::int32_t kTopRowY = 88;
inline constexpr std::int32_t kBottomRowY = 189;
inline constexpr TPlace kWastePlace{544, 350};
inline constexpr TPlace kDeckPlace{620, 350};

// A place's leftmost column and top row are not part of it, its rightmost column and bottom
// row are: both ends are strict.
constexpr bool PlaceHolds(TPlace place, std::int32_t x, std::int32_t y) {
  return place.X < x && x < place.X + kCardWidth && place.Y < y && y < place.Y + kCardHeight;
}

// One card place of the table and the pile it shows.
struct TSlotRect {
  std::int32_t X;
  std::int32_t Y;
  std::int32_t Group;
  std::int32_t Pile;
};

inline constexpr int kRowPileCount = 2 * kColumnCount;

// The 16 row piles first (top row, then bottom row), then the waste. A pile click looks only
// at the first 16.
inline constexpr std::array<TSlotRect, kRowPileCount + 1> SlotRects = [] {
  std::array<TSlotRect, kRowPileCount + 1> rects{};
  for (std::int32_t c = 0; c < kColumnCount; ++c) {
    rects[c] = {kColumnLeft + kColumnStep * c, kTopRowY, 0, c};
    rects[kColumnCount + c] = {kColumnLeft + kColumnStep * c, kBottomRowY, 1, c};
  }
  rects[kRowPileCount] = {kWastePlace.X, kWastePlace.Y, 2, 0};
  return rects;
}();

// The box around all 16 row piles, bounds excluded.
inline constexpr std::int32_t kRowsLeft = 88;
inline constexpr std::int32_t kRowsRight = 691;
inline constexpr std::int32_t kRowsTop = 88;
inline constexpr std::int32_t kRowsBottom = 285;

}  // namespace velmoria
