/*
 * Keeps the figures of an unfinished run in a file and takes them back only for the same run.
 * WriteCheckpoint adds the run's seeds and player to the ordinary report; ReadCheckpoint reads the
 * report, compares that mark with the caller's plan, then checks that the finished seeds form one
 * stretch from the first. Both name the player through PlayersName, so the text written and the
 * text compared agree.
 */
#include "tools/stats/checkpoint.h"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>
#include <vector>

#include "script/message_text.h"
#include "toolkit/whole_file.h"
#include "tools/stats/merge.h"

namespace velmoria::stats {

namespace {

// Marks the part of a report that makes it a checkpoint, and its layout.
constexpr const char* kCheckpointKey = "checkpoint";
constexpr int kCheckpointFormat = 1;

std::string PlayersName(bool greedy, bool solver) {
  if (greedy && solver) return "both";
  return greedy ? "greedy" : "solver";
}

std::string RunText(std::uint32_t first, std::int64_t deals, bool greedy, bool solver) {
  return fmt::format("{} deals from seed {}, player {}", deals, first, PlayersName(greedy, solver));
}

}  // namespace

bool WriteCheckpoint(const std::string& path, const TReport& done, const TCheckpointPlan& plan,
                     std::string& error) {
  // The ordered kind keeps the order of insertion, so the mark follows the report's own fields.
  nlohmann::ordered_json json = ReportJson(done);
  json[kCheckpointKey] = {{"format", kCheckpointFormat},
                          {"first_seed", plan.FirstSeed},
                          {"deals", plan.Deals},
                          {"player", PlayersName(plan.Greedy, plan.Solver)}};
  if (const std::error_code failed = toolkit::WriteWholeFile(path, json.dump() + "\n")) {
    error = fmt::format("cannot write the checkpoint {}: {}", replay::QuotedName(path),
                        failed.message());
    return false;
  }
  return true;
}

bool ReadCheckpoint(const std::string& path, const TCheckpointPlan& plan, TReport& done,
                    std::string& error) {
  nlohmann::json object;
  // The report is read into done before the checks below, so a caller must not use done after a
  // false return.
  if (!ReadReportAt(path, done, object, error)) return false;
  auto refuse = [&](const std::string& why) {
    error = fmt::format("{}: {}", replay::QuotedName(path), why);
    return false;
  };
  if (!object.contains(kCheckpointKey) || !object[kCheckpointKey].is_object()) {
    return refuse("a report, not a checkpoint of velmoria-stats --checkpoint");
  }
  const nlohmann::json& mark = object[kCheckpointKey];
  if (!mark.contains("format") || !mark["format"].is_number_integer() ||
      mark["format"] != kCheckpointFormat) {
    return refuse(
        fmt::format("its checkpoint format is not {}, this program's", kCheckpointFormat));
  }
  // Looking up a missing key in a const json object is undefined, so contains comes first each
  // time. A negative first seed is refused here too.
  const bool known = mark.contains("first_seed") && mark["first_seed"].is_number_unsigned() &&
                     mark.contains("deals") && mark["deals"].is_number_integer() &&
                     mark.contains("player") && mark["player"].is_string();
  if (!known) return refuse("its checkpoint does not say the run it belongs to");
  const std::string wanted = RunText(plan.FirstSeed, plan.Deals, plan.Greedy, plan.Solver);
  const std::string player = PlayersName(plan.Greedy, plan.Solver);
  if (mark["first_seed"] != plan.FirstSeed || mark["deals"] != plan.Deals ||
      mark["player"] != player) {
    return refuse(fmt::format("a checkpoint of {} deals from seed {}, player {}, not of {}",
                              mark["deals"].dump(), mark["first_seed"].dump(),
                              mark["player"].get<std::string>(), wanted));
  }
  // The mark can name the right player while the report holds other figures, so the figures
  // themselves are compared as well.
  if (done.Greedy.has_value() != plan.Greedy || done.Solver.has_value() != plan.Solver) {
    return refuse("its figures are not those of player " + player);
  }
  // The seeds finished are those from the first on, each run following the one before.
  std::vector<TSeedRun> runs = done.Runs;
  // Sorted by distance from the first seed, modulo 2^32, so that a run past the highest seed stays
  // in order: from 4294967290, seed 4 is 10 further on.
  std::sort(runs.begin(), runs.end(), [&plan](const TSeedRun& a, const TSeedRun& b) {
    return static_cast<std::uint32_t>(a.FirstSeed - plan.FirstSeed) <
           static_cast<std::uint32_t>(b.FirstSeed - plan.FirstSeed);
  });
  std::int64_t finished = 0;
  for (const TSeedRun& run : runs) {
    // With first seed 100, runs of 50 and 30 deals must start at 100 and 150; a gap, an overlap or
    // a duplicate breaks this.
    if (run.FirstSeed != static_cast<std::uint32_t>(plan.FirstSeed + finished)) {
      return refuse(
          fmt::format("its seeds are not those from {} on, one after the other", plan.FirstSeed));
    }
    finished += run.Deals;
  }
  // Equality passes: a checkpoint of the whole run is valid and leaves nothing to play.
  if (finished > plan.Deals) return refuse("it holds more deals than its run");
  return true;
}

}  // namespace velmoria::stats
