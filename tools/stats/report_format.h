#pragma once

// The --json report's layout, written once as tables of its fields (report_format.cpp), which
// the writer, the merge and the checkpoint all read.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "tools/stats/report.h"

namespace velmoria::stats {

// Marks a JSON object as a velmoria-stats report of this layout.
inline constexpr std::string_view kProgram = "velmoria-stats";
inline constexpr int kReportFormat = 1;
// --player's words, which a report names its players by.
inline constexpr std::string_view kPlayerWords[] = {"greedy", "solver", "both"};
// Every seed there is, 0 ... 2^32 - 1: no report covers more deals.
inline constexpr std::int64_t kSeeds = std::int64_t{1} << 32;
// Runs that follow each other are joined into one, so that a report holds one run for each
// stretch of seeds with a gap after it; no campaign leaves this many gaps.
inline constexpr std::int64_t kMostRuns = std::int64_t{1} << 16;
// Seeds whose won line did not win in the game: each one is a fault of a player or of the
// game, and a build that fails this many is broken.
inline constexpr std::int64_t kMostFailedLines = std::int64_t{1} << 16;
// The longest text of a run, of a seed in a list, of a player's figures but its failed lines
// (89 counts of 19 digits, the histogram's ten rows and the numbers beside them), and of the
// rest; rounded up.
inline constexpr std::size_t kRunBytes = 64;
inline constexpr std::size_t kListedSeedBytes = 11;
inline constexpr std::size_t kPlayerBytes = 4096;
inline constexpr std::size_t kReportHeadBytes = 1024;
// The largest report the tables allow, as --json writes it, with room for the white space of
// one indented by hand.
inline constexpr std::size_t kMostReportBytes =
    4 * (kReportHeadBytes + kMostRuns * kRunBytes +
         2 * (kPlayerBytes + kMostFailedLines * kListedSeedBytes));

// To `digits` decimals, so that the JSON shows no more digits than the figure has; a figure
// too large for that has no decimals to lose.
double Rounded(double value, int digits);
// Deals a second; 0 for a time too short to tell a rate by, so that the JSON never holds an
// infinity.
double PerSecond(const TPlayerRun& run);
// "greedy", "solver" or "both": the players of the report, as --player names them.
std::string PlayersOf(const TReport& report);

// The report as one JSON object; the report of a part ends in its checksum.
nlohmann::ordered_json ReportObject(const TReport& report);

// Whether the player named (the solver, or the greedy player) wins the deal of `seed`.
using TWonCheck = std::function<bool(std::uint32_t seed, bool solver)>;

// Reads a report that ReportObject wrote into `report`: each field of its kind and range, no
// field that is no report's, the counts that add up, and every figure worked out from them
// equal to them. With `won`, every first won seed is played again and must win. Throws
// fields::TNotAReport, with the reason, for anything else.
void ReadReportObject(const nlohmann::json& object, TReport& report, const TWonCheck& won);

}  // namespace velmoria::stats
