#include "solver/winnable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/geometry.h"
#include "game/quiet_view.h"
#include "greedy/greedy_player.h"
#include "solver/deal.h"
#include "solver/line_play.h"
#include "solver/solver.h"

namespace velmoria::solver {
namespace {

using std::chrono::milliseconds;

// Far more than any of these deals needs.
constexpr milliseconds kAmpleTime{20000};

struct TWinnableCase {
  std::uint32_t Seed;
  bool RandomDeal;
  TWinnable Expected;
};

std::string CaseName(const TWinnableCase& c) {
  return "seed " + std::to_string(c.Seed) + (c.RandomDeal ? ", random deal" : ", strict deal");
}

// The game of a window built with the seed, dealt again in the random mode when asked.
std::unique_ptr<TGame> Dealt(TQuietView& view, const TWinnableCase& c) {
  auto game = std::make_unique<TGame>(view, c.Seed);
  if (c.RandomDeal) game->ChooseRandomDeal();
  return game;
}

TEST(Winnable, AnswersForDealsOfBothModes) {
  const std::vector<TWinnableCase> cases = {
      {60, false, TWinnable::Yes},
      {3, false, TWinnable::No},
      {28, true, TWinnable::Yes},
      {1, true, TWinnable::No},
  };
  for (const TWinnableCase& c : cases) {
    TQuietView view;
    const auto game = Dealt(view, c);
    EXPECT_EQ(ProveWinnable(*game, kAmpleTime), c.Expected) << CaseName(c);
  }
}

// The random deal puts a suit's fives and sixes in other columns than the strict one: the
// reader must find them there, or the winning line's lays would miss their piles.
TEST(Winnable, ReadsTheRandomDealsColumnsAndItsLineWinsThere) {
  const TWinnableCase c{28, true, TWinnable::Yes};
  TQuietView view;
  const auto game = Dealt(view, c);
  const TDeal deal = ReadDeal(*game, c.Seed);
  bool strictColumns = true;
  for (const auto& columns : deal.Columns) strictColumns &= columns[1] == columns[0] + 4;
  EXPECT_FALSE(strictColumns) << "the example would not tell the modes apart";

  TSolver solver;
  std::vector<TMove> line;
  ASSERT_TRUE(solver.Solve(deal, &line));
  const TLinePlay play = PlayLine(*game, view, deal, line);
  EXPECT_TRUE(play.EveryLayTook);
  EXPECT_TRUE(play.VerdictAtLastClick);
  EXPECT_TRUE(play.Won);
}

TEST(Winnable, UnknownWhenTheTimeRunsOut) {
  // Deals that take a million states or more to decide, given no time at all: the deadline has
  // passed when the search first looks at the clock, at any machine's speed.
  for (const TWinnableCase& c : {TWinnableCase{31128, false, TWinnable::Unknown},
                                 TWinnableCase{13547, false, TWinnable::Unknown}}) {
    TQuietView view;
    const auto game = Dealt(view, c);
    EXPECT_EQ(ProveWinnable(*game, milliseconds(0)), TWinnable::Unknown) << CaseName(c);
  }
}

TEST(Winnable, UnknownForATableNoLongerAsDealt) {
  TQuietView view;
  auto game = std::make_unique<TGame>(view, 60);
  game->Click(TMouseButton::mbLeft, kDeckClick.X, kDeckClick.Y);
  EXPECT_EQ(ProveWinnable(*game, kAmpleTime), TWinnable::Unknown);
}

}  // namespace
}  // namespace velmoria::solver
