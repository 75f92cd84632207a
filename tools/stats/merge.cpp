#include "tools/stats/merge.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <set>
#include <stdexcept>
#include <utility>

#include "script/message_text.h"
#include "tools/stats/report_fields.h"
#include "tools/stats/report_file.h"
#include "tools/stats/report_format.h"

namespace velmoria::stats {

namespace {

using nlohmann::json;

using fields::TNotAReport;

constexpr std::int64_t kMostCount = std::numeric_limits<std::int64_t>::max();
using fields::kMostSeconds;

std::string Players(const TReport& report) {
  if (report.Greedy && report.Solver) return "both players";
  return report.Greedy ? "the greedy player only" : "the solver only";
}

// A run's seeds as at most two ranges of 0 ... 2^32 - 1: one that goes past the last seed
// goes on from seed 0.
struct TSeedSpan {
  std::int64_t First = 0;
  std::int64_t End = 0;
  std::size_t File = 0;
};

std::string SpanText(const TSeedSpan& span) {
  return fmt::format("seeds {} ... {}", span.First, span.End - 1);
}

// Refuses a key given twice in one object, which the parser would take the last of. A pass of
// its own over the text: the parser's callback takes time that grows with the square of a
// list's length, and a report may hold tens of thousands of runs.
class TKeyCheck : public nlohmann::json_sax<json> {
 public:
  bool null() override { return true; }
  bool boolean(bool /*value*/) override { return true; }
  bool number_integer(number_integer_t /*value*/) override { return true; }
  bool number_unsigned(number_unsigned_t /*value*/) override { return true; }
  bool number_float(number_float_t /*value*/, const string_t& /*text*/) override { return true; }
  bool string(string_t& /*value*/) override { return true; }
  bool binary(binary_t& /*value*/) override { return true; }
  bool start_object(std::size_t /*elements*/) override {
    Keys.emplace_back();
    return true;
  }
  bool key(string_t& key) override {
    if (!Keys.back().insert(key).second) {
      throw TNotAReport(fmt::format("\"{}\" is given twice", key));
    }
    return true;
  }
  bool end_object() override {
    Keys.pop_back();
    return true;
  }
  bool start_array(std::size_t /*elements*/) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t /*position*/, const std::string& /*last_token*/,
                   const nlohmann::detail::exception& /*error*/) override {
    return false;
  }

 private:
  std::vector<std::set<std::string>> Keys;
};

// The report in `text`, which holds nothing after it but white space.
bool ParseReport(const std::string& path, const std::string& text, TReport& report, json& object,
                 std::string& error, const TWonCheck& won) {
  try {
    // The parser takes a NUL byte for the end of the text.
    if (const std::size_t nul = text.find('\0'); nul != std::string::npos) {
      throw TNotAReport(fmt::format("a NUL byte at byte {}", nul));
    }
    object = json::parse(text, nullptr, false);
    if (object.is_discarded()) {
      error = fmt::format("{}: not JSON, or more than one JSON value", path);
      return false;
    }
    TKeyCheck keys;
    json::sax_parse(text, &keys);
  } catch (const TNotAReport& reason) {
    error = fmt::format("{}: not a velmoria-stats report: {}", path, reason.what());
    return false;
  }
  if (!ReadReport(object, report, error, won)) {
    error = fmt::format("{}: {}", path, error);
    return false;
  }
  return true;
}

// Where the merged run's seeds begin: after the widest gap between the runs on the circle of
// seeds, so that runs that wrap past the last seed keep the order a single run has.
std::uint32_t SeedOrigin(std::vector<TSeedRun> runs) {
  std::sort(runs.begin(), runs.end(),
            [](const TSeedRun& a, const TSeedRun& b) { return a.FirstSeed < b.FirstSeed; });
  std::size_t after = 0;
  std::int64_t widest = -1;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const TSeedRun& before = runs[(i + runs.size() - 1) % runs.size()];
    const auto end = static_cast<std::uint32_t>(before.FirstSeed + before.Deals);
    const std::int64_t gap = static_cast<std::uint32_t>(runs[i].FirstSeed - end);
    if (gap > widest) {
      widest = gap;
      after = i;
    }
  }
  return runs[after].FirstSeed;
}

// `sum` + `more` into `sum`, false when it would not fit.
bool Added(std::int64_t& sum, std::int64_t more) {
  return !__builtin_add_overflow(sum, more, &sum);
}

// "part 2/4 of 1000 deals from seed 7, player greedy", as --part names it.
std::string PartText(const TReport& report) {
  const TPart& part = *report.Part;
  return fmt::format("part {}/{} of {} deals from seed {}, player {}", part.Index, part.Count,
                     part.RangeDeals, part.RangeSeed, PlayersOf(report));
}

