#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

#include "game/quiet_view.h"
#include "greedy/greedy_player.h"
#include "solver/line_play.h"
#include "solver/table_model.h"
#include "tests/solver/model_play.h"

namespace velmoria::solver {
namespace {

// The solver trusts its model of the table; these hold it to the real game.

TEST(TableModel, GreedyPlayEndsAsInTheGame) {
  for (std::uint32_t seed = 1; seed <= 800; ++seed) {
    TQuietView view;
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

// What the table keeps up to date as cards are laid and taken back, for the search's keys
// and the small games, must always be what its piles and laid cards say.
void ExpectKeptFactsMatch(const TTable& table, const std::string& where) {
  const TPass& pass = table.Current();
  std::array<std::uint32_t, kPairCount> laid{};
  std::array<int, kPairCount> places{};
  for (int p = 0; p < pass.Length; ++p) {
    const int pair = PairOf(pass.Kind[p]);
    ASSERT_EQ(pass.Place[p], places[pair]++) << where << ", position " << p;
    if (pass.Laid.Has(p)) laid[pair] |= 1u << pass.Place[p];
  }
  std::uint64_t heights = 0;
  for (int pair = 0; pair < kPairCount; ++pair) {
    ASSERT_EQ(pass.PairLaid[pair], laid[pair]) << where << ", pair " << pair;
    const int a = std::max(table.Height(pair, 0), table.Height(pair, 1));
    const int b = std::min(table.Height(pair, 0), table.Height(pair, 1));
    heights |= static_cast<std::uint64_t>(a * (a + 1) / 2 + b) << (5 * pair);
  }
  ASSERT_EQ(table.HeightsCode(), heights) << where;
}

TEST(TableModel, KeepsEachPairsLaidCardsAndHeightsThroughLaysAndUndos) {
  std::mt19937 random(20261219);
  std::bernoulli_distribution lay(0.6);
  for (std::uint32_t seed = 1; seed <= 60; ++seed) {
    TTable table(ReadDeal(seed));
    // Lays and deals at random through both passes, each lay taken back once and made again.
    while (!table.DeckEmpty() || table.FitSide() >= 0 || !table.LastPass()) {
      const std::string where = "seed " + std::to_string(seed);
      const int side = table.FitSide();
      if (side >= 0 && (table.DeckEmpty() || lay(random))) {
        const int position = table.Lay(side);
        ExpectKeptFactsMatch(table, where + ", after a lay");
        table.UndoLay(side, position);
        ExpectKeptFactsMatch(table, where + ", after an undone lay");
        table.Lay(side);
      } else if (!table.DeckEmpty()) {
        table.Deal();
      } else {
        table.TurnOver();
        ExpectKeptFactsMatch(table, where + ", after the turn-over");
        if (table.DeckEmpty()) break;
      }
      if (::testing::Test::HasFatalFailure()) return;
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
