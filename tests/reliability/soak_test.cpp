// A million random events and thousands of whole games, the game's invariants checked after
// every one. A fault prints its seed and a short script that shows it again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>

#include "game/invariants.h"
#include "tests/reliability/checked_play.h"
#include "tests/reliability/event_source.h"
#include "tools/replay/replay_run.h"

namespace velmoria::reliability {
namespace {

// The events are split into shards so that ctest runs them side by side.
constexpr int kShards = 16;
constexpr long kEventsPerShard = 64000;
// A run is one program start: a game with its own seed, played until an exit or this many
// commands, so that a failing script stays short to begin with.
constexpr std::size_t kRunLength = 4000;

constexpr int kGreedyShards = 4;
constexpr int kGreedyGamesPerShard = 500;

std::uint32_t RunSeed(int shard, int run) {
  return static_cast<std::uint32_t>(2654435761u * static_cast<std::uint32_t>(shard * 100003 + run) +
                                    20261218u);
}

struct TTally {
  long Commands = 0;
  long GamesDealt = 0;
  long Verdicts = 0;
  long Wins = 0;
  long TurnOvers = 0;
  int Runs = 0;
};

// Plays one run, counting it into `tally`; false, with the fault reported, when something broke.
bool SoakRun(std::uint32_t seed, long commandLimit, TTally& tally) {
  TSoakView view;
  const auto game = std::make_unique<TGame>(view, seed);
  TEventSource events(seed);
  TCommands played;
  played.reserve(kRunLength + 2);
  ++tally.Runs;
  ++tally.GamesDealt;

  std::optional<TFault> fault;
  if (std::string message = CheckAll(*game, view); !message.empty()) fault = TFault{0, message};
  while (!fault && !view.Terminated && static_cast<long>(played.size()) < commandLimit) {
    const std::size_t first = played.size();
    events.Next(*game, played);
    for (std::size_t i = first; i < played.size() && !fault && !view.Terminated; ++i) {
      const replay::TCommand& command = played[i];
      const bool dealsAnew = command.Kind == replay::TCommandKind::MenuNew ||
                             ((command.Kind == replay::TCommandKind::MenuStrict ||
                               command.Kind == replay::TCommandKind::MenuRandom) &&
                              game->SettingsEnabled);
      const int verdicts = view.Verdicts;
      replay::Apply(*game, command);
      tally.GamesDealt += (dealsAnew ? 1 : 0) + (view.Verdicts - verdicts);
      if (std::string message = CheckAll(*game, view); !message.empty()) {
        fault = TFault{i + 1, message};
      }
    }
  }
  if (std::string message = CheckUnusedPiles(*game); !fault && !message.empty()) {
    fault = TFault{played.size(), message};
  }
  tally.Commands += static_cast<long>(played.size());
  tally.Verdicts += view.Verdicts;
  tally.Wins += view.Wins;
  tally.TurnOvers += view.TurnOvers;
  if (fault) ADD_FAILURE() << FaultReport(seed, played, *fault);
  return !fault;
}

class RandomEvents : public testing::TestWithParam<int> {};

TEST_P(RandomEvents, KeepEveryInvariant) {
  const int shard = GetParam();
  TTally tally;
  for (int run = 0; tally.Commands < kEventsPerShard; ++run) {
    if (!SoakRun(RunSeed(shard, run), std::min<long>(kRunLength, kEventsPerShard - tally.Commands),
                 tally)) {
      break;
    }
  }
  std::cout << "soak shard " << shard << ": " << tally.Commands << " events in " << tally.Runs
            << " runs, " << tally.GamesDealt << " games dealt, " << tally.Verdicts << " judged ("
            << tally.Wins << " won), " << tally.TurnOvers << " turn-overs\n";
  EXPECT_GE(tally.Commands, kEventsPerShard);
  // Games must get through to their end, or the end of a pass would go untried.
  EXPECT_GT(tally.Verdicts, 0);
  EXPECT_GT(tally.TurnOvers, 0);
}

INSTANTIATE_TEST_SUITE_P(Shards, RandomEvents, testing::Range(0, kShards));

// Whole games played by the automatic player from their first deal to their verdict, each on
// a game of its own seed, so that a failing game is its own script.
class GreedyGames : public testing::TestWithParam<int> {};

TEST_P(GreedyGames, KeepEveryInvariant) {
  const int shard = GetParam();
  long clicks = 0;
  int wins = 0;
  for (int g = 0; g < kGreedyGamesPerShard; ++g) {
    const std::uint32_t seed = RunSeed(kShards + shard, g);
    TSoakView view;
    const auto game = std::make_unique<TGame>(view, seed);
    TCommands played;
    std::optional<TFault> fault;
    while (!fault && view.Verdicts == 0 && played.size() < kRunLength) {
      const std::size_t first = played.size();
      for (const replay::TCommand& command : GreedyCommands(*game)) played.push_back(command);
      for (std::size_t i = first; i < played.size() && !fault; ++i) {
        replay::Apply(*game, played[i]);
        if (std::string message = CheckAll(*game, view); !message.empty()) {
          fault = TFault{i + 1, message};
        }
      }
    }
    if (std::string message = CheckUnusedPiles(*game); !fault && !message.empty()) {
      fault = TFault{played.size(), message};
    }
    ASSERT_FALSE(fault) << FaultReport(seed, played, *fault);
    ASSERT_EQ(view.Verdicts, 1) << "the greedy game of seed " << seed << " never ends";
    clicks += static_cast<long>(played.size());
    wins += view.Wins;
  }
  std::cout << "greedy shard " << shard << ": " << kGreedyGamesPerShard << " games, " << wins
            << " won, " << clicks << " clicks\n";
}

INSTANTIATE_TEST_SUITE_P(Shards, GreedyGames, testing::Range(0, kGreedyShards));

}  // namespace
}  // namespace velmoria::reliability