// The first seed of a part's slice.
std::uint32_t SliceSeed(const TPart& part, const TSlice& slice) {
  return static_cast<std::uint32_t>(part.RangeSeed + static_cast<std::uint64_t>(slice.Offset));
}

// Whether the runs of `report` are exactly the seeds of its slice, one after the other.
bool SliceCovered(const TReport& report, const TSlice& slice) {
  std::vector<TSeedRun> runs = report.Runs;
  const std::uint32_t first = SliceSeed(*report.Part, slice);
  auto fromFirst = [first](std::uint32_t seed) { return static_cast<std::uint32_t>(seed - first); };
  std::sort(runs.begin(), runs.end(), [&](const TSeedRun& a, const TSeedRun& b) {
    return fromFirst(a.FirstSeed) < fromFirst(b.FirstSeed);
  });
  std::int64_t covered = 0;
  for (const TSeedRun& run : runs) {
    if (fromFirst(run.FirstSeed) != covered) return false;
    covered += run.Deals;
  }
  return covered == slice.Deals;
}

// The first seed of `report`'s runs counted from the first of the range `run` cuts (past the
// last seed on from seed 0).
std::int64_t FirstFromRange(const TReport& report, const TPart& run) {
  std::int64_t first = kSeeds;
  for (const TSeedRun& seeds : report.Runs) {
    first =
        std::min<std::int64_t>(first, static_cast<std::uint32_t>(seeds.FirstSeed - run.RangeSeed));
  }
  return first;
}

// The part of the run `run` cuts whose slice begins at `offset`, if one does.
std::optional<TPart> PartBeginningAt(const TPart& run, std::int64_t offset) {
  if (offset >= run.RangeDeals) return std::nullopt;
  // The first `longer` slices hold one deal more (PartSlice).
  const std::int64_t size = run.RangeDeals / run.Count;
  const std::int64_t longer = run.RangeDeals % run.Count;
  const std::int64_t index = offset < longer * (size + 1)
                                 ? offset / (size + 1)
                                 : longer + (offset - longer * (size + 1)) / size;
  if (PartSlice(run.RangeDeals, index, run.Count).Offset != offset) return std::nullopt;
  return TPart{index, run.Count, run.RangeSeed, run.RangeDeals};
}

// Reports of parts are added up only as the whole of one run: each of its parts once, of the
// same range and player, each over its own slice, none stopped before its end.
bool PartsOfOneRun(const std::vector<TReport>& reports, const std::vector<std::string>& paths,
                   std::string& error) {
  const auto first = std::find_if(reports.begin(), reports.end(),
                                  [](const TReport& report) { return report.Part.has_value(); });
  if (first == reports.end()) return true;
  const auto named = static_cast<std::size_t>(first - reports.begin());
  const TPart& run = *first->Part;
  // The file of each part found so far; a part is looked for only while there are files left.
  std::vector<std::size_t> fileOfPart(
      static_cast<std::size_t>(std::min<std::int64_t>(run.Count, std::ssize(reports))),
      reports.size());
  for (std::size_t file = 0; file < reports.size(); ++file) {
    // A report of no part (one written before parts said so) is taken as the part whose slice
    // begins at its first seed, and checked as that part.
    TReport taken;
    const bool partless = !reports[file].Part;
    if (partless) {
      taken = reports[file];
      taken.Part = PartBeginningAt(run, FirstFromRange(taken, run));
    }
    const TReport& report = partless ? taken : reports[file];
    if (!report.Part) {
      error = fmt::format(
          "{} is the report of no part, and its seeds are not those of a part of "
          "the run {} belongs to ({}): a run's parts add up with nothing else",
          paths[file], paths[named], PartText(*first));
      return false;
    }
    const TPart& part = *report.Part;
    if (part.RangeSeed != run.RangeSeed || part.RangeDeals != run.RangeDeals ||
        part.Count != run.Count || PlayersOf(report) != PlayersOf(*first)) {
      error = fmt::format("{} is {}, {} {}: parts of different runs do not add up", paths[file],
                          PartText(report), paths[named], PartText(*first));
      return false;
    }
    if (report.Interrupted) {
      error = fmt::format("{}: {} was stopped by {} before its end; run it again", paths[file],
                          PartText(report), report.Interrupted->Signal);
      return false;
    }
    const TSlice slice = PartSlice(run.RangeDeals, part.Index, part.Count);
    if (partless && !SliceCovered(report, slice)) {
      error = fmt::format(
          "{} is the report of no part, and its seeds are not those of a part of "
          "the run {} belongs to ({}): a run's parts add up with nothing else",
          paths[file], paths[named], PartText(*first));
      return false;
    }
    if (!SliceCovered(report, slice)) {
      error = fmt::format("{}: its seeds are not those of {}, {} deals from seed {}", paths[file],
                          PartText(report), slice.Deals, SliceSeed(part, slice));
      return false;
    }
    const auto index = static_cast<std::size_t>(part.Index);
    if (index >= fileOfPart.size()) {
      // More parts than files: a part whose index is past them leaves one missing below.
      continue;
    }
    if (fileOfPart[index] != reports.size()) {
      error = fmt::format("{} is {} again, as {} is", paths[file], PartText(report),
                          paths[fileOfPart[index]]);
      return false;
    }
    fileOfPart[index] = file;
  }
  if (std::ssize(reports) != run.Count) {
    const auto missing = std::find(fileOfPart.begin(), fileOfPart.end(), reports.size());
    error = fmt::format("{} of the {} parts are given: part {}/{} is missing", reports.size(),
                        run.Count, missing - fileOfPart.begin(), run.Count);
    return false;
  }
  return true;
}

