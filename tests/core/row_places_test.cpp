// Every row pile takes clicks on the whole of its place, the edges of the last column included,
// and none in the gaps between the places.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/core/game_fixture.h"

namespace velmoria::testing {
namespace {

class RowPlacesTest : public GameTest {
 protected:
  // True when the click picked the pile: its top card became the click's target.
  bool Hits(std::int32_t x, std::int32_t y, std::int32_t row, std::int32_t column) {
    Click(x, y);
    const TCard top = game->PeekTopCard(row, column);
    return game->GetDstSuit() == top.Suit && game->GetDstRank() == top.Rank;
  }
  bool HitsNothing(std::int32_t x, std::int32_t y) {
    Click(x, y);
    return game->GetDstSuit() == -1 && game->GetDstRank() == -1;
  }
};

TEST_F(RowPlacesTest, EachPlaceRunsFromOnePastItsCornerToSeventyOneByNinetySix) {
  for (std::int32_t row : {kTopRow, kBottomRow}) {
    const std::int32_t top = row == kTopRow ? 88 : 189;
    for (std::int32_t column = 0; column < 8; ++column) {
      const std::int32_t left = 88 + 76 * column;
      SCOPED_TRACE("row " + std::to_string(row) + " column " + std::to_string(column));
      EXPECT_TRUE(Hits(left + 1, top + 1, row, column));
      EXPECT_TRUE(Hits(left + 70, top + 1, row, column));
      EXPECT_TRUE(Hits(left + 1, top + 95, row, column));
      EXPECT_TRUE(Hits(left + 70, top + 95, row, column));
      EXPECT_TRUE(HitsNothing(left, top + 40));
      EXPECT_TRUE(HitsNothing(left + 71, top + 40));
      EXPECT_TRUE(HitsNothing(left + 30, top));
      EXPECT_TRUE(HitsNothing(left + 30, top + 96));
    }
  }
}

// The keys, the screen reader's press and the greedy player click a place in its middle: as
// far from its left edge as from its right, from its top as from its bottom, to a pixel.
TEST(PlaceCentre, LiesInTheMiddleOfEveryPlace) {
  for (std::int32_t place = 0; place < kTablePlaceCount; ++place) {
    SCOPED_TRACE("place " + std::to_string(place));
    const TPoint corner = kTablePlaces[place];
    const TPoint centre = PlaceCentre(place);
    // A place holds the pixels strictly inside its corner and its far edge.
    const std::int32_t left = centre.X - (corner.X + 1);
    const std::int32_t right = corner.X + kCardWidth - 1 - centre.X;
    const std::int32_t above = centre.Y - (corner.Y + 1);
    const std::int32_t below = corner.Y + kCardHeight - 1 - centre.Y;
    EXPECT_LE(std::abs(left - right), 1) << left << " pixels to the left, " << right << " right";
    EXPECT_LE(std::abs(above - below), 1) << above << " pixels above, " << below << " below";
    EXPECT_TRUE(PlaceHolds(corner, centre.X, centre.Y));
  }
}

}  // namespace
}  // namespace velmoria::testing
