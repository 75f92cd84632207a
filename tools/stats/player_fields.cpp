#include "tools/stats/player_fields.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <set>
#include <utility>

#include "tools/stats/report_fields.h"
#include "tools/stats/report_format.h"

namespace velmoria::stats {

namespace {

using fields::json;
using fields::ordered_json;
using fields::TField;
using fields::TKind;
using fields::TNotAReport;

constexpr std::int64_t kMostCount = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kNotLaidCounts = kDealtCards + 1;

// --- A player -------------------------------------------------------------------------

// One player's figures, and whether that player is the solver.
struct TPlayerFigures {
  const TPlayerRun& Run;
  bool Solver = false;
};

// A player's fields as they are read, before its tally is made of them.
struct TPlayerReading {
  bool Solver = false;
  std::int64_t Games = 0;
  std::int64_t Wins = 0;
  TCardsNotLaid NotLaid{};
  std::vector<std::uint32_t> FirstWins;
  TPlayerRun Run;
};

std::vector<std::uint32_t> SeedsOf(const json& value) {
  return value.get<std::vector<std::uint32_t>>();
}

ordered_json HistogramRows(const TPlayerTally& tally) {
  ordered_json rows = ordered_json::array();
  for (const THistogramRow& row : tally.Histogram()) {
    rows.push_back({{"from", row.From}, {"to", row.To}, {"games", row.Count}});
  }
  return rows;
}

// The rate written was worked out from the time before it was rounded to the thousandth
// written beside it: it lies between the rates of that time's two ends, to a tenth.
bool RateMatches(const json& read, const TPlayerFigures& figures) {
  if (!read.is_number()) return false;
  const double rate = read.get<double>();
  const auto games = static_cast<double>(figures.Run.Tally.Games());
  const double seconds = Rounded(figures.Run.Seconds, 3);
  const double longest = seconds + 0.0005;
  const double shortest = seconds - 0.0005;
  // A time this short may be 0, for which no rate is given.
  if (rate == 0 && shortest <= 0) return true;
  const double least = games / longest;
  const double most = shortest > 0 ? games / shortest : std::numeric_limits<double>::infinity();
  const double slack = 0.05 * (1 + 1e-9) + 1e-12 * rate;
  return rate >= least - slack && rate <= most + slack;
}

bool Counting(const TPlayerFigures& figures) {
  return figures.Run.Tally.CountsCards();
}

const std::vector<TField<TPlayerFigures, TPlayerReading>>& PlayerFields() {
  using TRow = TField<TPlayerFigures, TPlayerReading>;
  static const std::vector<TRow> table = {
      {.Key = "games",
       .Kind = TKind::Count,
       .Most = kMostCount,
       .Write = [](const TPlayerFigures& f) { return ordered_json(f.Run.Tally.Games()); },
       .Read = [](TPlayerReading& r, const json& v) { r.Games = v.get<std::int64_t>(); }},
      {.Key = "won",
       .Kind = TKind::Count,
       .Most = kMostCount,
       .Write = [](const TPlayerFigures& f) { return ordered_json(f.Run.Tally.Wins()); },
       .Read = [](TPlayerReading& r, const json& v) { r.Wins = v.get<std::int64_t>(); }},
      {.Key = "fraction",
       .Kind = TKind::Derived,
       .Write = [](const TPlayerFigures& f) { return ordered_json(f.Run.Tally.WinFraction()); },
       .Matches =
           [](const json& read, const TPlayerFigures& f) {
             return read.is_number() &&
                    fields::Near(read.get<double>(), f.Run.Tally.WinFraction(), -1);
           }},
      {.Key = "interval95",
       .Kind = TKind::Derived,
       .Write =
           [](const TPlayerFigures& f) {
             const TInterval interval = WilsonInterval(f.Run.Tally.Wins(), f.Run.Tally.Games());
             return ordered_json{interval.Low, interval.High};
           },
       .Matches =
           [](const json& read, const TPlayerFigures& f) {
             const TInterval interval = WilsonInterval(f.Run.Tally.Wins(), f.Run.Tally.Games());
             return read.is_array() && read.size() == 2 && read[0].is_number() &&
                    read[1].is_number() && fields::Near(read[0].get<double>(), interval.Low, -1) &&
                    fields::Near(read[1].get<double>(), interval.High, -1);
           }},
      {.Key = "mean_cards_laid",
       .Kind = TKind::Derived,
       .Held = Counting,
       .Write =
           [](const TPlayerFigures& f) { return ordered_json(Rounded(f.Run.Tally.MeanLaid(), 4)); },
       .Matches =
           [](const json& read, const TPlayerFigures& f) {
             return read.is_number() && fields::Near(read.get<double>(), f.Run.Tally.MeanLaid(), 4);
           }},
      {.Key = "cards_not_laid",
       .Kind = TKind::Derived,
       .Held = Counting,
       .Write = [](const TPlayerFigures& f) { return HistogramRows(f.Run.Tally); },
       .Matches =
           [](const json& read, const TPlayerFigures& f) {
             return read == json::parse(HistogramRows(f.Run.Tally).dump());
           }},
      // Exact, for adding reports up: games by cards not laid, 0 ... 88; a game whose count is
      // not known (a deal the solver cannot win) is in none.
      {.Key = "games_by_cards_not_laid",
       .Kind = TKind::Counts,
       .Most = kNotLaidCounts,
       .Write = [](const TPlayerFigures& f) { return ordered_json(f.Run.Tally.CardsNotLaid()); },
       .Read =
           [](TPlayerReading& r, const json& v) {
             for (std::size_t left = 0; left < r.NotLaid.size(); ++left) {
               r.NotLaid[left] = v[left].get<std::int64_t>();
             }
           }},
      {.Key = "seconds",
       .Kind = TKind::Seconds,
       .Write = [](const TPlayerFigures& f) { return ordered_json(Rounded(f.Run.Seconds, 3)); },
       .Read = [](TPlayerReading& r, const json& v) { r.Run.Seconds = v.get<double>(); }},
      {.Key = "deals_per_second",
       .Kind = TKind::Derived,
       .Write = [](const TPlayerFigures& f) { return ordered_json(Rounded(PerSecond(f.Run), 1)); },
       .Matches = RateMatches},
      {.Key = "first_won_seeds",
       .Kind = TKind::Seeds,
       .Most = TPlayerTally::kShownWins,
       .Write = [](const TPlayerFigures& f) { return ordered_json(f.Run.Tally.FirstWins()); },
       .Read = [](TPlayerReading& r, const json& v) { r.FirstWins = SeedsOf(v); }},
      {.Key = "states_searched",
       .Kind = TKind::Count,
       .Most = kMostCount,
       .Held = [](const TPlayerFigures& f) { return f.Solver; },
       .Write = [](const TPlayerFigures& f) { return ordered_json(f.Run.StatesSearched); },
       .Read = [](TPlayerReading& r,
                  const json& v) { r.Run.StatesSearched = v.get<std::int64_t>(); }},
      {.Key = "lines_checked",
       .Kind = TKind::Count,
       .Most = kMostCount,
       .Write = [](const TPlayerFigures& f) { return ordered_json(f.Run.LinesChecked); },
       .Read = [](TPlayerReading& r,
                  const json& v) { r.Run.LinesChecked = v.get<std::int64_t>(); }},
      {.Key = "lines_failed",
       .Kind = TKind::Seeds,
       .Most = kMostFailedLines,
       .Write = [](const TPlayerFigures& f) { return ordered_json(f.Run.LinesFailed); },
       .Read = [](TPlayerReading& r, const json& v) { r.Run.LinesFailed = SeedsOf(v); }},
  };
  return table;
}

// The seeds of a report's runs, as sorted stretches of 0 ... 2^32 - 1 (a run past the last seed
// goes on from seed 0), so that a seed is looked up in the time of a binary search.
class TSeedSpans {
 public:
  explicit TSeedSpans(const std::vector<TSeedRun>& runs) {
    for (const TSeedRun& run : runs) {
      const std::int64_t end = run.FirstSeed + run.Deals;
      Spans.push_back({run.FirstSeed, std::min(end, kSeeds)});
      if (end > kSeeds) Spans.push_back({0, end - kSeeds});
    }
    std::sort(Spans.begin(), Spans.end());
    // Runs may overlap here (the merge refuses that later): the furthest end so far.
    std::int64_t furthest = 0;
    for (auto& [first, end] : Spans) furthest = end = std::max(end, furthest);
  }
  bool Holds(std::uint32_t seed) const {
    // The last stretch that begins at or before the seed, and the furthest any of those reach.
    const auto after = std::upper_bound(Spans.begin(), Spans.end(),
                                        std::pair<std::int64_t, std::int64_t>{seed, kSeeds});
    return after != Spans.begin() && seed < std::prev(after)->second;
  }

