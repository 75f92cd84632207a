#include "tools/stats/stats_run.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <numeric>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>

#include "game/game.h"
#include "game/quiet_view.h"
#include "greedy/compact_game.h"
#include "greedy/greedy_player.h"
#include "solver/line_play.h"
#include "solver/solver.h"

namespace velmoria::stats {

namespace {

using solver::ReadDeal;
using solver::TDeal;
using solver::TLinePlay;
using solver::TMemoryBudget;
using solver::TMove;
using solver::TSolver;

// Deals a thread takes at a time: few enough to share out the slow deals, many enough that
// the threads seldom meet at the counter.
constexpr std::int64_t kChunk = 16;
// Room for the started threads' own games once the address space is found full (below).
constexpr std::size_t kThreadStartReserveBytes = std::size_t{32} << 20;
// How often the calling thread tells the progress while the threads play; it wakes at once
// when they end.
constexpr std::chrono::milliseconds kProgressPeriod{100};

using TClock = std::chrono::steady_clock;

struct TDealOutcome {
  bool Won = false;
  std::int8_t CardsLaid = -1;
  bool LineFailed = false;
};

// What --list keeps of a deal beside its outcome.
struct TDealCost {
  std::int64_t States = 0;
  float Milliseconds = 0;
};

// A thread's greedy player: the game on the compact model; a win is played again through the
// real game, which must win it with the same cards.
class TGreedyPlayer {
 public:
  static constexpr std::string_view kName = "greedy";
  // Deals played at once by PlayLanes, their shuffles side by side.
  static constexpr std::int64_t kLanes = static_cast<std::int64_t>(kShuffleLanes);

  TDealOutcome Play(std::uint32_t seed) {
    greedy::TCompactGame game(seed);
    return Outcome(seed, greedy::PlayCompactGreedy(game));
  }
  // The deals of seeds `first` ... `first` + kLanes - 1 (past the last seed on from 0).
  // Their games two at a time, side by side.
  void PlayLanes(std::uint32_t first, TDealOutcome* outcomes) {
    static_assert(kShuffleLanes % 2 == 0, "the lanes' games go in pairs");
    const std::array<TDeckBytes, kShuffleLanes> decks = ShuffledSlotLanes(first);
    for (std::size_t lane = 0; lane < kShuffleLanes; lane += 2) {
      greedy::TCompactGame one(decks[lane]);
      greedy::TCompactGame other(decks[lane + 1]);
      const std::array<greedy::TGreedyResult, 2> models = greedy::PlayCompactGreedyPair(one, other);
      for (std::size_t played = 0; played < 2; ++played) {
        const auto seed = first + static_cast<std::uint32_t>(lane + played);
        outcomes[lane + played] = Outcome(seed, models[played]);
      }
    }
  }
  // It searches nothing.
  std::int64_t LastStates() const { return 0; }
  // A deal is never cut off: it takes microseconds.
  bool CutOff() const { return false; }

 private:
  // The model's game of the seed, a win played again through the real game.
  TDealOutcome Outcome(std::uint32_t seed, const greedy::TGreedyResult& model) {
    TDealOutcome outcome{model.Won, static_cast<std::int8_t>(model.CardsLaid), false};
    if (model.Won) {
      const auto real = std::make_unique<TGame>(View, seed);
      const greedy::TGreedyResult played = greedy::PlayGreedyGame(*real, View);
      outcome.LineFailed = !(played.Won && played.CardsLaid == model.CardsLaid);
    }
    return outcome;
  }

  TQuietView View;
};

// A thread's solver: a winning line it finds is played through the real game as clicks.
class TSolverPlayer {
 public:
  static constexpr std::string_view kName = "solver";

  TSolverPlayer(TMemoryBudget& budget, const std::atomic<bool>* stop)
      : Budget(budget), Solver(budget) {
    Budget.Charge(kThreadBytes);
    Solver.SetStop(stop);
  }
  ~TSolverPlayer() { Budget.Give(kThreadBytes); }
  TSolverPlayer(const TSolverPlayer&) = delete;
  TSolverPlayer& operator=(const TSolverPlayer&) = delete;

