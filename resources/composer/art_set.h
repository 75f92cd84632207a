/*
 * Holds the parsed art in one value that the painters take by const reference, together with the
 * name tables that turn suit, rank and court numbers into file and picture names.
 */
#pragma once

#include <array>
#include <string>

#include "resources/composer/art_book.h"
#include "resources/composer/court_colours.h"
#include "resources/composer/pip_table.h"

namespace velmoria::composer {

inline constexpr std::array<const char*, 4> kSuitNames = {"clubs", "diamonds", "hearts", "spades"};
inline constexpr std::array<const char*, 13> kRankNames = {"A", "2", "3",  "4", "5", "6", "7",
                                                           "8", "9", "10", "J", "Q", "K"};
// Same order as ranks 10 to 12, so rank 11 less 10 gives court 1, the queen.
inline constexpr std::array<const char*, 3> kCourtNames = {"jack", "queen", "king"};

// Every source file under resources/art, read once.
struct TArtSet {
  TArtBook SuitSigns;
  TArtBook RankGlyphs;
  TPipTable Pips;
  std::array<TArtBook, 3> Courts;
  TCourtColours CourtColours;
  TArtBook Back;
  TArtBook Icon;
};

TArtSet LoadArtSet(const std::string& folder);

}  // namespace velmoria::composer
