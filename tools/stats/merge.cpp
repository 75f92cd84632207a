/*
 * Reads the JSON reports of velmoria-stats back into TReport, checks their figures against each
 * other, and adds several reports into one. A file goes from ReadReportAt through ParseReport to
 * ReadReport, whose helpers throw TNotAReport; the two parsing functions catch it and turn it into
 * false and an error text. MergeReports builds on what ReadReport has checked, such as runs of 1
 * ... 2^32 deals and at least one player. Seeds are treated as a circle on which 0 follows 2^32 -
 * 1, and merged lists are ordered by their distance from the one origin that SeedOrigin picks.
 */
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
#include "tools/stats/report_file.h"

namespace velmoria::stats {

namespace {

using nlohmann::json;

constexpr std::int64_t kMostCount = std::numeric_limits<std::int64_t>::max();
// Every seed there is, 0 ... 2^32 - 1: no report covers more deals.
constexpr std::int64_t kSeeds = std::int64_t{1} << 32;
// Far more than any run takes, and small enough that every figure written from it, down to
// the thousandth of a second, is a finite number that reads back.
constexpr double kMostSeconds = 1e15;

// What makes a JSON value no report, thrown by the readers below.
class TNotAReport : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws for a value that is no object too, so callers can pass any element of a list. The
// reference points into `object`, which must outlive it.
const json& Field(const json& object, const char* key) {
  if (!object.is_object() || !object.contains(key)) {
    throw TNotAReport(fmt::format("it has no \"{}\"", key));
  }
  return object[key];
}

// Both ends of the range are allowed. A number written as 3.0 is floating to the parser and is
// refused.
std::int64_t Count(const json& object, const char* key, std::int64_t least, std::int64_t most) {
  const json& value = Field(object, key);
  // A count above 2^63 - 1 is held unsigned, and is too large whatever `most` is.
  if (!value.is_number_integer() ||
      (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(kMostCount)) ||
      value.get<std::int64_t>() < least || value.get<std::int64_t>() > most) {
    throw TNotAReport(fmt::format("\"{}\" is not a count of {} ... {}", key, least, most));
  }
  return value.get<std::int64_t>();
}

// Takes the value itself, since the elements of a list have no key; `key` serves the message only.
// A number above 2^63 - 1 turns negative when read as signed, so the test against 0 refuses it.
std::uint32_t Seed(const json& value, const char* key) {
  if (!value.is_number_integer() || value.get<std::int64_t>() < 0 ||
      value.get<std::int64_t>() > std::numeric_limits<std::uint32_t>::max()) {
    throw TNotAReport(fmt::format("\"{}\" holds something other than a seed", key));
  }
  return value.get<std::uint32_t>();
}

// The unsigned difference is the distance from the run's first seed around the circle, so a run
// that wraps needs no case of its own. For a run of 10 deals from 4294967290, seed 3 is at
// distance 9 and inside, seed 4 at distance 10 and outside.
bool InRuns(const std::vector<TSeedRun>& runs, std::uint32_t seed) {
  return std::any_of(runs.begin(), runs.end(), [seed](const TSeedRun& run) {
    return static_cast<std::uint32_t>(seed - run.FirstSeed) < run.Deals;
  });
}

// Seeds of the report's own runs, each once.
std::vector<std::uint32_t> Seeds(const json& object, const char* key,
                                 const std::vector<TSeedRun>& runs) {
  const json& list = Field(object, key);
  if (!list.is_array()) throw TNotAReport(fmt::format("\"{}\" is not a list of seeds", key));
  std::vector<std::uint32_t> seeds;
  // Serves only to find repeats; the result keeps the order of the list.
  std::set<std::uint32_t> seen;
  for (const json& value : list) {
    const std::uint32_t seed = Seed(value, key);
    if (!InRuns(runs, seed)) {
      throw TNotAReport(fmt::format("\"{}\" holds {}, a seed outside its runs", key, seed));
    }
    if (!seen.insert(seed).second) {
      throw TNotAReport(fmt::format("\"{}\" holds {} twice", key, seed));
    }
    seeds.push_back(seed);
  }
  return seeds;
}

double Seconds(const json& object) {
  const json& value = Field(object, "seconds");
  // The range test is negated so that a NaN, for which both comparisons are false, is refused as
  // well.
  if (!value.is_number() || !(value.get<double>() >= 0 && value.get<double>() <= kMostSeconds)) {
    throw TNotAReport(fmt::format("\"seconds\" is not a time of 0 ... {:g} s", kMostSeconds));
  }
  return value.get<double>();
}

// `deals` is the sum of the report's runs, and `runs` must be complete already, since the seed
// lists are checked against them. `solver` picks the rule for the table of cards: with 10 games
// and 4 wins, row 0 is 4 for both players, but the rows add up to 10 for the greedy player and to
// 4 for the solver.
TPlayerRun ReadPlayer(const json& object, const std::vector<TSeedRun>& runs, std::int64_t deals,
                      bool solver) {
  const std::int64_t games = Count(object, "games", 0, kMostCount);
  const std::int64_t wins = Count(object, "won", 0, games);
  // ReadReport keeps `deals` to at most 2^32, so this bounds the games too, and 89 rows of at most
  // that many add up to less than 2^39.
  if (games != deals) throw TNotAReport("its games are not its deals");
  const json& rows = Field(object, "games_by_cards_not_laid");
  TCardsNotLaid notLaid{};
  if (!rows.is_array() || rows.size() != notLaid.size()) {
    throw TNotAReport("\"games_by_cards_not_laid\" is not 89 counts");
  }
  std::int64_t counted = 0;
  for (std::size_t left = 0; left < notLaid.size(); ++left) {
    // A count above 2^63 - 1 reads as negative here and is refused along with the real negatives.
    if (!rows[left].is_number_integer() || rows[left].get<std::int64_t>() < 0) {
      throw TNotAReport("\"games_by_cards_not_laid\" is not 89 counts");
    }
    // No count is above the games, so that their sum cannot overflow.
    if (rows[left].get<std::int64_t>() > games) {
      throw TNotAReport("\"games_by_cards_not_laid\" does not match its games and wins");
    }
    notLaid[left] = rows[left].get<std::int64_t>();
    counted += notLaid[left];
  }
  // A game won laid every card. The greedy player counts the cards of every game; the solver
  // those of the games won only.
  if (notLaid[0] != wins || counted != (solver ? wins : games)) {
    throw TNotAReport("\"games_by_cards_not_laid\" does not match its games and wins");
  }
  std::vector<std::uint32_t> firstWins = Seeds(object, "first_won_seeds", runs);
  // The list must have exactly the length its wins call for: all of them up to kShownWins, and
  // kShownWins seeds beyond that.
  if (static_cast<std::int64_t>(firstWins.size()) !=
      std::min<std::int64_t>(wins, TPlayerTally::kShownWins)) {
    throw TNotAReport("\"first_won_seeds\" does not match its wins");
  }
  TPlayerRun run;
  run.Tally = TPlayerTally(games, wins, notLaid, std::move(firstWins));
  run.Seconds = Seconds(object);
  run.LinesChecked = Count(object, "lines_checked", 0, wins);
  // Every win is played through the game.
  if (run.LinesChecked != wins) throw TNotAReport("\"lines_checked\" is not its wins");
  run.LinesFailed = Seeds(object, "lines_failed", runs);
  if (static_cast<std::int64_t>(run.LinesFailed.size()) > run.LinesChecked) {
    throw TNotAReport(fmt::format("\"lines_failed\" holds {} seeds, more than its {} wins",
                                  run.LinesFailed.size(), run.LinesChecked));
  }
  // Required of the solver only; for the greedy player the field is not looked at, and the sum
  // keeps its initial value.
  if (solver) run.StatesSearched = Count(object, "states_searched", 0, kMostCount);
  return run;
}

// The deals one player won and the other did not: among the greedy player's wins, and its
// first seeds among them.
TGreedyOnlyWins ReadGreedyOnly(const json& object, const TReport& report) {
  // Needs the greedy player and the runs already in `report`; ReadReport calls this after it has
  // read both players.
  const std::int64_t deals = Count(object, "deals", 0, report.Greedy->Tally.Wins());
  std::vector<std::uint32_t> seeds = Seeds(object, "first_seeds", report.Runs);
  if (static_cast<std::int64_t>(seeds.size()) !=
      std::min<std::int64_t>(deals, TGreedyOnlyWins::kShownSeeds)) {
    throw TNotAReport("\"greedy_won_solver_lost\" does not list its first seeds");
  }
  return TGreedyOnlyWins(deals, std::move(seeds));
}

// Counts on at least one player being there, which ReadReport has checked.
std::string Players(const TReport& report) {
  if (report.Greedy && report.Solver) return "both players";
  return report.Greedy ? "the greedy player only" : "the solver only";
}

// A run's seeds as at most two ranges of 0 ... 2^32 - 1: one that goes past the last seed
// goes on from seed 0.
struct TSeedSpan {
  std::int64_t First = 0;
  // One past the last seed. It is 2^32 for a span that reaches the last seed, which 32 bits could
  // not hold.
  std::int64_t End = 0;
  // Index into the reports and their names, kept so that a message can name the file after the
  // spans are sorted.
  std::size_t File = 0;
};

std::string SpanText(const TSeedSpan& span) {
  // Shows the last seed itself: First 5 and End 8 give "seeds 5 ... 7".
  return fmt::format("seeds {} ... {}", span.First, span.End - 1);
}

// Refuses a key given twice in one object, which the parser would take the last of.
class TKeyCheck {
 public:
  // Called by the parser at each step; returning true keeps the value. Each open object has its
  // own set, so "deals" may stand in the report and again in a run, but not twice in one of them.
  bool operator()(int /*depth*/, json::parse_event_t event, json& parsed) {
    if (event == json::parse_event_t::object_start) Keys.emplace_back();
    if (event == json::parse_event_t::object_end) Keys.pop_back();
    if (event == json::parse_event_t::key &&
        !Keys.back().insert(parsed.get<std::string>()).second) {
      throw TNotAReport(fmt::format("\"{}\" is given twice", parsed.get<std::string>()));
    }
    return true;
  }

