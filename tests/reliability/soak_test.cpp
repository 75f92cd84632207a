// A million random events and thousands of whole games, the game's invariants checked after
// every one. A fault prints its seed and a short script that shows it again.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>

#include "game/invariants.h"
#include "script/replay_run.h"
#include "tests/reliability/checked_play.h"
#include "tests/reliability/event_source.h"

namespace velmoria::reliability {
namespace {

// The events are split into shards so that ctest runs them side by side. The long soak sets
// VELMORIA_SOAK_EVENTS_PER_SHARD (the README gives the command).
constexpr int kShards = 16;
constexpr long kEventsPerShard = 64000;
constexpr long kLongEventsPerShard = 625000;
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

// What a shard's games came to. The events come from fixed seeds, so these totals are a
// signature of the game's behaviour, as a chess engine's bench node count is of its search:
// a change to what any click or command does moves some of them. A change that is meant
// takes the new figures from the test's output; one that is not shows itself here.
struct TSignature {
  int Runs;
  long GamesDealt;
  long Verdicts;
  long Wins;
  long TurnOvers;
  friend bool operator==(const TSignature&, const TSignature&) = default;
};

std::ostream& operator<<(std::ostream& out, const TSignature& s) {
  return out << "{" << s.Runs << ", " << s.GamesDealt << ", " << s.Verdicts << ", " << s.Wins
             << ", " << s.TurnOvers << "}";
}

struct TSignatures {
  long EventsPerShard;
  std::array<TSignature, kShards> Shards;
};

constexpr std::array<TSignatures, 2> kSignatures = {{
    {kEventsPerShard,
     {{{22, 179, 75, 0, 113},
       {21, 169, 77, 0, 116},
       {25, 176, 76, 0, 120},
       {24, 181, 75, 0, 109},
       {22, 173, 73, 0, 115},
       {24, 175, 79, 0, 114},
       {22, 175, 80, 0, 110},
       {26, 186, 80, 0, 115},
       {21, 185, 73, 0, 118},
       {19, 174, 77, 0, 114},
       {22, 179, 77, 0, 110},
       {24, 165, 85, 0, 115},
       {24, 170, 71, 0, 115},
       {24, 182, 72, 0, 114},
       {22, 169, 82, 0, 114},
       {24, 189, 70, 0, 114}}}},
    {kLongEventsPerShard,
     {{{225, 1717, 755, 0, 1109},
       {225, 1715, 741, 0, 1133},
       {225, 1742, 758, 0, 1102},
       {214, 1694, 751, 0, 1102},
       {216, 1719, 777, 0, 1123},
       {221, 1704, 753, 0, 1119},
       {224, 1734, 768, 0, 1106},
       {223, 1742, 753, 0, 1111},
       {235, 1746, 754, 0, 1114},
       {224, 1751, 762, 0, 1109},
       {223, 1721, 751, 0, 1097},
       {224, 1695, 777, 0, 1109},
       {223, 1657, 775, 0, 1102},
       {231, 1728, 726, 0, 1113},
       {212, 1705, 762, 0, 1112},
       {231, 1732, 739, 0, 1111}}}},
}};

// The events of each shard: the built-in count, or the environment's for a longer soak.
long EventsPerShard() {
  const char* wanted = std::getenv("VELMORIA_SOAK_EVENTS_PER_SHARD");
  if (wanted == nullptr) return kEventsPerShard;
  char* end = nullptr;
  const long events = std::strtol(wanted, &end, 10);
  if (end == wanted || *end != '\0' || events <= 0) {
    ADD_FAILURE() << "VELMORIA_SOAK_EVENTS_PER_SHARD must be a positive number, not \"" << wanted
                  << "\"";
    return kEventsPerShard;
  }
  return events;
}

const TSignature* PinnedSignature(long eventsPerShard, int shard) {
  for (const TSignatures& pinned : kSignatures) {
    if (pinned.EventsPerShard == eventsPerShard) return &pinned.Shards[shard];
  }
  return nullptr;
}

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
                              game->GetSettingsEnabled());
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
  const long events = EventsPerShard();
  TTally tally;
  for (int run = 0; tally.Commands < events; ++run) {
    if (!SoakRun(RunSeed(shard, run), std::min<long>(kRunLength, events - tally.Commands), tally)) {
      break;
    }
  }
  const TSignature signature{tally.Runs, tally.GamesDealt, tally.Verdicts, tally.Wins,
                             tally.TurnOvers};
  std::cout << "soak shard " << shard << ": " << tally.Commands << " events in " << tally.Runs
            << " runs, " << tally.GamesDealt << " games dealt, " << tally.Verdicts << " judged ("
            << tally.Wins << " won), " << tally.TurnOvers << " turn-overs; signature " << signature
            << "\n";
  ASSERT_GE(tally.Commands, events);
  // Games must get through to their end, or the end of a pass would go untried.
  EXPECT_GT(tally.Verdicts, 0);
  EXPECT_GT(tally.TurnOvers, 0);
  if (const TSignature* pinned = PinnedSignature(events, shard)) {
    EXPECT_EQ(signature, *pinned) << "the game behaves differently: {runs, games dealt, judged, "
                                     "won, turn-overs} of shard "
                                  << shard << " moved";
  }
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
  // The automatic player's games are a signature too: {wins, clicks} of each shard.
  constexpr std::array<std::array<long, 2>, kGreedyShards> kGreedySignature = {
      {{6, 139649}, {1, 139913}, {1, 139354}, {2, 139494}}};
  EXPECT_EQ((std::array<long, 2>{wins, clicks}), kGreedySignature[shard])
      << "the automatic player's games moved";
}

INSTANTIATE_TEST_SUITE_P(Shards, GreedyGames, testing::Range(0, kGreedyShards));

}  // namespace
}  // namespace velmoria::reliability
