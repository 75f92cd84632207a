/*
 * Writes a TReport as a JSON object and reads such an object into a TReport, both driven by the
 * same tables of rows. Writing goes from ReportObject to fields::Written, which calls the Write of
 * each row that is held. Reading goes from ReadReportObject to fields::ReadRows, which fills a
 * TReportReading row by row and then calls MadeReport to read the players and check what must hold
 * between the rows. A refused value throws TNotAReport, and the caller's report is assigned only
 * after the checks have passed.
 */
#include "tools/stats/report_format.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "tools/stats/options.h"
#include "tools/stats/player_fields.h"
#include "tools/stats/report_fields.h"

namespace velmoria::stats {

namespace {

using fields::json;
using fields::ordered_json;
using fields::TField;
using fields::TKind;
using fields::TNotAReport;

constexpr std::int64_t kMostCount = std::numeric_limits<std::int64_t>::max();
constexpr std::string_view kSignals[] = {"SIGINT", "SIGTERM", "SIGHUP"};
constexpr std::string_view kProgramWord[] = {kProgram};

// --- A run ------------------------------------------------------------------------------

const std::vector<TField<TSeedRun, TSeedRun>>& RunFields() {
  // The table is built at the first call and shared by later ones. A row without Held must be
  // present in each object read, and the order of the rows is the order of the keys written.
  static const std::vector<TField<TSeedRun, TSeedRun>> table = {
      {.Key = "first_seed",
       .Kind = TKind::Seed,
       .Write = [](const TSeedRun& run) { return ordered_json(run.FirstSeed); },
       .Read = [](TSeedRun& run, const json& v) { run.FirstSeed = v.get<std::uint32_t>(); }},
      {.Key = "deals",
       .Kind = TKind::Count,
       .Least = 1,
       .Most = kSeeds,
       .Write = [](const TSeedRun& run) { return ordered_json(run.Deals); },
       .Read = [](TSeedRun& run, const json& v) { run.Deals = v.get<std::int64_t>(); }},
      {.Key = "threads",
       .Kind = TKind::Count,
       .Least = 1,
       .Most = kMostThreads,
       .Write = [](const TSeedRun& run) { return ordered_json(run.Threads); },
       .Read = [](TSeedRun& run, const json& v) { run.Threads = v.get<int>(); }},
  };
  return table;
}

// --- What a signal left of a run ------------------------------------------------------

const std::vector<TField<TInterruption, TInterruption>>& PartialFields() {
  // The planned run's threads have no row, so Planned.Threads keeps its default of 1 in a report
  // read back.
  static const std::vector<TField<TInterruption, TInterruption>> table = {
      {.Key = "signal",
       .Kind = TKind::Word,
       .Words = kSignals,
       .Write = [](const TInterruption& stop) { return ordered_json(stop.Signal); },
       .Read = [](TInterruption& stop, const json& v) { stop.Signal = v.get<std::string>(); }},
      {.Key = "planned_first_seed",
       .Kind = TKind::Seed,
       .Write = [](const TInterruption& stop) { return ordered_json(stop.Planned.FirstSeed); },
       .Read = [](TInterruption& stop,
                  const json& v) { stop.Planned.FirstSeed = v.get<std::uint32_t>(); }},
      {.Key = "planned_deals",
       .Kind = TKind::Count,
       .Least = 1,
       .Most = kSeeds,
       .Write = [](const TInterruption& stop) { return ordered_json(stop.Planned.Deals); },
       .Read = [](TInterruption& stop,
                  const json& v) { stop.Planned.Deals = v.get<std::int64_t>(); }},
  };
  return table;
}

// --- The whole run a part belongs to ----------------------------------------------------

// A part's fields as they are read; its player is checked against the report's.
struct TPartReading {
  TPart Part;
  // Kept beside the part because TPart is filled before the report's players are known; MadeReport
  // compares the two.
  std::string Player;
};

const std::vector<TField<TReport, TPartReading>>& PartFields() {
  // The rows are written from the whole report, not from its part, because "player" is worked out
  // from the players present. Each of the other rows dereferences report.Part, so the table may be
  // written only for a report that has one; the Held of the "part" row sees to that.
  static const std::vector<TField<TReport, TPartReading>> table = {
      {.Key = "index",
       .Kind = TKind::Count,
       .Most = kSeeds - 1,
       .Write = [](const TReport& report) { return ordered_json(report.Part->Index); },
       .Read = [](TPartReading& r, const json& v) { r.Part.Index = v.get<std::int64_t>(); }},
      {.Key = "count",
       .Kind = TKind::Count,
       .Least = 1,
       .Most = kSeeds,
       .Write = [](const TReport& report) { return ordered_json(report.Part->Count); },
       .Read = [](TPartReading& r, const json& v) { r.Part.Count = v.get<std::int64_t>(); }},
      {.Key = "first_seed",
       .Kind = TKind::Seed,
       .Write = [](const TReport& report) { return ordered_json(report.Part->RangeSeed); },
       .Read = [](TPartReading& r, const json& v) { r.Part.RangeSeed = v.get<cli::TSeed>(); }},
      {.Key = "deals",
       .Kind = TKind::Count,
       .Least = 1,
       .Most = kSeeds,
       .Write = [](const TReport& report) { return ordered_json(report.Part->RangeDeals); },
       .Read = [](TPartReading& r, const json& v) { r.Part.RangeDeals = v.get<std::int64_t>(); }},
      {.Key = "player",
       .Kind = TKind::Word,
       .Words = kPlayerWords,
       .Write = [](const TReport& report) { return ordered_json(PlayersOf(report)); },
       .Read = [](TPartReading& r, const json& v) { r.Player = v.get<std::string>(); }},
  };
  return table;
}

// --- The report -------------------------------------------------------------------------

// The report as it is read, before its runs are added up.
struct TReportReading {
  TReport Report;
  // The total the object claims, which MadeReport compares with the sum of its runs.
  std::int64_t Deals = 0;
  // These three point into the object being read and do not copy it, so that object must outlive
  // the reading. Null means that the key was absent.
  const json* Greedy = nullptr;
  const json* Solver = nullptr;
  const json* GreedyOnly = nullptr;
  std::string PartPlayer;
};

// A row keeps its refusal as a string_view, so the text needs storage that lasts as long as the
// table. A static inside a function is also sure to be built before the table that asks for it.
const std::string& ProgramRefusal() {
  static const std::string text = fmt::format("it does not come from {} --json", kProgram);
  return text;
}

const std::string& FormatRefusal() {
  static const std::string text =
      fmt::format("its format is not {}, this program's", kReportFormat);
  return text;
}

const std::vector<TField<TReport, TReportReading>>& ReportFields() {
  using TRow = TField<TReport, TReportReading>;
  // ReadRows checks the rows in this order, so JSON from elsewhere is refused by "program", and
  // another layout by "format", before any other row is looked at. Those two rows have no Read, as
  // there is nothing to keep once they match.
  static const std::vector<TRow> table = {
      {.Key = "program",
       .Kind = TKind::Word,
       .Words = kProgramWord,
       .Write = [](const TReport&) { return ordered_json(kProgram); },
       .Refusal = ProgramRefusal()},
      // 1.0 compares equal to 1, but no report of this program writes it.
      {.Key = "format",
       .Kind = TKind::Count,
       .Least = kReportFormat,
       .Most = kReportFormat,
       .Write = [](const TReport&) { return ordered_json(kReportFormat); },
       .Refusal = FormatRefusal()},
      {.Key = "deals",
       .Kind = TKind::Count,
       .Most = kMostCount,
       .Write = [](const TReport& report) { return ordered_json(report.Deals()); },
       .Read = [](TReportReading& r, const json& v) { r.Deals = v.get<std::int64_t>(); }},
      {.Key = "runs",
       .Kind = TKind::Objects,
       .Least = 1,
       .Most = kMostRuns,
       .Write =
           [](const TReport& report) {
             // Made an array from the start, so that a report without runs writes [] and not null.
             ordered_json runs = ordered_json::array();
             for (const TSeedRun& run : report.Runs) {
               runs.push_back(fields::Written(RunFields(), run));
             }
             return runs;
           },
       .Read =
           [](TReportReading& r, const json& v) {
             // The row's Refusal covers only the check of the list itself: Read is called outside
             // that check, so a bad run inside the list keeps the more exact reason thrown by its
             // own rows.
             for (const json& object : v) {
               TSeedRun run;
               fields::ReadRows(RunFields(), object, run,
                                [](const TSeedRun& read) -> const TSeedRun& { return read; });
               r.Report.Runs.push_back(run);
             }
           },
       .Refusal = "\"runs\" is not a list of runs"},
      {.Key = "part",
       .Kind = TKind::Object,
       .Held = [](const TReport& report) { return report.Part.has_value(); },
       .Write = [](const TReport& report) { return fields::Written(PartFields(), report); },
       .Read =
           [](TReportReading& r, const json& v) {
             TPartReading part;
             // No row of a part's is worked out or there only sometimes: nothing is asked of
             // what is made of it, and its player is checked once the report's are read.
             fields::ReadRows(PartFields(), v, part, [](const TPartReading&) -> const TReport& {
               // ReadRows holds on to the returned reference after this call, so the object must
               // outlive it; a local one would be gone.
               static const TReport none;
               return none;
             });
             r.Report.Part = part.Part;
             r.PartPlayer = part.Player;
           }},
      {.Key = "partial",
       .Kind = TKind::Object,
       .Held = [](const TReport& report) { return report.Interrupted.has_value(); },
       .Write =
           [](const TReport& report) {
             return fields::Written(PartialFields(), *report.Interrupted);
           },
       .Read =
           [](TReportReading& r, const json& v) {
             TInterruption stop;
             // Nothing has to hold between these three rows alone, so what was read is handed back
             // as it is. Planned deals are compared with the finished ones in MadeReport.
             fields::ReadRows(
                 PartialFields(), v, stop,
                 [](const TInterruption& read) -> const TInterruption& { return read; });
             r.Report.Interrupted = stop;
           }},
      // The players are read once the runs they played are known.
      {.Key = "greedy",
       .Kind = TKind::Object,
       .Held = [](const TReport& report) { return report.Greedy.has_value(); },
       .Write = [](const TReport& report) { return PlayerObject(*report.Greedy, false); },
       .Read = [](TReportReading& r, const json& v) { r.Greedy = &v; }},
      {.Key = "solver",
       .Kind = TKind::Object,
       .Held = [](const TReport& report) { return report.Solver.has_value(); },
       .Write = [](const TReport& report) { return PlayerObject(*report.Solver, true); },
       .Read = [](TReportReading& r, const json& v) { r.Solver = &v; }},
      // Written by every run of both players.
      {.Key = "greedy_won_solver_lost",
       .Kind = TKind::Object,
       .Held = [](const TReport& report) { return report.Greedy && report.Solver; },
       .Write = [](const TReport& report) { return GreedyOnlyObject(*report.GreedyOnly); },
       .Read = [](TReportReading& r, const json& v) { r.GreedyOnly = &v; }},
  };
  return table;
}

// Called by ReadRows when the rows are in but before it asks their Held. The players must
// therefore be set here: "greedy" and "solver" count as held only once the report has them, and a
// report with both is then refused if "greedy_won_solver_lost" is missing.
const TReport& MadeReport(TReportReading& r) {
  TReport& report = r.Report;
  std::int64_t deals = 0;
  for (const TSeedRun& run : report.Runs) {
    deals += run.Deals;
    // Testing after each run keeps the sum from overflowing: it is at most kSeeds before an
    // addition, and a run adds at most kSeeds more.
    if (deals > kSeeds) throw TNotAReport("its runs hold more deals than there are seeds");
  }
  if (r.Deals != deals) throw TNotAReport("\"deals\" is not the sum of its runs");
  // The players are read against the runs and their total, so both must have been checked by now.
  if (r.Greedy != nullptr) report.Greedy = ReadPlayerObject(*r.Greedy, report.Runs, deals, false);
  if (r.Solver != nullptr) report.Solver = ReadPlayerObject(*r.Solver, report.Runs, deals, true);
  if (!report.Greedy && !report.Solver) throw TNotAReport("it has neither player");
  // As many deals as planned are accepted: 100 done of 100 planned pass, 101 do not.
  if (report.Interrupted && deals > report.Interrupted->Planned.Deals) {
    throw TNotAReport("\"partial\" plans fewer deals than it holds");
  }
  if (r.GreedyOnly != nullptr) {
    if (!report.Greedy || !report.Solver) {
      throw TNotAReport("\"greedy_won_solver_lost\" without both players");
    }
    // Takes the report with both players already in it, so this must stay after they are read.
    report.GreedyOnly = ReadGreedyOnlyObject(*r.GreedyOnly, report);
  }
  if (report.Part) {
    const TPart& part = *report.Part;
    // Parts are numbered from 0, and there may be no more of them than deals: over 10 deals index
    // 2 of 3 is accepted, index 3 of 3 is refused, and so is any index of 11.
    if (part.Index >= part.Count || part.Count > part.RangeDeals) {
      throw TNotAReport(fmt::format("\"part\" {}/{} is no part of a run of {} deals", part.Index,
                                    part.Count, part.RangeDeals));
    }
    // The part's word must agree with the figures actually present: a part that says "both" is
    // refused when only one player's object was read.
    if (r.PartPlayer != PlayersOf(report)) {
      throw TNotAReport(fmt::format("\"part\" says player {}, its figures are of player {}",
                                    r.PartPlayer, PlayersOf(report)));
    }
  }
  return report;
}

}  // namespace

double Rounded(double value, int digits) {
  const double scale = std::pow(10.0, digits);
  // Scaling can overflow: 1e308 with 3 digits becomes infinite, and the value is then returned as
  // it came.
  const double scaled = value * scale;
  return std::isfinite(scaled) ? std::round(scaled) / scale : value;
}

double PerSecond(const TPlayerRun& run) {
  const double rate = run.Seconds > 0 ? static_cast<double>(run.Tally.Games()) / run.Seconds : 0;
  // 500 games in 2 s give 250. 1000 games in 1e-306 s would overflow to infinity, which JSON
  // cannot hold, and give 0.
  return std::isfinite(rate) ? rate : 0;
}

// The word must be one of kPlayerWords for a part to be read back. A report with neither player
// would also get "solver", so MadeReport refuses that case before it asks.
std::string PlayersOf(const TReport& report) {
  if (report.Greedy && report.Solver) return "both";
  return report.Greedy ? "greedy" : "solver";
}

ordered_json ReportObject(const TReport& report) {
  ordered_json object = fields::Written(ReportFields(), report);
  if (report.Part) fields::Seal(object);
  return object;
}

void ReadReportObject(const json& object, TReport& report, const TWonCheck& won) {
  // Tested here although ReadRows tests it too, so that a bare list or number gets the refusal of
  // "program" and not the general one. front() must therefore remain the "program" row.
  if (!object.is_object()) throw TNotAReport(std::string(ReportFields().front().Refusal));
  TReportReading reading;
  fields::ReadRows(ReportFields(), object, reading, MadeReport);
  // An empty `won` leaves this check out. Otherwise it is called once for each listed seed, after
  // the cheaper checks of the object have passed.
  if (won) {
    // The pairs hold pointers to the optional players, so that the list does not copy their
    // tallies; the flag tells `won` which player to ask about.
    for (const auto& [player, solver] :
         {std::pair{&reading.Report.Greedy, false}, std::pair{&reading.Report.Solver, true}}) {
      if (!player->has_value()) continue;
      for (const std::uint32_t seed : (*player)->Tally.FirstWins()) {
        if (!won(seed, solver)) {
          throw TNotAReport(fmt::format("\"first_won_seeds\" holds {}, a seed {} does not win",
                                        seed, solver ? "the solver" : "the greedy player"));
        }
      }
    }
  }
  // Moved out last, so that a throw from any check above leaves the caller's report as it was.
  report = std::move(reading.Report);
}

}  // namespace velmoria::stats