 private:
  // The keys met so far in each object still open, the innermost last.
  std::vector<std::set<std::string>> Keys;
};

// The report in `text`, which holds nothing after it but white space.
bool ParseReport(const std::string& path, const std::string& text, TReport& report, json& object,
                 std::string& error) {
  try {
    // The parser takes a NUL byte for the end of the text.
    if (const std::size_t nul = text.find('\0'); nul != std::string::npos) {
      throw TNotAReport(fmt::format("a NUL byte at byte {}", nul));
    }
    // With exceptions turned off, bad syntax gives a discarded value, tested below, while
    // TNotAReport thrown by the key check still gets out to the handler.
    object = json::parse(text, TKeyCheck(), false);
  } catch (const TNotAReport& reason) {
    error = fmt::format("{}: not a velmoria-stats report: {}", path, reason.what());
    return false;
  }
  if (object.is_discarded()) {
    error = fmt::format("{}: not JSON, or more than one JSON value", path);
    return false;
  }
  if (!ReadReport(object, report, error)) {
    error = fmt::format("{}: {}", path, error);
    return false;
  }
  return true;
}

// Where the merged run's seeds begin: after the widest gap between the runs on the circle of
// seeds, so that runs that wrap past the last seed keep the order a single run has.
std::uint32_t SeedOrigin(std::vector<TSeedRun> runs) {
  // Sorts its own copy, so the caller's runs keep their order. There must be at least one.
  std::sort(runs.begin(), runs.end(),
            [](const TSeedRun& a, const TSeedRun& b) { return a.FirstSeed < b.FirstSeed; });
  std::size_t after = 0;
  // Below any gap, so that the first run is taken even when the runs fill the whole circle and
  // every gap is 0.
  std::int64_t widest = -1;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    // The run before the first is the last one, and a single run comes before itself. With 10
    // deals from 0 and 6 from 4294967290, the gap before seed 0 is 0 and the gap before 4294967290
    // is 4294967280, so the order begins at 4294967290.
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
  // On overflow `sum` is left with the wrapped value, so a caller has to give up the total.
  return !__builtin_add_overflow(sum, more, &sum);
}

}  // namespace

// The runs are read first, because the players' games and seeds are checked against them. When
// this returns false, `report` may be partly filled and must not be used.
bool ReadReport(const json& object, TReport& report, std::string& error) {
  try {
    // The key is looked for before it is read, because operator[] on a constant object requires
    // the key to exist.
    if (!object.is_object() || !object.contains("program") ||
        object["program"] != "velmoria-stats") {
      throw TNotAReport("it does not come from velmoria-stats --json");
    }
    // 1.0 compares equal to 1, but no report of this program writes it.
    if (!object.contains("format") || !object["format"].is_number_integer() ||
        object["format"] != 1) {
      throw TNotAReport("its format is not 1, this program's");
    }
    report = TReport();
    const json& runs = Field(object, "runs");
    if (!runs.is_array() || runs.empty()) throw TNotAReport("\"runs\" is not a list of runs");
    std::int64_t deals = 0;
    for (const json& run : runs) {
      const std::uint32_t first = Seed(Field(run, "first_seed"), "first_seed");
      const std::int64_t runDeals = Count(run, "deals", 0, kSeeds);
      // Count lets 0 through so that an empty run gets a message of its own.
      if (runDeals == 0) throw TNotAReport("a run of no deals");
      const auto threads = static_cast<int>(Count(run, "threads", 1, 1 << 20));
      deals += runDeals;
      // Tested after every run: the sum so far and the next run are each at most 2^32, so the
      // addition stays within 2^33.
      if (deals > kSeeds) throw TNotAReport("its runs hold more deals than there are seeds");
      report.Runs.push_back({first, runDeals, threads});
    }
    if (Count(object, "deals", 0, kMostCount) != deals) {
      throw TNotAReport("\"deals\" is not the sum of its runs");
    }
    if (object.contains("greedy"))
      report.Greedy = ReadPlayer(object["greedy"], report.Runs, deals, false);
    if (object.contains("solver"))
      report.Solver = ReadPlayer(object["solver"], report.Runs, deals, true);
    if (!report.Greedy && !report.Solver) throw TNotAReport("it has neither player");
    // The comparison of the players must be there when both played and must be absent otherwise.
    if (report.Greedy && report.Solver) {
      report.GreedyOnly = ReadGreedyOnly(Field(object, "greedy_won_solver_lost"), report);
    } else if (object.contains("greedy_won_solver_lost")) {
      throw TNotAReport("\"greedy_won_solver_lost\" without both players");
    }
  } catch (const TNotAReport& reason) {
    error = fmt::format("not a velmoria-stats report: {}", reason.what());
    return false;
  }
  return true;
}

// The file is opened by its plain path, while messages use the quoted name. `object` hands the
// caller the parsed JSON beside the report.
bool ReadReportAt(const std::string& path, TReport& report, json& object, std::string& error) {
  std::string text;
  return ReadReportFile(path, text, error) &&
         ParseReport(replay::QuotedName(path), text, report, object, error);
}

// Reads every file before adding anything, so one bad report ends the merge with `merged`
// untouched.
bool MergeReportFiles(const std::vector<std::string>& paths, TReport& merged, std::string& error) {
  std::vector<TReport> reports;
  for (const std::string& path : paths) {
    TReport report;
    json object;
    if (!ReadReportAt(path, report, object, error)) return false;
    reports.push_back(std::move(report));
  }
  // Names stand at the same index as their reports, which is how MergeReports finds them for its
  // messages.
  std::vector<std::string> names;
  for (const std::string& path : paths) names.push_back(replay::QuotedName(path));
  return MergeReports(reports, names, merged, error);
}

// Needs at least one report, each with the runs and players ReadReport demands, and `paths` of the
// same length, used only in messages. A refusal over players or seeds leaves `merged` as it was;
// one over a sum that grows too large leaves it half built.
bool MergeReports(const std::vector<TReport>& reports, const std::vector<std::string>& paths,
                  TReport& merged, std::string& error) {
  // Comparing each report with the first is enough to make them all alike.
  for (std::size_t file = 1; file < reports.size(); ++file) {
    const TReport& report = reports[file];
    if (report.Greedy.has_value() != reports.front().Greedy.has_value() ||
        report.Solver.has_value() != reports.front().Solver.has_value()) {
      error = fmt::format("{} has {}, {} {}: reports of different players do not add up",
                          paths[file], Players(report), paths.front(), Players(reports.front()));
      return false;
    }
  }

  std::vector<TSeedSpan> spans;
  for (std::size_t file = 0; file < reports.size(); ++file) {
    for (const TSeedRun& run : reports[file].Runs) {
      // Added in 64 bits, so it can pass 2^32 instead of wrapping. A run of 10 deals from
      // 4294967290 ends at 4294967300 and becomes 4294967290 ... 4294967295 and 0 ... 3.
      const std::int64_t end = run.FirstSeed + run.Deals;
      spans.push_back({run.FirstSeed, std::min(end, kSeeds), file});
      if (end > kSeeds) spans.push_back({0, end - kSeeds, file});
    }
  }
  std::sort(spans.begin(), spans.end(),
            [](const TSeedSpan& a, const TSeedSpan& b) { return a.First < b.First; });
  // Once sorted by first seed, any overlap shows up between two neighbours. Spans may touch, as 0
  // ... 9 and 10 ... 19 do, and two runs of the same report are held to the rule as well.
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
  // Found from all the runs before any tally is added, since each addition and sort below must use
  // the same origin.
  const std::uint32_t origin = SeedOrigin(merged.Runs);
  // Orders by distance from the origin: from 4294967290, seed 4294967295 is at 5 and seed 2 at 8,
  // so seed 2 comes later though its number is smaller.
  auto inSeedOrder = [origin](std::uint32_t a, std::uint32_t b) {
    return static_cast<std::uint32_t>(a - origin) < static_cast<std::uint32_t>(b - origin);
  };
  for (std::size_t file = 0; file < reports.size(); ++file) {
    const TReport& report = reports[file];
    for (auto [into, from] :
         {std::pair{&merged.Greedy, &report.Greedy}, std::pair{&merged.Solver, &report.Solver}}) {
      if (!from->has_value()) continue;
      // The first report with this player starts the sum from an empty run.
      if (!into->has_value()) *into = TPlayerRun();
      TPlayerRun& sum = **into;
      sum.Tally.Add((*from)->Tally, origin);
      sum.Seconds += (*from)->Seconds;
      // Tested after each report, so the message names the file that took the sum past the limit.
      if (!(sum.Seconds <= kMostSeconds)) {
        error =
            fmt::format("{}: \"seconds\" add up to more than {:g} s", paths[file], kMostSeconds);
        return false;
      }
      sum.LinesChecked += (*from)->LinesChecked;
      sum.LinesFailed.insert(sum.LinesFailed.end(), (*from)->LinesFailed.begin(),
                             (*from)->LinesFailed.end());
      std::sort(sum.LinesFailed.begin(), sum.LinesFailed.end(), inSeedOrder);
      // The number of seeds sets no bound on the states searched, so this sum, unlike the counts
      // of games, needs a test for overflow.
      if (!Added(sum.StatesSearched, (*from)->StatesSearched)) {
        error =
            fmt::format("{}: \"states_searched\" add up to more than {}", paths[file], kMostCount);
        return false;
      }
    }
  }
  for (const TReport& report : reports) {
    // Present only where both players were read, and the check at the start has made the reports
    // agree on that.
    if (!report.GreedyOnly) continue;
    if (!merged.GreedyOnly) merged.GreedyOnly.emplace();
    merged.GreedyOnly->Add(*report.GreedyOnly, origin);
  }
  // Runs are put in order but not joined, even where they touch, so each keeps its own thread
  // count. Their seeds are separate, so no two begin at the same seed and the order does not
  // depend on that of the files.
  std::sort(merged.Runs.begin(), merged.Runs.end(), [&](const TSeedRun& a, const TSeedRun& b) {
    return inSeedOrder(a.FirstSeed, b.FirstSeed);
  });
  return true;
}

}  // namespace velmoria::stats
