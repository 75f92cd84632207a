// The engine's costs side by side with its floor, a bare shuffle: every deal pays one.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "game/game.h"
#include "game/quiet_view.h"
#include "game/table_builder.h"
#include "greedy/compact_game.h"
#include "greedy/greedy_player.h"

namespace {

using velmoria::kDeckClick;
using velmoria::kShuffleLanes;
using velmoria::ShuffledSlotLanes;
using velmoria::ShuffledSlots;
using velmoria::TDeck;
using velmoria::TDeckBytes;
using velmoria::TGame;
using velmoria::TQuietView;
using velmoria::TRandomSource;
using velmoria::greedy::PlayCompactGreedy;
using velmoria::greedy::PlayCompactGreedyPair;
using velmoria::greedy::PlayGreedyGame;
using velmoria::greedy::TCompactGame;

constexpr std::uint32_t kSeed = 60;

void BM_Shuffle(benchmark::State& state) {
  TDeck deck;
  TRandomSource random;
  random.SeedRandom(kSeed);
  for (auto _ : state) {
    deck.Shuffle(random);
    benchmark::DoNotOptimize(deck.Cards.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Shuffle);

// Each benchmark starts from the first deal of the same seed.
TQuietView view;
std::unique_ptr<TGame> game;

TGame& FreshGame() {
  game = std::make_unique<TGame>(view, kSeed);
  return *game;
}

void BM_NewDeal(benchmark::State& state) {
  TGame& g = FreshGame();
  for (auto _ : state) {
    g.NewDeal();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_NewDeal);

// A game built as the statistics build one for each deal they replay: the whole table
// cleared, the deck in its fixed order, the first deal laid out and shown.
void BM_NewGame(benchmark::State& state) {
  std::uint32_t seed = kSeed;
  for (auto _ : state) {
    const auto built = std::make_unique<TGame>(view, seed++);
    benchmark::DoNotOptimize(built.get());
  }
}
BENCHMARK(BM_NewGame);

// The deals the greedy player wins, each replayed through the game's own clicks as the
// statistics replay every win: the game built for the seed, then played to its verdict.
std::vector<std::uint32_t> WonSeeds() {
  constexpr std::size_t kWonDeals = 64;
  std::vector<std::uint32_t> seeds;
  for (std::uint32_t seed = kSeed; seeds.size() < kWonDeals; ++seed) {
    if (PlayCompactGreedy(seed).Won) seeds.push_back(seed);
  }
  return seeds;
}

void BM_ReplayedWonGame(benchmark::State& state) {
  const std::vector<std::uint32_t> seeds = WonSeeds();
  std::size_t next = 0;
  std::int64_t wins = 0;
  for (auto _ : state) {
    const auto replayed = std::make_unique<TGame>(view, seeds[next]);
    wins += PlayGreedyGame(*replayed, view).Won ? 1 : 0;
    next = (next + 1) % seeds.size();
  }
  if (wins != state.iterations()) state.SkipWithError("a deal the model won was lost");
}
BENCHMARK(BM_ReplayedWonGame)->MinTime(1.0);

// The deals of a first pass up to its last card, which would end the pass; each iteration
// starts from a fresh deal laid out while the clock is stopped.
constexpr int kPassClicks = 86;

void BM_DeckClick(benchmark::State& state) {
  TGame& g = FreshGame();
  for (auto _ : state) {
    state.PauseTiming();
    g.NewDeal();
    state.ResumeTiming();
    for (int i = 0; i < kPassClicks; ++i) {
      g.Click(velmoria::TMouseButton::mbLeft, kDeckClick.X, kDeckClick.Y);
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kPassClicks);
}
BENCHMARK(BM_DeckClick);

// The move test at the end of a pass, where it looks at all 16 piles: deck empty.
void BM_CanMove(benchmark::State& state) {
  TGame& g = FreshGame();
  velmoria::ChangeTable(g, "deck -");
  for (auto _ : state) benchmark::DoNotOptimize(g.CanMove());
}
BENCHMARK(BM_CanMove);

void BM_TablePictures(benchmark::State& state) {
  TGame& g = FreshGame();
  for (int i = 0; i < 40; ++i) {
    g.Click(velmoria::TMouseButton::mbLeft, kDeckClick.X, kDeckClick.Y);
  }
  for (auto _ : state) benchmark::DoNotOptimize(g.TablePictures());
}
BENCHMARK(BM_TablePictures);

// One game from its deal to its verdict; the verdict deals the next game, so every iteration
// pays for one NewDeal too.
void BM_WholeGreedyGame(benchmark::State& state) {
  TGame& g = FreshGame();
  std::int64_t wins = 0;
  for (auto _ : state) {
    wins += PlayGreedyGame(g, view).Won ? 1 : 0;
    benchmark::ClobberMemory();
  }
  state.counters["wins"] = static_cast<double>(wins);
}
// Games differ; a second of them gives a steady mean.
BENCHMARK(BM_WholeGreedyGame)->MinTime(1.0);

// The same greedy game on the compact model the statistics play, its shuffle included: a
// seed's whole first game, one seed after another.
void BM_CompactGreedyGame(benchmark::State& state) {
  std::uint32_t seed = kSeed;
  std::int64_t wins = 0;
  for (auto _ : state) wins += PlayCompactGreedy(seed++).Won ? 1 : 0;
  state.counters["wins"] = static_cast<double>(wins);
}
BENCHMARK(BM_CompactGreedyGame)->MinTime(1.0);

// The model's shuffle of a seed, and the same of kShuffleLanes seeds side by side as the
// statistics make them, per deal.
void BM_CompactShuffle(benchmark::State& state) {
  std::uint32_t seed = kSeed;
  for (auto _ : state) benchmark::DoNotOptimize(ShuffledSlots(seed++));
}
BENCHMARK(BM_CompactShuffle);

void BM_CompactShuffleLanes(benchmark::State& state) {
  std::uint32_t seed = kSeed;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ShuffledSlotLanes(seed));
    seed += kShuffleLanes;
  }
  state.SetItemsProcessed(state.iterations() * kShuffleLanes);
}
BENCHMARK(BM_CompactShuffleLanes);

// The model's decks of the seeds from kSeed on, shuffled before a benchmark of play.
std::vector<TDeckBytes> ShuffledDecks() {
  constexpr int kDecks = 4096;
  std::vector<TDeckBytes> decks;
  for (std::uint32_t seed = kSeed; seed < kSeed + kDecks; ++seed)
    decks.push_back(ShuffledSlots(seed));
  return decks;
}

// The greedy game on the model alone, from decks shuffled beforehand.
void BM_CompactGreedyPlay(benchmark::State& state) {
  const std::vector<TDeckBytes> decks = ShuffledDecks();
  std::size_t next = 0;
  std::int64_t wins = 0;
  for (auto _ : state) {
    TCompactGame game(decks[next]);
    wins += PlayCompactGreedy(game).Won ? 1 : 0;
    next = (next + 1) % decks.size();
  }
  state.counters["wins"] = static_cast<double>(wins);
}
BENCHMARK(BM_CompactGreedyPlay)->MinTime(1.0);

// The same two games at a time, side by side as the statistics play them.
void BM_CompactGreedyPlayPairs(benchmark::State& state) {
  const std::vector<TDeckBytes> decks = ShuffledDecks();
  std::size_t next = 0;
  std::int64_t wins = 0;
  for (auto _ : state) {
    TCompactGame one(decks[next]);
    TCompactGame other(decks[next + 1]);
    for (const auto& result : PlayCompactGreedyPair(one, other)) wins += result.Won ? 1 : 0;
    next = (next + 2) % decks.size();
  }
  state.SetItemsProcessed(state.iterations() * 2);
  state.counters["wins"] = static_cast<double>(wins);
}
BENCHMARK(BM_CompactGreedyPlayPairs)->MinTime(1.0);

// Hands every report to the reporter the library's own flags choose (--benchmark_format,
// --benchmark_color ...) and then adds each benchmark's time per operation against a bare
// shuffle: on standard output after the console table, on standard error when the output is
// JSON or CSV, so that it stays readable by a program.
class TRatioReporter final : public benchmark::BenchmarkReporter {
 public:
  // The library keeps its default reporter for the whole run; it is not ours to delete.
  TRatioReporter() : Inner(benchmark::CreateDefaultDisplayReporter()) {}

  bool ReportContext(const Context& context) override { return Inner->ReportContext(context); }

  void ReportRuns(const std::vector<Run>& runs) override {
    Inner->ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration || run.iterations == 0) continue;
      double nanoseconds = run.real_accumulated_time * 1e9 / static_cast<double>(run.iterations);
      // The deck-click benchmark deals a whole pass per iteration.
      if (run.run_name.function_name == "BM_DeckClick") nanoseconds /= kPassClicks;
      if (run.run_name.function_name == "BM_CompactShuffleLanes") nanoseconds /= kShuffleLanes;
      Times.emplace_back(run.run_name.function_name, nanoseconds);
    }
  }

  void Finalize() override {
    Inner->Finalize();
    double shuffle = 0;
    double game = 0;
    for (const auto& [name, ns] : Times) {
      if (name == "BM_Shuffle") shuffle = ns;
      if (name == "BM_WholeGreedyGame") game = ns;
    }
    if (shuffle <= 0) return;
    const bool console = dynamic_cast<benchmark::ConsoleReporter*>(Inner) != nullptr;
    std::ostream& out = console ? Inner->GetOutputStream() : Inner->GetErrorStream();
    out << '\n' << Line("%-22s %12s %10s", "per operation", "ns", "shuffles");
    for (const auto& [name, ns] : Times) {
      out << Line("%-22s %12.1f %10.3f", name.c_str(), ns, ns / shuffle);
    }
    if (game > 0) {
      out << Line("a whole greedy game costs %.1f bare shuffles (goal: 3 or less)", game / shuffle);
    }
    out.flush();
  }

 private:
  template <typename... TArgs>
  static std::string Line(const char* format, TArgs... args) {
    char line[160];
    std::snprintf(line, sizeof line, format, args...);
    return std::string(line) + '\n';
  }

  benchmark::BenchmarkReporter* Inner;
  std::vector<std::pair<std::string, double>> Times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TRatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
