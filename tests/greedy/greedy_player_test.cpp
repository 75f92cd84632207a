#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "game/quiet_view.h"
#include "greedy/greedy_player.h"

namespace velmoria::greedy {
namespace {

// Far more moves than any game has (the player's own limit is under 300): a game that goes on
// past them is a fault, never a wait.
constexpr int kMostMoves = 1000;

// The moves the greedy player needs for the first game of `seed`, made one at a time; -1 with
// a failure when no verdict comes within kMostMoves.
int MovesToVerdict(std::uint32_t seed) {
  TQuietView view;
  const auto game = std::make_unique<TGame>(view, seed);
  for (int moves = 0; moves < kMostMoves; ++moves) {
    if (view.Verdicts > 0) return moves;
    GreedyStep(*game);
  }
  ADD_FAILURE() << "MovesToVerdict: no verdict for seed " << seed << " in " << kMostMoves
                << " greedy moves";
  return -1;
}

// A game that has not ended within its moves is an error, not a game lost: the figures would
// count it as a loss without a word.
TEST(GreedyPlayer, AGameLongerThanItsMoveLimitIsAnError) {
  for (const std::uint32_t seed : {3u, 60u}) {
    const int moves = MovesToVerdict(seed);
    ASSERT_GT(moves, 0);
    TQuietView view;
    const auto enough = std::make_unique<TGame>(view, seed);
    EXPECT_NO_THROW(PlayGreedyGame(*enough, view, moves)) << "seed " << seed;
    const auto tooFew = std::make_unique<TGame>(view, seed);
    EXPECT_THROW(PlayGreedyGame(*tooFew, view, moves - 1), std::logic_error) << "seed " << seed;
  }
}

}  // namespace
}  // namespace velmoria::greedy