 private:
  // First seed and the furthest end of the stretches up to this one.
  std::vector<std::pair<std::int64_t, std::int64_t>> Spans;
};

// Seeds of the report's own runs, each once.
void CheckSeeds(const std::vector<std::uint32_t>& seeds, const char* key, const TSeedSpans& runs) {
  std::set<std::uint32_t> seen;
  for (const std::uint32_t seed : seeds) {
    if (!runs.Holds(seed)) {
      throw TNotAReport(fmt::format("\"{}\" holds {}, a seed outside its runs", key, seed));
    }
    if (!seen.insert(seed).second) {
      throw TNotAReport(fmt::format("\"{}\" holds {} twice", key, seed));
    }
  }
}

// What holds between a player's counts, checked before the figures worked out from them.
TPlayerFigures MadePlayer(TPlayerReading& r, const std::vector<TSeedRun>& runList,
                          std::int64_t deals) {
  const TSeedSpans runs(runList);
  if (r.Wins > r.Games) {
    throw TNotAReport(fmt::format("\"won\" is not a count of 0 ... {}", r.Games));
  }
  if (r.Games != deals) throw TNotAReport("its games are not its deals");
  std::int64_t counted = 0;
  for (const std::int64_t count : r.NotLaid) {
    // No count is above the games, so that their sum cannot overflow.
    if (count > r.Games) {
      throw TNotAReport("\"games_by_cards_not_laid\" does not match its games and wins");
    }
    counted += count;
  }
  // A game won laid every card. The greedy player counts the cards of every game; the solver
  // those of the games won only.
  if (r.NotLaid[0] != r.Wins || counted != (r.Solver ? r.Wins : r.Games)) {
    throw TNotAReport("\"games_by_cards_not_laid\" does not match its games and wins");
  }
  CheckSeeds(r.FirstWins, "first_won_seeds", runs);
  if (static_cast<std::int64_t>(r.FirstWins.size()) !=
      std::min<std::int64_t>(r.Wins, TPlayerTally::kShownWins)) {
    throw TNotAReport("\"first_won_seeds\" does not match its wins");
  }
  if (r.Run.LinesChecked > r.Wins) {
    throw TNotAReport(fmt::format("\"lines_checked\" is not a count of 0 ... {}", r.Wins));
  }
  // Every win is played through the game.
  if (r.Run.LinesChecked != r.Wins) throw TNotAReport("\"lines_checked\" is not its wins");
  CheckSeeds(r.Run.LinesFailed, "lines_failed", runs);
  if (static_cast<std::int64_t>(r.Run.LinesFailed.size()) > r.Run.LinesChecked) {
    throw TNotAReport(fmt::format("\"lines_failed\" holds {} seeds, more than its {} wins",
                                  r.Run.LinesFailed.size(), r.Run.LinesChecked));
  }
  r.Run.Tally = TPlayerTally(r.Games, r.Wins, r.NotLaid, r.FirstWins);
  return {r.Run, r.Solver};
}

// --- The deals the greedy player won and perfect play did not ----------------------------

// As they are read, before they are checked against the greedy player's wins.
struct TGreedyOnlyReading {
  std::int64_t Deals = 0;
  std::vector<std::uint32_t> FirstSeeds;
};

const std::vector<TField<TGreedyOnlyWins, TGreedyOnlyReading>>& GreedyOnlyFields() {
  static const std::vector<TField<TGreedyOnlyWins, TGreedyOnlyReading>> table = {
      {.Key = "deals",
       .Kind = TKind::Count,
       .Most = kMostCount,
       .Write = [](const TGreedyOnlyWins& wins) { return ordered_json(wins.Deals()); },
       .Read = [](TGreedyOnlyReading& r, const json& v) { r.Deals = v.get<std::int64_t>(); }},
      {.Key = "first_seeds",
       .Kind = TKind::Seeds,
       .Most = TGreedyOnlyWins::kShownSeeds,
       .Write = [](const TGreedyOnlyWins& wins) { return ordered_json(wins.FirstSeeds()); },
       .Read = [](TGreedyOnlyReading& r, const json& v) { r.FirstSeeds = SeedsOf(v); }},
  };
  return table;
}

}  // namespace

ordered_json PlayerObject(const TPlayerRun& run, bool solver) {
  return fields::Written(PlayerFields(), TPlayerFigures{run, solver});
}

TPlayerRun ReadPlayerObject(const json& object, const std::vector<TSeedRun>& runs,
                            std::int64_t deals, bool solver) {
  TPlayerReading reading;
  reading.Solver = solver;
  fields::ReadRows(PlayerFields(), object, reading,
                   [&](TPlayerReading& r) { return MadePlayer(r, runs, deals); });
  return reading.Run;
}

ordered_json GreedyOnlyObject(const TGreedyOnlyWins& wins) {
  return fields::Written(GreedyOnlyFields(), wins);
}

TGreedyOnlyWins ReadGreedyOnlyObject(const json& object, const TReport& report) {
  TGreedyOnlyReading reading;
  // Nothing in its rows is worked out or there only sometimes; what holds between them and
  // the greedy player's wins is checked below.
  fields::ReadRows(GreedyOnlyFields(), object, reading,
                   [](const TGreedyOnlyReading&) -> const TGreedyOnlyWins& {
                     static const TGreedyOnlyWins none;
                     return none;
                   });
  if (reading.Deals > report.Greedy->Tally.Wins()) {
    throw TNotAReport(
        fmt::format("\"deals\" is not a count of 0 ... {}", report.Greedy->Tally.Wins()));
  }
  CheckSeeds(reading.FirstSeeds, "first_seeds", TSeedSpans(report.Runs));
  if (std::ssize(reading.FirstSeeds) !=
      std::min<std::int64_t>(reading.Deals, TGreedyOnlyWins::kShownSeeds)) {
    throw TNotAReport("\"greedy_won_solver_lost\" does not list its first seeds");
  }
  return TGreedyOnlyWins(reading.Deals, std::move(reading.FirstSeeds));
}

}  // namespace velmoria::stats
