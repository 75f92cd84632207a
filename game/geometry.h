#pragma once

#include <array>
#include <cstdint>

#include "cards/deck.h"
#include "cards/picture_index.h"
#include "game/pile_groups.h"

namespace velmoria {

// A pixel of the table, counted from the top-left of the window's client area: a click, or the
// top-left corner that stands for a card place.
struct TPoint {
  std::int32_t X;
  std::int32_t Y;
};

inline constexpr std::int32_t kColumnCount = 8;
inline constexpr std::int32_t kColumnLeft = 88;
inline constexpr std::int32_t kColumnStep = 76;
inline constexpr std::int32_t kTopRowY = 88;
inline constexpr std::int32_t kBottomRowY = 189;
inline constexpr TPoint kWastePlace{544, 350};
inline constexpr TPoint kDeckPlace{620, 350};

// A place's leftmost column and top row are not part of it, its rightmost column and bottom
// row are: both ends are strict.
constexpr bool PlaceHolds(TPoint place, std::int32_t x, std::int32_t y) {
  return place.X < x && x < place.X + kCardWidth && place.Y < y && y < place.Y + kCardHeight;
}

inline constexpr std::int32_t kRowPileCount = 2 * kColumnCount;
// The cards dealt one at a time: the deck less the fives and sixes laid out in the rows.
inline constexpr std::int32_t kDealtCards = kDeckSize - kRowPileCount;
inline constexpr std::int32_t kWastePlaceIndex = kRowPileCount;
inline constexpr std::int32_t kDeckPlaceIndex = kRowPileCount + 1;
inline constexpr std::int32_t kTablePlaceCount = kRowPileCount + 2;

// The top-left corner of every card place, in the order the game lists their pictures: the
// top row's columns, the bottom row's columns, the waste, the deck.
inline constexpr std::array<TPoint, kTablePlaceCount> kTablePlaces = [] {
  std::array<TPoint, kTablePlaceCount> places{};
  for (std::int32_t c = 0; c < kColumnCount; ++c) {
    places[c] = {kColumnLeft + kColumnStep * c, kTopRowY};
    places[kColumnCount + c] = {kColumnLeft + kColumnStep * c, kBottomRowY};
  }
  places[kWastePlaceIndex] = kWastePlace;
  places[kDeckPlaceIndex] = kDeckPlace;
  return places;
}();

// The middle of a place, where a player clicks it (the keys and the greedy player click there).
constexpr TPoint PlaceCentre(std::int32_t place) {
  const TPoint corner = kTablePlaces[place];
  return {corner.X + kCardWidth / 2, corner.Y + kCardHeight / 2};
}

// Where a pile lies on the table: the corner of its place, and the pile's group and number.
struct TPilePlace {
  TPoint Corner;
  std::int32_t Group;
  std::int32_t Pile;
};

// The 16 row piles, the top row first, each from the left: the piles a click can lay on.
inline constexpr std::array<TPilePlace, kRowPileCount> kPilePlaces = [] {
  std::array<TPilePlace, kRowPileCount> places{};
  for (std::int32_t i = 0; i < kRowPileCount; ++i) {
    const std::int32_t row = i < kColumnCount ? kTopRow : kBottomRow;
    places[i] = {kTablePlaces[i], row, i % kColumnCount};
  }
  return places;
}();

// The place that shows a pile (its index in kTablePlaces), or -1 for the piles no place shows.
constexpr std::int32_t PlaceOfPile(std::int32_t group, std::int32_t pile) {
  static_assert(kTopRow == 0 && kBottomRow == 1, "the rows' places follow each other");
  if ((group == kTopRow || group == kBottomRow) && pile >= 0 && pile < kColumnCount) {
    return group * kColumnCount + pile;
  }
  return group == kWasteGroup && pile == kWastePile ? kWastePlaceIndex : -1;
}

// Where a player clicks the deck, the waste and a row pile: the middle of its place.
inline constexpr TPoint kDeckClick = PlaceCentre(kDeckPlaceIndex);
inline constexpr TPoint kWasteClick = PlaceCentre(kWastePlaceIndex);
constexpr TPoint PileClickPoint(std::int32_t group, std::int32_t pile) {
  return PlaceCentre(PlaceOfPile(group, pile));
}

// The box around all 16 row piles, bounds excluded.
inline constexpr std::int32_t kRowsLeft = kColumnLeft;
inline constexpr std::int32_t kRowsRight =
    kColumnLeft + kColumnStep * (kColumnCount - 1) + kCardWidth;
inline constexpr std::int32_t kRowsTop = kTopRowY;
inline constexpr std::int32_t kRowsBottom = kBottomRowY + kCardHeight;

}  // namespace velmoria
