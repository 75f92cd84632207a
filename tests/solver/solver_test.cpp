#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/texts.h"
#include "script/replay_line.h"
#include "script/replay_run.h"
#include "solver/line_play.h"
#include "solver/pair_games.h"
#include "solver/pair_passes.h"
#include "solver/solver.h"
#include "solver/table_model.h"
#include "tests/solver/model_play.h"

namespace velmoria::solver {
namespace {

constexpr std::int32_t kHearts = 2;

// Clicks as a script for `velmoria-replay --seed <deal's seed>`.
std::string ClickScript(const std::vector<TPoint>& clicks) {
  std::string script;
  for (const TPoint& click : clicks) {
    script += replay::FormatCommand(
                  {replay::TCommandKind::Click, TMouseButton::mbLeft, click.X, click.Y}) +
              "\n";
  }
  return script;
}

// A smaller deal that keeps only the cards of some pairs, in the order the seed's deck has them.
TDeal Reduced(std::uint32_t seed, unsigned pairs, int passes = 2) {
  const TDeal deal = ReadDeal(seed);
  TDeal small = deal;
  small.Count = 0;
  small.Passes = passes;
  for (const TCard& card : deal.Order) {
    if ((pairs >> PairOf(KindOf(card))) & 1) small.Order[small.Count++] = card;
  }
  return small;
}

// Cards laid on the rows when the line first deals card `dealt` of the deck (counting the one
// on the waste at the start as the first).
int LaidBeforeCard(const TDeal& deal, const std::vector<TMove>& line, int dealt) {
  TTable table(deal);
  for (const TMove& move : line) {
    if (move.Kind == TMove::TKind::Deal) {
      if (table.Current().Dealt + 1 == dealt) break;
      table.Deal();
    } else {
      table.Lay(move.Side);
    }
  }
  return table.LaidTotal - (kDealtCards - deal.Count);
}

// The top row of hearts: the first two cards lay one pile up to its three while its partner
// shows its five; then the deck deals 2, 3, 2, 4. Laying the first two at once buries the
// three the partner will need under the second two; dealing over it lays all four.
TDeal HeartsDeal() {
  TDeal deal;
  deal.Count = 0;
  deal.Passes = 1;
  const std::int32_t ranks[] = {3, 2, 1, 2, 1, 3, 0, 0, kKing, kKing};
  for (std::int32_t rank : ranks) deal.Order[deal.Count++] = TCard(kHearts, rank);
  return deal;
}

TEST(Solver, DealsOverTheFirstTwoOfHeartsAndLaysAllFour) {
  const TDeal deal = HeartsDeal();
  const TModelLine greedy = PlayModelGreedy(deal);
  EXPECT_FALSE(greedy.Won);
  // The four, 3 and 4 first, 2, then 3 and 2 buried under the 4 that went on the partner.
  EXPECT_EQ(LaidBeforeCard(deal, greedy.Moves, 7), 4);

  TSolver solver;
  std::vector<TMove> line;
  ASSERT_TRUE(solver.Solve(deal, &line));
  EXPECT_EQ(LaidBeforeCard(deal, line, 7), 6);
}

// Lost by every line that lays at once the cards whose twin already lies on the other pile:
// such a lay lets the forced lays at the turn-over take cards the second pass needs.
TEST(Solver, Seed684CanBeWonAndItsScriptWinsInTheReplayDriver) {
  const TDeal deal = ReadDeal(684);
  TSolver solver;
  std::vector<TMove> line;
  ASSERT_TRUE(solver.Solve(deal, &line));

  std::istringstream script(ClickScript(LineClicks(deal, line)));
  std::ostringstream trace;
  std::ostringstream errors;
  ASSERT_EQ(replay::RunReplay(script, trace, errors, 684, "velmoria-replay"),
            replay::TReplayEnd::Finished)
      << errors.str();
  std::vector<std::string> notes;
  std::istringstream lines(trace.str());
  for (std::string text; std::getline(lines, text);) {
    if (text.rfind("note ", 0) == 0) notes.push_back(text);
  }
  ASSERT_EQ(notes.size(), 1u);
  EXPECT_NE(notes[0].find("Поздравляем !"), std::string::npos) << notes[0];
}

// Winnable deals the solver settles quickly, among them every greedy win below 300, whole
// deals that a cut reading a stale table once lost (1484 ... 8691), and deals won only by
// the real game after the relaxed game's line stopped its forced lays early, where the cards
// a kept card's turn-over needs laid are counted (3651 ... 15809).
TEST(Solver, EveryWonLineWinsInTheGame) {
  const std::uint32_t seeds[] = {60,  81,   127,  147,  180,  264,  295,  331,  333,   339,
                                 684, 1484, 2555, 6189, 8266, 8691, 3651, 8629, 13241, 15809};
  for (std::uint32_t seed : seeds) {
    const TDeal deal = ReadDeal(seed);
    TSolver solver;
    std::vector<TMove> line;
    ASSERT_TRUE(solver.Solve(deal, &line)) << "seed " << seed;
    const TLinePlay play = PlayLine(deal, line);
    EXPECT_TRUE(play.EveryLayTook) << "seed " << seed;
    EXPECT_TRUE(play.VerdictAtLastClick) << "seed " << seed;
    EXPECT_TRUE(play.Won) << "seed " << seed;
  }
}

// With no memory to grow its tables the solver forgets states all the time and searches
// them again, but answers the same: won deals, and lost ones among the slowest to decide.
TEST(Solver, AnswersTheSameWithTablesThatCannotGrow) {
  TMemoryBudget none(0);
  TSolver starved(none);
  TSolver solver;
  for (std::uint32_t seed : {60u, 684u, 1484u, 409u, 6067u}) {
    const TDeal deal = ReadDeal(seed);
    EXPECT_EQ(starved.Solve(deal), solver.Solve(deal)) << "seed " << seed;
    EXPECT_LT(none.BytesLeft(), 0) << "the smallest tables are charged all the same";
  }
}

TEST(Solver, LosesADealThatCannotComeOut) {
  // Seed 3's first deal: the greedy player's lost example, and no line wins it.
  TSolver solver;
  EXPECT_FALSE(solver.Solve(ReadDeal(3)));
}

struct TCheckCase {
  int Pairs;
  int Deals;
  int Passes;
  // The pairs of a deal are i, i + Stride, ... (mod 8): 1 gives neighbours, 3 pairs far apart.
  int Stride;
};

// The cuts against a search that tries every choice, on deals small enough for it: every
// card of one to three of the eight pairs, in the order of real decks, over two passes or
// only the last one. With two pairs or more over two passes the small games of one and two
// pairs (C1, C1' at the turn-over, C2 and C2' against the floors of the first pass, C3, C3' in the
// last pass) all take part, and they share their tables within a deal.
TEST(Solver, CutsChangeNoAnswer) {
  const std::vector<TCheckCase> cases = {{1, 1500, 1, 3}, {2, 1200, 2, 3}, {2, 1200, 2, 1},
                                         {2, 600, 1, 3},  {3, 25, 2, 3},   {3, 12, 2, 1}};
  TSolver pruned;
  TSolver full(false);
  for (const TCheckCase& c : cases) {
    int won = 0;
    for (int i = 0; i < c.Deals; ++i) {
      unsigned pairs = 0;
      for (int j = 0; j < c.Pairs; ++j) pairs |= 1u << ((i + c.Stride * j) % kPairCount);
      const TDeal deal = Reduced(static_cast<std::uint32_t>(1000 + i), pairs, c.Passes);
      const bool answer = pruned.Solve(deal);
      ASSERT_EQ(answer, full.Solve(deal))
          << "seed " << 1000 + i << ", pairs " << pairs << ", passes " << c.Passes;
      won += answer ? 1 : 0;
    }
    // Both answers occur, so the check means something.
    EXPECT_GT(won, 0) << c.Pairs << " pairs, " << c.Passes << " passes";
    EXPECT_LT(won, c.Deals);
  }
}

// The small games of one and two pairs (pair_games.h) in a deal of those pairs alone that
// starts at its last pass: there the small game is the whole game, so its answer is the
// search's without cuts, both ways.
TEST(Solver, SmallGamesAnswerAsTheWholeLastPass) {
  TSolver full(false);
  TPairGames games;
  for (int pairs = 1; pairs <= 2; ++pairs) {
    int won = 0;
    const int deals = 400;
    for (int i = 0; i < deals; ++i) {
      const int pair = i % kPairCount;
      const int other = (pair + 3) % kPairCount;
      const unsigned mask = 1u << pair | (pairs == 2 ? 1u << other : 0u);
      const auto seed = static_cast<std::uint32_t>(5000 + i);
      const TDeal deal = Reduced(seed, mask, 1);
      const TTable table(deal);
      games.Reset(table);
      const bool answer =
          pairs == 1 ? games.Alone(pair, 0, 0) : games.Together(pair, 0, 0, other, 0, 0);
      ASSERT_EQ(answer, full.Solve(deal)) << "seed " << seed << ", pairs " << mask;
      won += answer ? 1 : 0;
    }
    EXPECT_GT(won, 0) << pairs << " pairs";
    EXPECT_LT(won, deals) << pairs << " pairs";
  }
}

// One pair alone or two together over both passes, from the start of the deal
// (pair_passes.h): in a deal of those pairs alone, they are cleared whenever the whole game
// is won, and some lost deals fail it, which the solver then decides without searching a
// state. Some pairs are cleared each alone but not together.
TEST(Solver, PairsAloneOverBothPassesAreClearedWheneverTheGameIsWon) {
  TSolver full(false);
  TSolver solver;
  TPairGames games;
  TPairPasses passes;
  int onlyTogetherCut = 0;
  for (int pairs = 1; pairs <= 2; ++pairs) {
    int cut = 0;
    int won = 0;
    const int deals = pairs == 1 ? 600 : 300;
    for (int i = 0; i < deals; ++i) {
      const int pair = i % kPairCount;
      const int other = (pair + 1 + i / kPairCount % (kPairCount - 1)) % kPairCount;
      const unsigned mask = 1u << pair | (pairs == 2 ? 1u << other : 0u);
      const auto seed = static_cast<std::uint32_t>(9000 + i);
      const TDeal deal = Reduced(seed, mask);
      const TTable table(deal);
      games.Reset(table);
      passes.Reset(table);
      const bool clearable =
          pairs == 1
              ? passes.CanClear(table, {pair}, games)
              : passes.CanClear(table, {std::min(pair, other), std::max(pair, other)}, games);
      if (full.Solve(deal)) {
        ASSERT_TRUE(clearable) << "seed " << seed << ", pairs " << mask;
        ++won;
      }
      if (!clearable) {
        ASSERT_FALSE(solver.Solve(deal)) << "seed " << seed << ", pairs " << mask;
        EXPECT_EQ(solver.Nodes(), 0) << "seed " << seed << ", pairs " << mask;
        ++cut;
        if (pairs == 2 && passes.CanClear(table, {pair}, games) &&
            passes.CanClear(table, {other}, games)) {
          ++onlyTogetherCut;
        }
      }
    }
    EXPECT_GT(won, 0) << pairs << " pairs";
    EXPECT_GT(cut, 0) << pairs << " pairs";
  }
  EXPECT_GT(onlyTogetherCut, 0);
}

// The first pass's checks of what the pairs can still reach stop these deals early: at a new
// floor every two pairs of which either box changed (C2'), a changed pair also with one before
// it; after a lay, the pair's box raised to its new heights (C2). Without either, each of them
// goes through two to ten times as many first-pass states.
TEST(Solver, TheFirstPassChecksOfWhatPairsCanReachStopTheseDealsEarly) {
  struct TCase {
    std::uint32_t Seed;
    bool Won;
    std::int64_t MostStates;
  };
  TSolver solver;
  for (const TCase& c : std::vector<TCase>{{10, false, 506},
                                           {229, false, 347},
                                           {310, false, 153},
                                           {465, false, 363},
                                           {274, false, 245},
                                           {134, true, 295},
                                           {389, true, 174}}) {
    EXPECT_EQ(solver.Solve(ReadDeal(c.Seed)), c.Won) << "seed " << c.Seed;
    EXPECT_LE(solver.FirstPassNodes(), c.MostStates) << "seed " << c.Seed;
  }
}

// A search that goes on long asks every three pairs over both passes: deals that fail it end
// there, and deals that are won pass it and go on.
TEST(Solver, ALongSearchAsksEveryThreePairsOverBothPasses) {
  TSolver solver;
  for (std::uint32_t seed : {83u, 1052u, 1474u}) {
    EXPECT_FALSE(solver.Solve(ReadDeal(seed))) << "seed " << seed;
    EXPECT_EQ(solver.FirstPassNodes(), TSolver::kTriosAfterStates) << "seed " << seed;
  }
  for (std::uint32_t seed : {554u, 1392u}) {
    EXPECT_TRUE(solver.Solve(ReadDeal(seed))) << "seed " << seed;
    EXPECT_GT(solver.FirstPassNodes(), TSolver::kTriosAfterStates) << "seed " << seed;
  }
}

// In a deal of three pairs alone, the small game of the three at the turn-over is the whole
// last pass: a turn-over that passes the checks there is won, so each of a deal's two
// searches (the relaxed game's and the real one's) searches at most one last pass, and one
// that cannot be won at most the relaxed game's.
TEST(Solver, ThreePairsAloneSearchOnlyLastPassesTheyWin) {
  TSolver solver;
  int won = 0;
  const int deals = 300;
  for (int i = 0; i < deals; ++i) {
    unsigned pairs = 0;
    for (int j = 0; j < 3; ++j) pairs |= 1u << ((i + 3 * j) % kPairCount);
    const auto seed = static_cast<std::uint32_t>(7000 + i);
    const bool answer = solver.Solve(Reduced(seed, pairs));
    EXPECT_LE(solver.LastPassesSearched(), answer ? 2 : 1)
        << "seed " << seed << ", pairs " << pairs;
    won += answer ? 1 : 0;
  }
  EXPECT_GT(won, 0);
  EXPECT_LT(won, deals);
}

}  // namespace
}  // namespace velmoria::solver
