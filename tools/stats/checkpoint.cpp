#include "tools/stats/checkpoint.h"

#include <fmt/format.h>

#include <algorithm>
#include <system_error>
#include <vector>

#include "script/message_text.h"
#include "toolkit/whole_file.h"
#include "tools/stats/merge.h"
#include "tools/stats/report_fields.h"
#include "tools/stats/report_format.h"

namespace velmoria::stats {

namespace {

using fields::json;
using fields::ordered_json;
using fields::TKind;
using fields::TNotAReport;

// Marks the part of a report that makes it a checkpoint.
constexpr const char* kCheckpointKey = "checkpoint";

std::string PlayersName(bool greedy, bool solver) {
  if (greedy && solver) return "both";
  return greedy ? "greedy" : "solver";
}

std::string RunText(const TCheckpointPlan& plan) {
  return fmt::format("{} deals from seed {}, player {}", plan.Deals, plan.FirstSeed,
                     PlayersName(plan.Greedy, plan.Solver));
}

const std::string& FormatRefusal() {
  static const std::string text =
      fmt::format("its checkpoint format is not {}, this program's", kCheckpointFormat);
  return text;
}

// The checkpoint's mark: the run it belongs to.
const std::vector<fields::TField<TCheckpointPlan, TCheckpointPlan>>& MarkFields() {
  static const std::vector<fields::TField<TCheckpointPlan, TCheckpointPlan>> table = {
      {.Key = "format",
       .Kind = TKind::Count,
       .Least = kCheckpointFormat,
       .Most = kCheckpointFormat,
       .Write = [](const TCheckpointPlan&) { return ordered_json(kCheckpointFormat); },
       .Refusal = FormatRefusal()},
      {.Key = "first_seed",
       .Kind = TKind::Seed,
       .Write = [](const TCheckpointPlan& plan) { return ordered_json(plan.FirstSeed); },
       .Read = [](TCheckpointPlan& plan,
                  const json& v) { plan.FirstSeed = v.get<std::uint32_t>(); }},
      {.Key = "deals",
       .Kind = TKind::Count,
       .Least = 1,
       .Most = kSeeds,
       .Write = [](const TCheckpointPlan& plan) { return ordered_json(plan.Deals); },
       .Read = [](TCheckpointPlan& plan, const json& v) { plan.Deals = v.get<std::int64_t>(); }},
      {.Key = "player",
       .Kind = TKind::Word,
       .Words = kPlayerWords,
       .Write =
           [](const TCheckpointPlan& plan) {
             return ordered_json(PlayersName(plan.Greedy, plan.Solver));
           },
       .Read =
           [](TCheckpointPlan& plan, const json& v) {
             plan.Greedy = v != "solver";
             plan.Solver = v != "greedy";
           }},
  };
  return table;
}

}  // namespace

bool WriteCheckpoint(const std::string& path, const TReport& done, const TCheckpointPlan& plan,
                     std::string& error) {
  ordered_json json = ReportJson(done);
  json[kCheckpointKey] = fields::Written(MarkFields(), plan);
  fields::Seal(json);
  if (const std::error_code failed = toolkit::WriteWholeFile(path, json.dump() + "\n")) {
    error = fmt::format("cannot write the checkpoint {}: {}", replay::QuotedName(path),
                        failed.message());
    return false;
  }
  return true;
}

bool ReadCheckpoint(const std::string& path, const TCheckpointPlan& plan, TReport& done,
                    std::string& error, const TWonCheck& won) {
  nlohmann::json object;
  if (!ReadReportAt(path, done, object, error, won)) return false;
  auto refuse = [&](const std::string& why) {
    error = fmt::format("{}: {}", replay::QuotedName(path), why);
    return false;
  };
  if (!object.contains(kCheckpointKey) || !object[kCheckpointKey].is_object()) {
    return refuse("a report, not a checkpoint of velmoria-stats --checkpoint");
  }
  TCheckpointPlan mark;
  try {
    fields::ReadRows(MarkFields(), object[kCheckpointKey], mark,
                     [](const TCheckpointPlan& read) -> const TCheckpointPlan& { return read; });
  } catch (const TNotAReport& reason) {
    if (reason.what() == FormatRefusal()) return refuse(reason.what());
    return refuse(
        fmt::format("its checkpoint does not say the run it belongs to: {}", reason.what()));
  }
  // A byte changed in a checkpoint would change the run resumed from it.
  if (std::string reason; !fields::SealHolds(object, reason)) return refuse(reason);
  const std::string player = PlayersName(plan.Greedy, plan.Solver);
  if (mark.FirstSeed != plan.FirstSeed || mark.Deals != plan.Deals || mark.Greedy != plan.Greedy ||
      mark.Solver != plan.Solver) {
    return refuse(fmt::format("a checkpoint of {}, not of {}", RunText(mark), RunText(plan)));
  }
  if (done.Greedy.has_value() != plan.Greedy || done.Solver.has_value() != plan.Solver) {
    return refuse("its figures are not those of player " + player);
  }
  // The seeds finished are those from the first on, each run following the one before.
  std::vector<TSeedRun> runs = done.Runs;
  std::sort(runs.begin(), runs.end(), [&plan](const TSeedRun& a, const TSeedRun& b) {
    return static_cast<std::uint32_t>(a.FirstSeed - plan.FirstSeed) <
           static_cast<std::uint32_t>(b.FirstSeed - plan.FirstSeed);
  });
  std::int64_t finished = 0;
  for (const TSeedRun& run : runs) {
    if (run.FirstSeed != static_cast<std::uint32_t>(plan.FirstSeed + finished)) {
      return refuse(
          fmt::format("its seeds are not those from {} on, one after the other", plan.FirstSeed));
    }
    finished += run.Deals;
  }
  if (finished > plan.Deals) return refuse("it holds more deals than its run");
  return true;
}

}  // namespace velmoria::stats
