// The pieces that turn a soak failure into a short script someone can replay.
#include "tests/reliability/checked_play.h"

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "greedy/greedy_player.h"
#include "script/replay_line.h"
#include "script/replay_run.h"
#include "tests/reliability/event_source.h"

namespace velmoria::reliability {
namespace {

using replay::TCommand;
using replay::TCommandKind;

// A planted fault: the game "breaks" at the first undo that follows two repaints.
std::optional<std::size_t> PlantedFault(const TCommands& commands) {
  int paints = 0;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (commands[i].Kind == TCommandKind::Paint) ++paints;
    if (commands[i].Kind == TCommandKind::MenuUndo && paints >= 2) return i + 1;
  }
  return std::nullopt;
}

TCommands NoiseAround(std::size_t length, std::uint64_t seed) {
  std::mt19937_64 random(seed);
  TCommands commands;
  for (std::size_t i = 0; i < length; ++i) {
    const auto roll = random() % 10;
    if (roll < 8) {
      commands.push_back({TCommandKind::Click, TMouseButton::mbLeft,
                          static_cast<std::int32_t>(random() % 700),
                          static_cast<std::int32_t>(random() % 500)});
    } else {
      commands.push_back({roll == 8 ? TCommandKind::Paint : TCommandKind::MenuUndo});
    }
  }
  return commands;
}

TEST(Shrink, BringsAFailureDownToTheCommandsThatMatter) {
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    const TCommands noisy = NoiseAround(3000, seed);
    ASSERT_TRUE(PlantedFault(noisy));
    const TCommands shrunk = Shrink(noisy, PlantedFault, 5000);
    ASSERT_EQ(shrunk.size(), 3u);
    EXPECT_EQ(shrunk[0].Kind, TCommandKind::Paint);
    EXPECT_EQ(shrunk[1].Kind, TCommandKind::Paint);
    EXPECT_EQ(shrunk[2].Kind, TCommandKind::MenuUndo);
  }
}

TEST(Shrink, LeavesACleanScriptAndCutsWithoutBudget) {
  const TCommands clean = {{TCommandKind::MenuUndo}, {TCommandKind::Paint}};
  EXPECT_EQ(Shrink(clean, PlantedFault, 100).size(), 2u);

  TCommands failing = {{TCommandKind::Paint},
                       {TCommandKind::Paint},
                       {TCommandKind::MenuUndo},
                       {TCommandKind::MenuNew},
                       {TCommandKind::MenuNew}};
  // No tries left: the script is only cut after the command that broke it.
  EXPECT_EQ(Shrink(failing, PlantedFault, 0).size(), 3u);
}

TEST(PlayChecked, FindsNothingWrongInTheFirstDeals) {
  for (std::uint32_t seed : {0u, 1u, 60u, 4294967295u}) {
    EXPECT_FALSE(PlayChecked(seed, {})) << seed;
  }
}

// The soak writes the automatic player's games down as the clicks GreedyCommands gives, so
// those clicks must play the very game greedy::GreedyStep plays.
TEST(GreedyCommands, PlayTheAutomaticPlayersGame) {
  for (std::uint32_t seed = 0; seed < 20; ++seed) {
    SCOPED_TRACE(seed);
    TSoakView byStep;
    TSoakView byCommands;
    const auto stepped = std::make_unique<TGame>(byStep, seed);
    const auto commanded = std::make_unique<TGame>(byCommands, seed);
    for (int step = 0; byStep.Verdicts == 0; ++step) {
      ASSERT_LT(step, 1000);
      greedy::GreedyStep(*stepped);
      for (const TCommand& command : GreedyCommands(*commanded)) {
        replay::Apply(*commanded, command);
      }
      ASSERT_EQ(stepped->TablePictures(), commanded->TablePictures()) << "step " << step;
      ASSERT_EQ(stepped->GetWasteCount(), commanded->GetWasteCount()) << "step " << step;
      ASSERT_EQ(stepped->GetDeckCount(), commanded->GetDeckCount()) << "step " << step;
      ASSERT_EQ(stepped->GetDealsLeft(), commanded->GetDealsLeft()) << "step " << step;
    }
    EXPECT_EQ(byCommands.Verdicts, 1);
    EXPECT_EQ(byCommands.Wins, byStep.Wins);
  }
}

}  // namespace
}  // namespace velmoria::reliability
