#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "greedy/greedy_player.h"
#include "greedy/quiet_view.h"
#include "solver/line_play.h"
#include "solver/model_play.h"

namespace velmoria::solver {
namespace {

// The solver trusts its model of the table; these hold it to the real game.

TEST(TableModel, GreedyPlayEndsAsInTheGame) {
  for (std::uint32_t seed = 1; seed <= 800; ++seed) {
    greedy::TQuietView view;
    auto game = std::make_unique<TGame>(view, seed);
    const TDeal deal = ReadDeal(*game, seed);
    const greedy::TGreedyResult real = greedy::PlayGreedyGame(*game, view);
    const TModelLine model = PlayModelGreedy(deal);
    ASSERT_EQ(model.Won, real.Won) << "seed " << seed;
    ASSERT_EQ(model.CardsLaid, real.CardsLaid) << "seed " << seed;
  }
}

// Lines that often deal over a card that fits keep many cards for the second pass and end
// the first one with long forced lays: the turn-over's order and the passes' ends must come
// in the game exactly where the model has them.
TEST(TableModel, LinesThatHoldCardsBackPlayTheSameInTheGame) {
  std::mt19937 random(20261218);
  for (double layChance : {0.3, 0.7}) {
    std::bernoulli_distribution lay(layChance);
    for (std::uint32_t seed = 1; seed <= 300; ++seed) {
      const TDeal deal = ReadDeal(seed);
      const TModelLine model = PlayModel(deal, [&] { return lay(random); });
      const TLinePlay real = PlayLine(deal, model.Moves);
      ASSERT_TRUE(real.EveryLayTook) << "seed " << seed;
      ASSERT_TRUE(real.VerdictAtLastClick) << "seed " << seed;
      ASSERT_EQ(real.Won, model.Won) << "seed " << seed;
    }
  }
}

TEST(TableModel, ReadsTheDealOfTheFirstGame) {
  const TDeal deal = ReadDeal(60);
  EXPECT_EQ(deal.Seed, 60u);
  EXPECT_EQ(deal.Count, kDealtCards);
  std::array<int, 52> copies{};
  for (const TCard& card : deal.Order) {
    EXPECT_NE(card.Rank, kFive);
    EXPECT_NE(card.Rank, kSix);
    ++copies[card.Suit * 13 + card.Rank];
  }
  for (int picture = 0; picture < 52; ++picture) {
    const int rank = picture % 13;
    EXPECT_EQ(copies[picture], rank == kFive || rank == kSix ? 0 : 2) << picture;
  }
  // The strict deal: each suit's piles stand in columns c and c + 4 of both rows.
  const std::array<int, 4> firstColumn = {0, 1, 3, 2};
  for (int pair = 0; pair < kPairCount; ++pair) {
    EXPECT_EQ(deal.Columns[pair][0], firstColumn[pair % 4]) << pair;
    EXPECT_EQ(deal.Columns[pair][1], firstColumn[pair % 4] + 4) << pair;
  }
}

}  // namespace
}  // namespace velmoria::solver
