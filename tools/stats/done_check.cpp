#include "tools/stats/done_check.h"

#include <fmt/format.h>

#include <optional>

#include "script/message_text.h"
#include "tools/stats/merge.h"

namespace velmoria::stats {

namespace {

// Whether a report's part is the one asked for. A part's report without one, of the first
// parts of the whole space by perfect play, is told by its seeds and players alone.
bool SamePart(const TPart& part, const std::optional<TPart>& asked) {
  return asked && part.Index == asked->Index && part.Count == asked->Count &&
         part.RangeSeed == asked->RangeSeed && part.RangeDeals == asked->RangeDeals;
}

// What makes `report` another run's, or nothing.
std::string Wrong(const TReport& report, const nlohmann::json& object, const TOptions& options) {
  std::int64_t from = 0;
  for (const TSeedRun& run : report.Runs) {
    if (run.FirstSeed !=
        static_cast<std::uint32_t>(options.Seed + static_cast<std::uint64_t>(from)))
      break;
    from += run.Deals;
  }
  if (object.contains("partial")) return "it is a partial report";
  if (report.Greedy.has_value() != options.Greedy || report.Solver.has_value() != options.Solver)
    return "its players are not this run's";
  if (from != options.Deals || report.Deals() != options.Deals)
    return fmt::format("its seeds are not this run's {} from {} on", options.Deals, options.Seed);
  if (report.Part && !SamePart(*report.Part, options.Part)) {
    return options.Part
               ? fmt::format("it is part {}/{} of {} deals from seed {}", report.Part->Index,
                             report.Part->Count, report.Part->RangeDeals, report.Part->RangeSeed)
               : "it is a part of a split run";
  }
  if (report.LineFailed() || report.GreedyBeatSolver()) return "it holds a fault";
  return {};
}

}  // namespace

bool IsRunReport(const std::string& path, const TOptions& options, std::string& why) {
  TReport report;
  nlohmann::json object;
  if (!ReadReportAt(path, report, object, why)) return false;
  const std::string wrong = Wrong(report, object, options);
  if (wrong.empty()) return true;
  why = fmt::format("'{}' is not the report of this run: {}", replay::Escaped(path), wrong);
  return false;
}

}  // namespace velmoria::stats