// Runs in seed order, each run that follows the one before on as many threads joined to it.
std::vector<TSeedRun> JoinedRuns(const std::vector<TSeedRun>& runs) {
  std::vector<TSeedRun> joined;
  for (const TSeedRun& run : runs) {
    if (!joined.empty() && joined.back().Threads == run.Threads &&
        static_cast<std::uint32_t>(joined.back().FirstSeed + joined.back().Deals) ==
            run.FirstSeed) {
      joined.back().Deals += run.Deals;
    } else {
      joined.push_back(run);
    }
  }
  return joined;
}

// The file whose figure `of` is the largest: the one that does not fit beside the others.
template <typename TFigure>
std::size_t LargestFile(const std::vector<TReport>& reports, TFigure of) {
  std::size_t largest = 0;
  for (std::size_t file = 1; file < reports.size(); ++file) {
    if (of(reports[file]) > of(reports[largest])) largest = file;
  }
  return largest;
}

}  // namespace

bool ReadReport(const json& object, TReport& report, std::string& error, const TWonCheck& won) {
  try {
    // The checksum and the checkpoint's mark are the file's, not the report's.
    json body = object;
    if (body.is_object() && body.contains("checksum")) {
      std::string reason;
      if (!fields::SealHolds(body, reason)) throw TNotAReport(reason);
      body.erase("checksum");
    } else if (body.is_object() && body.contains("part")) {
      throw TNotAReport("it has no \"checksum\", which the report of a part ends in");
    }
    if (body.is_object()) body.erase("checkpoint");
    ReadReportObject(body, report, won);
  } catch (const TNotAReport& reason) {
    error = fmt::format("not a velmoria-stats report: {}", reason.what());
    return false;
  }
  return true;
}

bool ReadReportAt(const std::string& path, TReport& report, json& object, std::string& error,
                  const TWonCheck& won) {
  std::string text;
  return ReadReportFile(path, text, error) &&
         ParseReport(replay::QuotedName(path), text, report, object, error, won);
}

bool MergeReportFiles(const std::vector<std::string>& paths, TReport& merged, std::string& error,
                      const TWonCheck& won) {
  std::vector<TReport> reports;
  for (const std::string& path : paths) {
    TReport report;
    json object;
    if (!ReadReportAt(path, report, object, error, won)) return false;
    reports.push_back(std::move(report));
  }
  std::vector<std::string> names;
  names.reserve(paths.size());
  for (const std::string& path : paths) names.push_back(replay::QuotedName(path));
  return PartsOfOneRun(reports, names, error) && MergeReports(reports, names, merged, error);
}