  TDealOutcome Play(std::uint32_t seed) {
    const TDeal deal = ReadDeal(seed);
    TDealOutcome outcome;
    outcome.Won = Solver.Solve(deal, &Line);
    if (outcome.Won) {
      outcome.CardsLaid = kDealtCards;
      const TLinePlay play = PlayLine(deal, Line);
      outcome.LineFailed = !(play.Won && play.VerdictAtLastClick && play.EveryLayTook);
    }
    return outcome;
  }
  // States searched for the last deal.
  std::int64_t LastStates() const { return Solver.Nodes(); }
  // Whether a stop cut the last deal's search off: it has no answer.
  bool CutOff() const { return Solver.OutOfTime(); }

 private:
  // What a thread holds whatever the deal: the two games that reading a deal and playing a
  // line through the game build for a moment, and a spare.
  static constexpr std::size_t kThreadBytes = 3 * sizeof(TGame);
  TMemoryBudget& Budget;
  TSolver Solver;
  std::vector<TMove> Line;
};

// One player's deals on all threads.
struct TPlayed {
  // In seed order.
  std::vector<TDealOutcome> Outcomes;
  // With --list only.
  std::vector<TDealCost> Costs;
  double Seconds = 0;
  std::int64_t States = 0;
  int Threads = 0;
  std::string ThreadsShort;
  std::string Failure;
  bool OutOfMemory = false;
  // The deals played from the first on, before the first one a stop left unplayed: all of
  // them unless the run was stopped.
  std::int64_t Prefix = 0;
};

std::uint32_t SeedAt(const TRunOptions& options, std::int64_t index) {
  return static_cast<std::uint32_t>(options.FirstSeed + static_cast<std::uint64_t>(index));
}

bool Stopped(const TRunOptions& options) {
  return options.Stop != nullptr && options.Stop->load(std::memory_order_relaxed);
}

// Each thread builds its own player from `made` (the solver's share of the memory budget).
template <typename TPlayer, typename... TMadeFrom>
TPlayed PlayAll(const TRunOptions& options, TMadeFrom&... made) {
  TPlayed played;
  played.Outcomes.resize(static_cast<std::size_t>(options.Deals));
  if (options.List) played.Costs.resize(static_cast<std::size_t>(options.Deals));
  // Which chunks were played whole, and the states their deals searched; read once the
  // threads are joined.
  const auto chunks = static_cast<std::size_t>((options.Deals + kChunk - 1) / kChunk);
  std::vector<std::uint8_t> chunkDone(chunks);
  std::vector<std::int64_t> chunkStates(chunks);
  std::atomic<std::int64_t> next{0};
  std::atomic<std::int64_t> done{0};
  std::atomic<std::int64_t> wins{0};
  std::mutex failureLock;
  const auto start = TClock::now();
  // The threads make their games only once every thread that could be started is, and the
  // room kept aside below is given back: one that made them sooner might find the address
  // space already taken by the stacks of the threads started after it.
  std::atomic<bool> allStarted{false};
  // The threads that have ended, counted under `endLock`: the calling thread waits for the
  // last one without waking to look.
  std::mutex endLock;
  std::condition_variable threadEnded;
  std::size_t ended = 0;
  auto work = [&] {
    allStarted.wait(false);
    try {
      TPlayer player(made...);
      for (;;) {
        const std::int64_t first = next.fetch_add(kChunk);
        if (first >= options.Deals) break;
        const std::int64_t last = std::min(first + kChunk, options.Deals);
        if (Stopped(options)) break;
        std::int64_t i = first;
        std::int64_t states = 0;
        std::int64_t won = 0;
        if constexpr (requires { TPlayer::kLanes; }) {
          // Whole groups of lanes at once, unless each deal is timed for the list.
          for (; !options.List && last - i >= TPlayer::kLanes && !Stopped(options);
               i += TPlayer::kLanes) {
            TDealOutcome* outcomes = &played.Outcomes[static_cast<std::size_t>(i)];
            player.PlayLanes(SeedAt(options, i), outcomes);
            for (std::int64_t lane = 0; lane < TPlayer::kLanes; ++lane) {
              won += outcomes[lane].Won ? 1 : 0;
            }
          }
        }
        for (; i < last && !Stopped(options); ++i) {
          const std::uint32_t seed = SeedAt(options, i);
          const auto dealStart = options.List ? TClock::now() : TClock::time_point();
          const auto index = static_cast<std::size_t>(i);
          played.Outcomes[index] = player.Play(seed);
          if (player.CutOff()) break;
          states += player.LastStates();
          won += played.Outcomes[index].Won ? 1 : 0;
          if (options.List) {
            const std::chrono::duration<float, std::milli> spent = TClock::now() - dealStart;
            played.Costs[index] = {player.LastStates(), spent.count()};
          }
        }
        if (i < last) break;
        chunkDone[static_cast<std::size_t>(first / kChunk)] = 1;
        chunkStates[static_cast<std::size_t>(first / kChunk)] = states;
        wins.fetch_add(won);
        done.fetch_add(last - first);
      }
    } catch (const std::exception& error) {
      // The deals this thread had not played stay unplayed: the others stop too.
      const std::lock_guard<std::mutex> lock(failureLock);
      if (played.Failure.empty()) {
        played.OutOfMemory = dynamic_cast<const std::bad_alloc*>(&error) != nullptr;
        played.Failure = played.OutOfMemory ? "out of memory" : error.what();
      }
      next.store(options.Deals);
      done.store(options.Deals);
    }
    {
      const std::lock_guard<std::mutex> lock(endLock);
      ++ended;
    }
    threadEnded.notify_one();
  };
  // A thread that cannot be started has found the address space full, with the threads started
  // before it holding all of it but less than a stack: too little for their own games. Room
  // kept aside until then, and given back at that moment, is what lets them play the deals.
  std::unique_ptr<char[]> reserve;
  try {
    reserve = std::make_unique_for_overwrite<char[]>(kThreadStartReserveBytes);
  } catch (const std::bad_alloc&) {
    // Too tight already to keep room aside: the threads start without it.
  }
  std::vector<std::thread> threads;
  for (int t = 0; t < options.Threads; ++t) {
    try {
      threads.emplace_back(work);
    } catch (const std::system_error& error) {
      played.ThreadsShort = error.what();
      break;
    }
  }
  reserve.reset();
  allStarted.store(true);
  allStarted.notify_all();
  played.Threads = static_cast<int>(threads.size());
  auto elapsed = [&] { return std::chrono::duration<double>(TClock::now() - start).count(); };
  if (threads.empty()) {
    // Not one thread could be started: the calling thread plays every deal itself.
    work();
  } else if (options.Progress) {
    // Until every thread has ended, or a stop has come (the threads then end after their deal).
    std::unique_lock<std::mutex> lock(endLock);
    const auto allEnded = [&] { return ended == threads.size(); };
    while (!allEnded() && !Stopped(options)) {
      lock.unlock();
      options.Progress({TPlayer::kName, done.load(), options.Deals, wins.load(), elapsed()});
      lock.lock();
      threadEnded.wait_until(lock, TClock::now() + kProgressPeriod, allEnded);
    }
  }
  for (std::thread& thread : threads) thread.join();
  if (options.Progress && played.Failure.empty()) {
    options.Progress({TPlayer::kName, done.load(), options.Deals, wins.load(), elapsed()});
  }
  played.Seconds = elapsed();
  const auto unplayed = std::find(chunkDone.begin(), chunkDone.end(), 0);
  played.Prefix = std::min(options.Deals, (unplayed - chunkDone.begin()) * kChunk);
  // Only the deals the figures hold count, so that a stopped run adds up as an unbroken one.
  played.States = std::accumulate(
      chunkStates.begin(), chunkStates.begin() + (unplayed - chunkDone.begin()), std::int64_t{0});
  return played;
}

// Adds the first `deals` of one player's deals to its figures, in seed order.
TPlayerRun Tallied(const TRunOptions& options, const TPlayed& played, bool solver,
                   std::int64_t deals) {
  TPlayerRun run;
  run.Seconds = played.Seconds;
  run.StatesSearched = played.States;
  for (std::int64_t i = 0; i < deals; ++i) {
    const TDealOutcome& outcome = played.Outcomes[static_cast<std::size_t>(i)];
    // The solver tells only whether a deal can be won, not how far a lost one gets.
    const int cardsLaid = solver && !outcome.Won ? -1 : outcome.CardsLaid;
    run.Tally.Add(SeedAt(options, i), outcome.Won, cardsLaid);
    if (outcome.Won) ++run.LinesChecked;
    if (outcome.LineFailed) run.LinesFailed.push_back(SeedAt(options, i));
  }
  return run;
}

// Notes how far the threads of one player's run fell short, keeping the worst.
void NoteThreads(const TPlayed& played, TRunResult& result) {
  if (!played.ThreadsShort.empty() && played.Threads < result.Threads) {
    result.Threads = played.Threads;
    result.ThreadsShort = played.ThreadsShort;
  }
  if (result.Failure.empty()) {
    result.Failure = played.Failure;
    result.OutOfMemory = played.OutOfMemory;
  }
}

// The run of one window, or of all the deals at once when they are not listed. A stop leaves
// the figures of the deals every player finished, from the first on.
TRunResult RunWindow(const TRunOptions& options) {
  TRunResult result;
  result.Threads = options.Threads;
  result.DealsPlayed = options.Deals;
  std::optional<TPlayed> greedy;
  std::optional<TPlayed> solver;
  if (options.Greedy) {
    greedy = PlayAll<TGreedyPlayer>(options);
    NoteThreads(*greedy, result);
    if (!result.Failure.empty()) return result;
    result.DealsPlayed = std::min(result.DealsPlayed, greedy->Prefix);
  }
  if (options.Solver && result.DealsPlayed == options.Deals) {
    TMemoryBudget budget(static_cast<std::size_t>(options.MemoryMiB) << 20);
    solver = PlayAll<TSolverPlayer>(options, budget, options.Stop);
    NoteThreads(*solver, result);
    if (!result.Failure.empty()) return result;
    result.DealsPlayed = std::min(result.DealsPlayed, solver->Prefix);
  } else if (options.Solver) {
    // Stopped before the solver's turn: no deal was played by both.
    result.DealsPlayed = 0;
  }
  result.Interrupted = result.DealsPlayed < options.Deals;
  if (options.List) result.Deals.resize(static_cast<std::size_t>(result.DealsPlayed));
  for (std::size_t i = 0; i < result.Deals.size(); ++i) {
    result.Deals[i].Seed = SeedAt(options, static_cast<std::int64_t>(i));
  }
  if (greedy) {
    result.Greedy = Tallied(options, *greedy, false, result.DealsPlayed);
    for (std::size_t i = 0; i < result.Deals.size(); ++i) {
      result.Deals[i].GreedyWon = greedy->Outcomes[i].Won;
      result.Deals[i].GreedyCardsLaid = greedy->Outcomes[i].CardsLaid;
      result.Deals[i].Milliseconds += greedy->Costs[i].Milliseconds;
    }
  }
  if (solver) {
    result.Solver = Tallied(options, *solver, true, result.DealsPlayed);
    for (std::size_t i = 0; i < result.Deals.size(); ++i) {
      result.Deals[i].Winnable = solver->Outcomes[i].Won;
      result.Deals[i].SolverStates = solver->Costs[i].States;
      result.Deals[i].Milliseconds += solver->Costs[i].Milliseconds;
    }
  } else if (options.Solver) {
    result.Solver = TPlayerRun();
  }
  if (options.Greedy && options.Solver) {
    result.GreedyOnly.emplace();
    if (greedy && solver) {
      for (std::int64_t i = 0; i < result.DealsPlayed; ++i) {
        const auto index = static_cast<std::size_t>(i);
        result.GreedyOnly->Add(SeedAt(options, i), greedy->Outcomes[index].Won,
                               solver->Outcomes[index].Won);
      }
    }
  }
  return result;
}

// Adds the figures of the window that follows to those of the run from seed `origin`.
void AddWindow(TPlayerRun& run, const TPlayerRun& window, std::uint32_t origin) {
  run.Tally.Add(window.Tally, origin);
  run.Seconds += window.Seconds;
  run.LinesChecked += window.LinesChecked;
  run.LinesFailed.insert(run.LinesFailed.end(), window.LinesFailed.begin(),
                         window.LinesFailed.end());
  run.StatesSearched += window.StatesSearched;
}

}  // namespace

TRunResult RunStats(const TRunOptions& options) {
  const bool greedyAlone = options.Greedy && !options.Solver;
  const std::int64_t windowDeals = options.List  ? options.ListWindow
                                   : greedyAlone ? options.GreedyWindow
                                                 : options.SolverWindow;
  if (!options.List && !options.WindowDone && options.Deals <= windowDeals) {
    return RunWindow(options);
  }
  TRunResult result;
  result.Threads = options.Threads;
  const auto start = TClock::now();
  for (std::int64_t offset = 0; offset < options.Deals; offset += windowDeals) {
    TRunOptions window = options;
    window.FirstSeed = SeedAt(options, offset);
    window.Deals = std::min(windowDeals, options.Deals - offset);
    if (options.Progress) {
      // The line goes over the whole run, and comes up after its first second.
      window.Progress = [&options, &result, offset, start](const TProgress& progress) {
        const std::optional<TPlayerRun>& before =
            progress.Player == TGreedyPlayer::kName ? result.Greedy : result.Solver;
        const std::chrono::duration<double> seconds = TClock::now() - start;
        options.Progress({progress.Player, offset + progress.Done, options.Deals,
                          progress.Wins + (before ? before->Tally.Wins() : 0), seconds.count()});
      };
    }
    TRunResult part = RunWindow(window);
    result.DealsPlayed = offset + part.DealsPlayed;
    if (!part.ThreadsShort.empty() && part.Threads < result.Threads) {
      result.Threads = part.Threads;
      result.ThreadsShort = part.ThreadsShort;
    }
    if (!part.Failure.empty()) {
      result.Failure = part.Failure;
      result.OutOfMemory = part.OutOfMemory;
      return result;
    }
    for (auto [into, from] :
         {std::pair{&result.Greedy, &part.Greedy}, std::pair{&result.Solver, &part.Solver}}) {
      if (!from->has_value()) continue;
      if (into->has_value()) {
        AddWindow(**into, **from, options.FirstSeed);
      } else {
        *into = std::move(*from);
      }
    }
    if (part.GreedyOnly) {
      if (!result.GreedyOnly) result.GreedyOnly.emplace();
      result.GreedyOnly->Add(*part.GreedyOnly, options.FirstSeed);
    }
    if (options.ListDeals) {
      if (!options.ListDeals(part.Deals)) {
        result.ListStopped = true;
        result.Greedy.reset();
        result.Solver.reset();
        return result;
      }
    } else {
      result.Deals.insert(result.Deals.end(), part.Deals.begin(), part.Deals.end());
    }
    if (part.Interrupted) {
      result.Interrupted = true;
      return result;
    }
    if (options.WindowDone && !options.WindowDone(result)) {
      result.Failure = "the checkpoint could not be written";
      return result;
    }
  }
  return result;
}

}  // namespace velmoria::stats
