// Every row pile takes clicks on the whole of its place, the edges of the last column included,
// and none in the gaps between the places.
#include <gtest/gtest.h>

#include "tests/core/game_fixture.h"

namespace velmoria::testing {
namespace {

class RowPlacesTest : public GameTest {
 protected:
  // True when the click picked the pile: its top card became the click's target.
  bool Hits(std::int32_t x, std::int32_t y, std::int32_t row, std::int32_t column) {
    Click(x, y);
    const TCard top = game->PeekTopCard(row, column);
    return game->DstSuit == top.Suit && game->DstRank == top.Rank;
  }
  bool HitsNothing(std::int32_t x, std::int32_t y) {
    Click(x, y);
    return game->DstSuit == -1 && game->DstRank == -1;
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

}  // namespace
}  // namespace velmoria::testing