bool MergeReports(const std::vector<TReport>& reports, const std::vector<std::string>& paths,
                  TReport& merged, std::string& error) {
  for (std::size_t file = 1; file < reports.size(); ++file) {
    const TReport& report = reports[file];
    if (report.Greedy.has_value() != reports.front().Greedy.has_value() ||
        report.Solver.has_value() != reports.front().Solver.has_value()) {
      error = fmt::format("{} has {}, {} {}: reports of different players do not add up",
                          paths[file], Players(report), paths.front(), Players(reports.front()));
      return false;
    }
    // A sum over some of the reports only would pass for that of them all.
    if (report.GreedyOnly.has_value() != reports.front().GreedyOnly.has_value()) {
      const std::size_t without = report.GreedyOnly ? 0 : file;
      error = fmt::format(
          "{} does not count the deals the greedy player won and perfect play "
          "lost, {} does: they do not add up",
          paths[without], paths[without == 0 ? file : 0]);
      return false;
    }
  }

  std::vector<TSeedSpan> spans;
  for (std::size_t file = 0; file < reports.size(); ++file) {
    for (const TSeedRun& run : reports[file].Runs) {
      const std::int64_t end = run.FirstSeed + run.Deals;
      spans.push_back({run.FirstSeed, std::min(end, kSeeds), file});
      if (end > kSeeds) spans.push_back({0, end - kSeeds, file});
    }
  }
  std::sort(spans.begin(), spans.end(),
            [](const TSeedSpan& a, const TSeedSpan& b) { return a.First < b.First; });
  for (std::size_t i = 1; i < spans.size(); ++i) {
    if (spans[i].First < spans[i - 1].End) {
      error = fmt::format("{} of {} overlap {} of {}: the reports must cover separate seeds",
                          SpanText(spans[i]), paths[spans[i].File], SpanText(spans[i - 1]),
                          paths[spans[i - 1].File]);
      return false;
    }
  }
  // Separate seeds: the games of all the reports are at most 2^32, and so are their sums.

  merged = TReport();
  for (const TReport& report : reports) {
    merged.Runs.insert(merged.Runs.end(), report.Runs.begin(), report.Runs.end());
  }
  const std::uint32_t origin = SeedOrigin(merged.Runs);
  auto inSeedOrder = [origin](std::uint32_t a, std::uint32_t b) {
    return static_cast<std::uint32_t>(a - origin) < static_cast<std::uint32_t>(b - origin);
  };
  for (std::size_t file = 0; file < reports.size(); ++file) {
    const TReport& report = reports[file];
    for (auto [into, from] :
         {std::pair{&merged.Greedy, &report.Greedy}, std::pair{&merged.Solver, &report.Solver}}) {
      if (!from->has_value()) continue;
      if (!into->has_value()) *into = TPlayerRun();
      TPlayerRun& sum = **into;
      sum.Tally.Add((*from)->Tally, origin);
      sum.Seconds += (*from)->Seconds;
      if (!(sum.Seconds <= kMostSeconds)) {
        const bool greedy = into == &merged.Greedy;
        auto seconds = [greedy](const TReport& r) {
          const std::optional<TPlayerRun>& player = greedy ? r.Greedy : r.Solver;
          return player ? player->Seconds : 0.0;
        };
        const std::size_t largest = LargestFile(reports, seconds);
        error =
            fmt::format("{}: \"seconds\" {:g}, with the other reports', add up to more than {:g} s",
                        paths[largest], seconds(reports[largest]), kMostSeconds);
        return false;
      }
      sum.LinesChecked += (*from)->LinesChecked;
      sum.LinesFailed.insert(sum.LinesFailed.end(), (*from)->LinesFailed.begin(),
                             (*from)->LinesFailed.end());
      std::sort(sum.LinesFailed.begin(), sum.LinesFailed.end(), inSeedOrder);
      if (static_cast<std::int64_t>(sum.LinesFailed.size()) > kMostFailedLines) {
        error = fmt::format("{}: \"lines_failed\" add up to more than a report holds ({})",
                            paths[file], kMostFailedLines);
        return false;
      }
      if (!Added(sum.StatesSearched, (*from)->StatesSearched)) {
        const std::size_t largest = LargestFile(
            reports, [](const TReport& r) { return r.Solver ? r.Solver->StatesSearched : 0; });
        error = fmt::format(
            "{}: \"states_searched\" {}, with the other reports', add up to more than {}",
            paths[largest], reports[largest].Solver->StatesSearched, kMostCount);
        return false;
      }
    }
  }
  for (const TReport& report : reports) {
    if (!report.GreedyOnly) continue;
    if (!merged.GreedyOnly) merged.GreedyOnly.emplace();
    merged.GreedyOnly->Add(*report.GreedyOnly, origin);
  }
  std::sort(merged.Runs.begin(), merged.Runs.end(), [&](const TSeedRun& a, const TSeedRun& b) {
    return inSeedOrder(a.FirstSeed, b.FirstSeed);
  });
  for (const TReport& report : reports) merged.RunsAddedUp += report.RunCount();
  merged.Runs = JoinedRuns(merged.Runs);
  // Pieces of one part (a checkpoint and the run that goes on from it) are still that part;
  // the parts of a run added up are the whole run, of no part.
  const bool onePart = std::all_of(reports.begin(), reports.end(), [&](const TReport& report) {
    const std::optional<TPart>& part = reports.front().Part;
    return report.Part && part && report.Part->Index == part->Index &&
           report.Part->Count == part->Count && report.Part->RangeSeed == part->RangeSeed &&
           report.Part->RangeDeals == part->RangeDeals;
  });
  if (onePart && !reports.empty()) merged.Part = reports.front().Part;
  if (static_cast<std::int64_t>(merged.Runs.size()) > kMostRuns) {
    error = fmt::format(
        "the reports leave {} runs apart, more than a report holds ({}): add up "
        "fewer at a time",
        merged.Runs.size(), kMostRuns);
    return false;
  }
  return true;
}

}  // namespace velmoria::stats
