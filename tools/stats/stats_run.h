#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/stats/tally.h"

namespace velmoria::stats {

// The memory the solver's tables take unless told otherwise.
inline constexpr std::int64_t kDefaultMemoryMiB = 1024;

// One deal of a run, for --list.
struct TDealRecord {
  std::uint32_t Seed = 0;
  bool GreedyWon = false;
  std::int8_t GreedyCardsLaid = 0;
  bool Winnable = false;
  std::int64_t SolverStates = 0;
  // Time the players of the run spent on this deal.
  double Milliseconds = 0;
};

struct TRunResult;

// How far a player has gone through the run.
struct TProgress {
  std::string_view Player;
  std::int64_t Done = 0;
  std::int64_t Total = 0;
  std::int64_t Wins = 0;
  double Seconds = 0;
};

struct TRunOptions {
  std::uint32_t FirstSeed = 0;
  std::int64_t Deals = 0;
  int Threads = 1;
  // Shared by the solver's tables on all threads.
  std::int64_t MemoryMiB = kDefaultMemoryMiB;
  bool Greedy = true;
  bool Solver = true;
  // Keep each deal's outcome for a list of them.
  bool List = false;
  // With List, the run goes in windows of this many deals, each played by every player and
  // then listed, so that a list of any length holds only a window in memory.
  std::int64_t ListWindow = std::int64_t{1} << 16;
  // Without List, a run of the greedy player alone goes in windows of this many deals, so
  // that a run of any length (every one of the 4294967296 seeds) holds only a window's
  // outcomes in memory: long enough that the threads seldom wait for each other at a
  // window's end, short enough for a checkpoint every second or so.
  std::int64_t GreedyWindow = std::int64_t{1} << 18;
  // Without List, a run with the solver goes in windows of this many deals for the same
  // reason: a window's outcomes take a few MiB whatever the run's length. Its deals take far
  // longer than the greedy player's, so a window of them is long enough that the threads
  // spend little of it waiting at its end for the slowest deal.
  std::int64_t SolverWindow = std::int64_t{1} << 20;
  // With List, takes each window's deals in seed order as soon as they are played, and says
  // whether the run goes on (false: the list cannot be written); without it they are kept in
  // TRunResult::Deals.
  std::function<bool(const std::vector<TDealRecord>& deals)> ListDeals;
  // Called after each window with the figures of the run so far (the first DealsPlayed
  // seeds); false stops the run, with the reason in TRunResult::Failure. With it, the run goes
  // in windows even when they are not listed: of GreedyWindow deals for the greedy player
  // alone, else of SolverWindow.
  std::function<bool(const TRunResult& sofar)> WindowDone;
  // Set (by a signal handler, say) to stop the run: each thread ends after the deal it is
  // playing, and the result holds the deals finished before the first one left unplayed.
  const std::atomic<bool>* Stop = nullptr;
  // Called from the calling thread a few times a second while a player's deals run, and
  // once as they end.
  std::function<void(const TProgress& progress)> Progress;
};

// What one player did over the run, and how its wins held up in the real game.
struct TPlayerRun {
  TPlayerTally Tally;
  double Seconds = 0;
  // The won deals played again through the real game: the greedy player's game from its
  // deal, the solver's winning line as clicks.
  std::int64_t LinesChecked = 0;
  // The seeds whose won line did not win there.
  std::vector<std::uint32_t> LinesFailed;
  // States the solver searched; 0 for the greedy player.
  std::int64_t StatesSearched = 0;
};

struct TRunResult {
  // Each player that was asked for.
  std::optional<TPlayerRun> Greedy;
  std::optional<TPlayerRun> Solver;
  // With both players: the deals the greedy player won and the solver did not (none, unless
  // one of them is at fault).
  std::optional<TGreedyOnlyWins> GreedyOnly;
  // Every deal in seed order, with TRunOptions::List and no ListDeals.
  std::vector<TDealRecord> Deals;
  // The threads that could be started; 0: none, and the calling thread played every deal.
  int Threads = 0;
  // Why fewer threads than asked for could be started; empty when all were.
  std::string ThreadsShort;
  // What stopped a thread in the middle of the run (its deals were not all played); empty
  // when none stopped.
  std::string Failure;
  // Whether that was a lack of memory.
  bool OutOfMemory = false;
  // Whether ListDeals stopped the run; the figures are then not given.
  bool ListStopped = false;
  // Whether Stop ended the run before its end; the figures (and the deals listed) are then
  // those of the first DealsPlayed seeds.
  bool Interrupted = false;
  std::int64_t DealsPlayed = 0;
};

// Plays one deal per seed, FirstSeed, FirstSeed + 1, ... (the first game of a window built
// with that seed), with each player asked for. Every count of the result is the same at any
// Threads and MemoryMiB: every deal is played on its own and the tallies are added up in seed
// order. The solver's StatesSearched (and the times) are not: when its tables reach the
// shared budget, how far each search goes depends on what the other threads hold.
TRunResult RunStats(const TRunOptions& options);

}  // namespace velmoria::stats
