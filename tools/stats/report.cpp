/*
 * Turns the figures of a run, or of several added up, into text for a terminal and into JSON
 * objects that keep their keys in the order written. ReportText and ReportJson walk the same
 * TReport: the runs, an interruption if there was one, each player present, then the deals that
 * only the greedy player won. The report's optional members decide which sections appear. Rates,
 * fractions and intervals are worked out from each player's tally on the way, and nothing is kept
 * between calls. DealJson and SolveJson stand apart from the report and describe a single deal.
 */
#include "tools/stats/report.h"

#include <fmt/format.h>

#include <cmath>
#include <string_view>

namespace velmoria::stats {

namespace {

using nlohmann::ordered_json;

constexpr int kBarWidth = 50;
// Marks a JSON object as a velmoria-stats report of this layout.
constexpr std::string_view kProgram = "velmoria-stats";
constexpr int kReportFormat = 1;

// 0 for a time too short to tell a rate by, so that the JSON never holds an infinity.
double PerSecond(const TPlayerRun& run) {
  const double rate = run.Seconds > 0 ? static_cast<double>(run.Tally.Games()) / run.Seconds : 0;
  // A positive time can still be so small that the division overflows to infinity, which the test
  // against 0 does not catch.
  return std::isfinite(rate) ? rate : 0;
}

// To `digits` decimals, so that the JSON shows no more digits than the figure has; a figure
// too large for that has no decimals to lose.
double Rounded(double value, int digits) {
  // Rounded(2.34567, 3) scales to 2345.67, rounds to 2346 and gives 2.346.
  const double scale = std::pow(10.0, digits);
  const double scaled = value * scale;
  return std::isfinite(scaled) ? std::round(scaled) / scale : value;
}

std::string SeedList(const std::vector<std::uint32_t>& seeds) {
  return seeds.empty() ? "none" : fmt::format("{}", fmt::join(seeds, ", "));
}

// Seeds count modulo 2^32, so a run may end below its first seed: 10 deals from 4294967290 end at
// 4294967290 + 9 - 2^32 = 3. The run must hold at least one deal.
std::uint32_t LastSeed(const TSeedRun& run) {
  return run.FirstSeed + static_cast<std::uint32_t>(run.Deals - 1);
}

// The seed ranges, runs that follow each other shown as one.
std::string SeedRanges(const std::vector<TSeedRun>& runs) {
  std::vector<std::string> ranges;
  // 100 deals from seed 1 and 50 from seed 101 join, since 1 + 100 = 101, and show as "1 ... 150".
  // Only neighbours in the list are compared, so the runs must come in order of their first seed.
  for (std::size_t i = 0; i < runs.size();) {
    std::size_t j = i;
    // Past the last seed a run goes on from seed 0.
    while (j + 1 < runs.size() &&
           runs[j + 1].FirstSeed == static_cast<std::uint32_t>(runs[j].FirstSeed + runs[j].Deals)) {
      ++j;
    }
    ranges.push_back(fmt::format("{} ... {}", runs[i].FirstSeed, LastSeed(runs[j])));
    // j is never below i, so the loop moves on by at least one run each time.
    i = j + 1;
  }
  return fmt::format("{}", fmt::join(ranges, ", "));
}

std::string PlayerText(std::string_view title, const TPlayerRun& run, bool merged) {
  const TPlayerTally& tally = run.Tally;
  // The interval's ends are fractions of 1, like WinFraction, hence the factor of 100 where they
  // are printed as percentages.
  const TInterval interval = WilsonInterval(tally.Wins(), tally.Games());
  std::string text = fmt::format("{}: {:.2f} s{}, {:.0f} deals/s\n", title, run.Seconds,
                                 merged ? " added up over the runs" : "", PerSecond(run));
  text += fmt::format("  won: {} of {} = {:.3f}% (95% interval {:.3f}% ... {:.3f}%)\n",
                      tally.Wins(), tally.Games(), 100 * tally.WinFraction(), 100 * interval.Low,
                      100 * interval.High);
  // The mean and the histogram stand only for a tally that counts cards; without this test a tally
  // of wins alone would show card figures it does not have.
  if (tally.CountsCards()) {
    text += fmt::format("  cards laid on the rows: {:.2f} of {} on average\n", tally.MeanLaid(),
                        kDealtCards);
    text += "  games by cards not laid at the end:\n";
    text += HistogramText(tally.Histogram(), kBarWidth);
  }
  text +=
      // Added-up runs list theirs in the order of one run over all their seeds.
      fmt::format("  first won seeds: {}\n", SeedList(tally.FirstWins()));
  return text;
}

// LinesFailed holds the seeds themselves, so its size is the number of failures and its contents
// are the list shown after it.
std::string ChecksText(std::string_view what, const TPlayerRun& run) {
  std::string text = fmt::format("  {} played through the game: {}, ", what, run.LinesChecked);
  if (run.LinesFailed.empty()) return text + "every one won\n";
  return text + fmt::format("{} did not win: seeds {}\n", run.LinesFailed.size(),
                            SeedList(run.LinesFailed));
}

ordered_json PlayerJson(const TPlayerRun& run, bool solver) {
  const TPlayerTally& tally = run.Tally;
  const TInterval interval = WilsonInterval(tally.Wins(), tally.Games());
  ordered_json json;
  json["games"] = tally.Games();
  json["won"] = tally.Wins();
  // The fraction and the interval go out as whole doubles, while the mean, the time and the rate
  // below are rounded.
  json["fraction"] = tally.WinFraction();
  json["interval95"] = {interval.Low, interval.High};
  if (tally.CountsCards()) {
    json["mean_cards_laid"] = Rounded(tally.MeanLaid(), 4);
    ordered_json rows = ordered_json::array();
    for (const THistogramRow& row : tally.Histogram()) {
      // The library makes an object of a braced list whose elements are all pairs starting with a
      // string; the two bare numbers of "interval95" become an array instead.
      rows.push_back({{"from", row.From}, {"to", row.To}, {"games", row.Count}});
    }
    json["cards_not_laid"] = rows;
  }
  // Exact, for adding reports up: games by cards not laid, 0 ... 88; a game whose count is
  // not known (a deal the solver cannot win) is in none.
  json["games_by_cards_not_laid"] = tally.CardsNotLaid();
  json["seconds"] = Rounded(run.Seconds, 3);
  // The rate comes from the unrounded seconds, not from the figure written above: 1000 games in 3
  // s give 333.3.
  json["deals_per_second"] = Rounded(PerSecond(run), 1);
  json["first_won_seeds"] = tally.FirstWins();
  // TPlayerRun has this count for both players, so the caller's flag, not the value, decides
  // whether it is written.
  if (solver) json["states_searched"] = run.StatesSearched;
  json["lines_checked"] = run.LinesChecked;
  json["lines_failed"] = run.LinesFailed;
  return json;
}

}  // namespace

std::int64_t TReport::Deals() const {
  std::int64_t deals = 0;
  for (const TSeedRun& run : Runs) deals += run.Deals;
  return deals;
}

bool TReport::LineFailed() const {
  // Each player is optional, so its presence is tested before its list is read; an absent player
  // has no failed lines.
  return (Greedy && !Greedy->LinesFailed.empty()) || (Solver && !Solver->LinesFailed.empty());
}

bool TReport::GreedyBeatSolver() const {
  // False as well when GreedyOnly is not set, as with a single player, so callers need not test
  // for it first.
  return GreedyOnly && GreedyOnly->Deals() > 0;
}

std::string ReportText(const TReport& report) {
  const bool merged = report.Runs.size() > 1;
  std::string text =
      fmt::format("velmoria-stats: {} deals, seeds {}", report.Deals(), SeedRanges(report.Runs));
  if (merged) {
    text += fmt::format(", {} runs added up\n", report.Runs.size());
  } else if (!report.Runs.empty()) {
    // The thread count belongs to a run, so it is shown only when there is a single run for it to
    // describe.
    text += fmt::format(", {} threads\n", report.Runs.front().Threads);
  }
  if (report.Interrupted) {
    // Deals() and the seeds in the heading cover what was finished, Planned what was asked for: 40
    // deals done of 100 from seed 1 show 40, 100 and the seeds 1 ... 100.
    const TSeedRun& planned = report.Interrupted->Planned;
    text += fmt::format(
        "PARTIAL: stopped by {} after {} of the {} deals asked for (seeds {} ... {}); the "
        "figures are those of the seeds above\n",
        report.Interrupted->Signal, report.Deals(), planned.Deals, planned.FirstSeed,
        LastSeed(planned));
  }
  if (report.Greedy) {
    text += "\n" + PlayerText("Greedy player (lays every card at once)", *report.Greedy, merged);
    text += ChecksText("won games", *report.Greedy);
  }
  if (report.Solver) {
    text +=
        "\n" + PlayerText("Perfect play (the solver, knowing the deck)", *report.Solver, merged);
    // Threads take from the tables' shared memory in the order they come to it: unlike the
    // counts above, the search's length is not a figure of the deals.
    text += fmt::format(
        "  states searched: {} (a measure of this run: it varies with the threads and --memory)\n",
        report.Solver->StatesSearched);
    text += ChecksText("winning lines", *report.Solver);
  }
  // The line is printed for a count of 0 too; only the list of seeds depends on there being such a
  // deal.
  if (report.GreedyOnly) {
    text += fmt::format(
        "\nWon by the greedy player, lost by perfect play: {}{}\n", report.GreedyOnly->Deals(),
        report.GreedyBeatSolver()
            ? fmt::format(" (a fault: seeds {})", SeedList(report.GreedyOnly->FirstSeeds()))
            : "");
  }
  return text;
}

ordered_json ReportJson(const TReport& report) {
  ordered_json json;
  json["program"] = kProgram;
  json["format"] = kReportFormat;
  json["deals"] = report.Deals();
  ordered_json runs = ordered_json::array();
  for (const TSeedRun& run : report.Runs) {
    runs.push_back({{"first_seed", run.FirstSeed}, {"deals", run.Deals}, {"threads", run.Threads}});
  }
  json["runs"] = runs;
  if (report.Interrupted) {
    const TSeedRun& planned = report.Interrupted->Planned;
    json["partial"] = {{"signal", report.Interrupted->Signal},
                       {"planned_first_seed", planned.FirstSeed},
                       {"planned_deals", planned.Deals}};
  }
  if (report.Greedy) json["greedy"] = PlayerJson(*report.Greedy, false);
  if (report.Solver) json["solver"] = PlayerJson(*report.Solver, true);
  if (report.GreedyOnly) {
    json["greedy_won_solver_lost"] = {{"deals", report.GreedyOnly->Deals()},
                                      {"first_seeds", report.GreedyOnly->FirstSeeds()}};
  }
  return json;
}

ordered_json DealJson(const TDealRecord& deal, bool greedy, bool solver) {
  ordered_json json;
  json["seed"] = deal.Seed;
  // The record has fields for both players whatever was played, so the flags say which of them
  // hold a result.
  if (greedy) {
    json["greedy_won"] = deal.GreedyWon;
    json["greedy_cards_laid"] = deal.GreedyCardsLaid;
  }
  if (solver) {
    json["winnable"] = deal.Winnable;
    json["solver_states"] = deal.SolverStates;
  }
  json["milliseconds"] = Rounded(deal.Milliseconds, 3);
  return json;
}

ordered_json SolveJson(std::uint32_t seed, const std::optional<std::string>& script) {
  ordered_json json;
  json["seed"] = seed;
  json["winnable"] = script.has_value();
  // The key is there either way, with null for a deal without a script, so a reader need not test
  // for a missing key.
  json["script"] = script ? ordered_json(*script) : ordered_json(nullptr);
  return json;
}

}  // namespace velmoria::stats
