#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "game/quiet_view.h"
#include "greedy/greedy_player.h"

namespace velmoria::greedy {
namespace {

// The moves the greedy player needs for the first game of `seed`, made one at a time.
int MovesToVerdict(std::uint32_t seed) {
  TQuietView view;
  const auto game = std::make_unique<TGame>(view, seed);
  int moves = 0;
  while (view.Verdicts == 0) {
    GreedyStep(*game);
    ++moves;
  }
  return moves;
}

// A game that has not ended within its moves is an error, not a game lost: the figures would
// count it as a loss without a word.
TEST(GreedyPlayer, AGameLongerThanItsMoveLimitIsAnError) {
  for (const std::uint32_t seed : {3u, 60u}) {
    const int moves = MovesToVerdict(seed);
    TQuietView view;
    const auto enough = std::make_unique<TGame>(view, seed);
    EXPECT_NO_THROW(PlayGreedyGame(*enough, view, moves)) << "seed " << seed;
    const auto tooFew = std::make_unique<TGame>(view, seed);
    EXPECT_THROW(PlayGreedyGame(*tooFew, view, moves - 1), std::logic_error) << "seed " << seed;
  }
}

}  // namespace
}  // namespace velmoria::greedy
