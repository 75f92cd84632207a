#include "solver/deal.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "game/game.h"
#include "game/quiet_view.h"

namespace velmoria::solver {
namespace {

void ExpectSameDeal(std::uint32_t seed) {
  TQuietView view;
  const auto game = std::make_unique<TGame>(view, seed);
  const TDeal fromGame = ReadDeal(*game, seed);
  const TDeal fromShuffle = ReadDeal(seed);
  EXPECT_EQ(fromShuffle.Seed, seed);
  EXPECT_EQ(fromShuffle.Count, fromGame.Count);
  EXPECT_EQ(fromShuffle.Passes, fromGame.Passes);
  EXPECT_EQ(fromShuffle.Columns, fromGame.Columns) << "seed " << seed;
  for (int i = 0; i < kDealtCards; ++i) {
    ASSERT_EQ(fromShuffle.Order[i].Suit, fromGame.Order[i].Suit)
        << "seed " << seed << " card " << i;
    ASSERT_EQ(fromShuffle.Order[i].Rank, fromGame.Order[i].Rank)
        << "seed " << seed << " card " << i;
  }
}

// The deal read from the shuffle alone is the one the engine lays out: the deck's order less
// the fives and sixes, and the strict deal's columns.
TEST(Deal, TheShuffleAloneGivesTheDealTheEngineLaysOut) {
  for (std::uint32_t seed = 0; seed < 300; ++seed) ExpectSameDeal(seed);
  for (const std::uint32_t seed :
       {684u, 374692u, 999999u, 1000000u, 2147483647u, 2147483648u, 4294967294u, 4294967295u}) {
    ExpectSameDeal(seed);
  }
}

}  // namespace
}  // namespace velmoria::solver
