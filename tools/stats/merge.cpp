#include "tools/stats/merge.h"

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace velmoria::stats {

namespace {

using nlohmann::json;

// What makes a JSON value no report, thrown by the readers below.
class TNotAReport : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

const json& Field(const json& object, const char* key) {
  if (!object.is_object() || !object.contains(key)) {
    throw TNotAReport(fmt::format("it has no \"{}\"", key));
  }
  return object[key];
}

std::int64_t Count(const json& object, const char* key, std::int64_t most) {
  const json& value = Field(object, key);
  if (!value.is_number_integer() || value.get<std::int64_t>() < 0 ||
      value.get<std::int64_t>() > most) {
    throw TNotAReport(fmt::format("\"{}\" is not a count of 0 ... {}", key, most));
  }
  return value.get<std::int64_t>();
}

std::uint32_t Seed(const json& value, const char* key) {
  if (!value.is_number_integer() || value.get<std::int64_t>() < 0 ||
      value.get<std::int64_t>() > std::numeric_limits<std::uint32_t>::max()) {
    throw TNotAReport(fmt::format("\"{}\" holds something other than a seed", key));
  }
  return value.get<std::uint32_t>();
}

std::vector<std::uint32_t> Seeds(const json& object, const char* key) {
  const json& list = Field(object, key);
  if (!list.is_array()) throw TNotAReport(fmt::format("\"{}\" is not a list of seeds", key));
  std::vector<std::uint32_t> seeds;
  for (const json& value : list) seeds.push_back(Seed(value, key));
  return seeds;
}

TPlayerRun ReadPlayer(const json& object, std::int64_t deals, bool solver) {
  constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
  const std::int64_t games = Count(object, "games", kMost);
  const std::int64_t wins = Count(object, "won", games);
  if (games != deals) throw TNotAReport("its games are not its deals");
  const json& rows = Field(object, "games_by_cards_not_laid");
  TCardsNotLaid notLaid{};
  if (!rows.is_array() || rows.size() != notLaid.size()) {
    throw TNotAReport("\"games_by_cards_not_laid\" is not 89 counts");
  }
  std::int64_t counted = 0;
  for (std::size_t left = 0; left < notLaid.size(); ++left) {
    if (!rows[left].is_number_integer() || rows[left].get<std::int64_t>() < 0) {
      throw TNotAReport("\"games_by_cards_not_laid\" is not 89 counts");
    }
    notLaid[left] = rows[left].get<std::int64_t>();
    counted += notLaid[left];
  }
  // A game won laid every card.
  if (notLaid[0] != wins || counted > games) {
    throw TNotAReport("\"games_by_cards_not_laid\" does not match its games and wins");
  }
  std::vector<std::uint32_t> firstWins = Seeds(object, "first_won_seeds");
  if (static_cast<std::int64_t>(firstWins.size()) !=
      std::min<std::int64_t>(wins, TPlayerTally::kShownWins)) {
    throw TNotAReport("\"first_won_seeds\" does not match its wins");
  }
  TPlayerRun run;
  run.Tally = TPlayerTally(games, wins, notLaid, std::move(firstWins));
  const json& seconds = Field(object, "seconds");
  if (!seconds.is_number() || seconds.get<double>() < 0) {
    throw TNotAReport("\"seconds\" is not a time");
  }
  run.Seconds = seconds.get<double>();
  run.LinesChecked = Count(object, "lines_checked", wins);
  run.LinesFailed = Seeds(object, "lines_failed");
  if (solver) run.StatesSearched = Count(object, "states_searched", kMost);
  return run;
}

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

}  // namespace

bool ReadReport(const json& object, TReport& report, std::string& error) {
  try {
    if (!object.is_object() || !object.contains("program") ||
        object["program"] != "velmoria-stats") {
      throw TNotAReport("it does not come from velmoria-stats --json");
    }
    if (!object.contains("format") || object["format"] != 1) {
      throw TNotAReport("its format is not 1, this program's");
    }
    report = TReport();
    const json& runs = Field(object, "runs");
    if (!runs.is_array() || runs.empty()) throw TNotAReport("\"runs\" is not a list of runs");
    for (const json& run : runs) {
      const std::uint32_t first = Seed(Field(run, "first_seed"), "first_seed");
      const std::int64_t deals = Count(run, "deals", std::int64_t{1} << 32);
      const auto threads = static_cast<int>(Count(run, "threads", 1 << 20));
      if (deals == 0) throw TNotAReport("a run of no deals");
      report.Runs.push_back({first, deals, threads});
    }
    if (Count(object, "deals", std::numeric_limits<std::int64_t>::max()) != report.Deals()) {
      throw TNotAReport("\"deals\" is not the sum of its runs");
    }
    if (object.contains("greedy"))
      report.Greedy = ReadPlayer(object["greedy"], report.Deals(), false);
    if (object.contains("solver"))
      report.Solver = ReadPlayer(object["solver"], report.Deals(), true);
    if (!report.Greedy && !report.Solver) throw TNotAReport("it has neither player");
  } catch (const TNotAReport& reason) {
    error = fmt::format("not a velmoria-stats report: {}", reason.what());
    return false;
  }
  return true;
}

bool MergeReportFiles(const std::vector<std::string>& paths, TReport& merged, std::string& error) {
  std::vector<TReport> reports;
  for (const std::string& path : paths) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
      error = fmt::format("cannot read {}: {}", path, std::strerror(errno));
      return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (file.bad()) {
      error = fmt::format("cannot read {}: {}", path, std::strerror(errno));
      return false;
    }
    const json object = json::parse(text.str(), nullptr, false);
    if (object.is_discarded()) {
      error = fmt::format("{}: not JSON", path);
      return false;
    }
    TReport report;
    if (!ReadReport(object, report, error)) {
      error = fmt::format("{}: {}", path, error);
      return false;
    }
    if (!reports.empty() && (report.Greedy.has_value() != reports.front().Greedy.has_value() ||
                             report.Solver.has_value() != reports.front().Solver.has_value())) {
      error = fmt::format("{} has {}, {} {}: reports of different players do not add up", path,
                          Players(report), paths.front(), Players(reports.front()));
      return false;
    }
    reports.push_back(std::move(report));
  }

  constexpr std::int64_t kSeeds = std::int64_t{1} << 32;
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

  merged = TReport();
  for (const TReport& report : reports) {
    merged.Runs.insert(merged.Runs.end(), report.Runs.begin(), report.Runs.end());
    for (auto [into, from] :
         {std::pair{&merged.Greedy, &report.Greedy}, std::pair{&merged.Solver, &report.Solver}}) {
      if (!from->has_value()) continue;
      if (!into->has_value()) *into = TPlayerRun();
      TPlayerRun& sum = **into;
      sum.Tally.Add((*from)->Tally);
      sum.Seconds += (*from)->Seconds;
      sum.LinesChecked += (*from)->LinesChecked;
      sum.LinesFailed.insert(sum.LinesFailed.end(), (*from)->LinesFailed.begin(),
                             (*from)->LinesFailed.end());
      std::sort(sum.LinesFailed.begin(), sum.LinesFailed.end());
      sum.StatesSearched += (*from)->StatesSearched;
    }
  }
  std::sort(merged.Runs.begin(), merged.Runs.end(),
            [](const TSeedRun& a, const TSeedRun& b) { return a.FirstSeed < b.FirstSeed; });
  return true;
}

}  // namespace velmoria::stats
