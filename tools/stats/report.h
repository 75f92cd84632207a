#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/stats/part.h"
#include "tools/stats/stats_run.h"

namespace velmoria::stats {

// One run of consecutive seeds: FirstSeed, FirstSeed + 1, ... on Threads threads.
struct TSeedRun {
  std::uint32_t FirstSeed = 0;
  std::int64_t Deals = 0;
  int Threads = 1;
};

// What a signal left of a run: its figures are those of the deals finished before it.
struct TInterruption {
  // "SIGINT" or "SIGTERM".
  std::string Signal;
  // The run that was asked for.
  TSeedRun Planned;
};

// The figures of one run, or of several over separate seeds added up.
struct TReport {
  // In order of their first seed.
  std::vector<TSeedRun> Runs;
  // Set in the report of one part of a run: the whole range and the part.
  std::optional<TPart> Part;
  std::optional<TPlayerRun> Greedy;
  std::optional<TPlayerRun> Solver;
  // With both players: the deals the greedy player won and perfect play did not.
  std::optional<TGreedyOnlyWins> GreedyOnly;
  // Set when the run was stopped before its end.
  std::optional<TInterruption> Interrupted;

  std::int64_t Deals() const;
  // Whether a won line did not win in the game.
  bool LineFailed() const;
  // Whether the greedy player won a deal that perfect play did not.
  bool GreedyBeatSolver() const;
};

// The figures for a person to read in a terminal.
std::string ReportText(const TReport& report);
// The same figures as one JSON object, which ReadReport reads back.
nlohmann::ordered_json ReportJson(const TReport& report);
// One deal of a run, a line of --list.
nlohmann::ordered_json DealJson(const TDealRecord& deal, bool greedy, bool solver);
// --solve --json: whether the deal can be won, and the script that wins it.
nlohmann::ordered_json SolveJson(std::uint32_t seed, const std::optional<std::string>& script);

}  // namespace velmoria::stats
