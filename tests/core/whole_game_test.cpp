#include <gtest/gtest.h>

#include <memory>

#include "game/invariants.h"
#include "game/quiet_view.h"
#include "game/texts.h"
#include "greedy/greedy_player.h"

namespace velmoria {
namespace {

struct TGameCase {
  std::uint32_t Seed;
  bool Won;
};

class WholeGameTest : public ::testing::TestWithParam<TGameCase> {};

// Seed 60's first deal comes out for a player who lays every card at once; seed 3's does not.
TEST_P(WholeGameTest, GreedyPlayEndsInTheVerdictAndANewDeal) {
  TQuietView view;
  const auto game = std::make_unique<TGame>(view, GetParam().Seed);
  const greedy::TGreedyResult result = greedy::PlayGreedyGame(*game, view);
  EXPECT_EQ(view.Verdicts, 1);
  EXPECT_EQ(result.Won, GetParam().Won);
  EXPECT_EQ(view.OtherNotes, 0) << "the deck never fails in play";
  if (GetParam().Won) {
    EXPECT_EQ(result.CardsLaid, 88);
  }
  // The next game is dealt at once.
  EXPECT_EQ(game->GetDealsLeft(), 2);
  EXPECT_EQ(game->GetDeckCount(), 87);
  EXPECT_EQ(game->GetWasteCount(), 1);
  EXPECT_FALSE(game->GetUndoEnabled());
  EXPECT_TRUE(game->GetSettingsEnabled());
}

INSTANTIATE_TEST_SUITE_P(KnownDeals, WholeGameTest,
                         ::testing::Values(TGameCase{60, true}, TGameCase{3, false}),
                         [](const auto& info) { return "seed" + std::to_string(info.param.Seed); });

TEST(WholeGames, ManyGreedyGamesEachEndInOneVerdict) {
  TQuietView view;
  const auto game = std::make_unique<TGame>(view, 20261218);
  for (int played = 1; played <= 300; ++played) {
    greedy::PlayGreedyGame(*game, view);
    ASSERT_EQ(view.Verdicts, played);
  }
  EXPECT_EQ(view.OtherNotes, 0);
}

// The heights, pictures and counts the game keeps beside its slots stay in step with them
// through every kind of move: lays, deals, turn-overs, verdicts and the new deals after them.
TEST(WholeGames, GreedyPlayKeepsTheGamesCountsInStepWithItsSlots) {
  TQuietView view;
  const auto game = std::make_unique<TGame>(view, 60);
  for (int played = 0; played < 12; ++played) {
    ASSERT_EQ(CheckInvariants(*game), "") << "game " << played << " as dealt";
    ASSERT_EQ(CheckUnusedPiles(*game), "") << "game " << played << " as dealt";
    const int verdicts = view.Verdicts;
    for (int move = 0; view.Verdicts == verdicts; ++move) {
      ASSERT_LT(move, 1000) << "game " << played << " without a verdict";
      greedy::GreedyStep(*game);
      ASSERT_EQ(CheckInvariants(*game), "") << "game " << played << ", move " << move;
    }
  }
}

}  // namespace
}  // namespace velmoria
