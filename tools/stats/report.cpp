#include "tools/stats/report.h"

#include <cstdio>
#include <string_view>

namespace velmoria::stats {

namespace {

constexpr int kBarWidth = 50;

std::string Format(const char* format, auto... values) {
  char buffer[256];
  std::snprintf(buffer, sizeof buffer, format, values...);
  return buffer;
}

double PerSecond(const TPlayerRun& run) {
  return run.Seconds > 0 ? static_cast<double>(run.Tally.Games()) / run.Seconds : 0;
}

std::string SeedList(const std::vector<std::uint32_t>& seeds) {
  std::string list;
  for (std::uint32_t seed : seeds) list += (list.empty() ? "" : ", ") + std::to_string(seed);
  return list.empty() ? "none" : list;
}

std::string PlayerText(std::string_view title, const TPlayerRun& run) {
  const TTally& tally = run.Tally;
  const TInterval interval = WilsonInterval(tally.Wins(), tally.Games());
  std::string text(title);
  text += Format(": %.2f s, %.0f deals/s\n", run.Seconds, PerSecond(run));
  text += Format("  won: %lld of %lld = %.3f%% (95%% interval %.3f%% ... %.3f%%)\n",
                 static_cast<long long>(tally.Wins()), static_cast<long long>(tally.Games()),
                 100 * tally.WinFraction(), 100 * interval.Low, 100 * interval.High);
  if (tally.CountsCards()) {
    text +=
        Format("  cards laid on the rows: %.2f of %d on average\n", tally.MeanLaid(), kDealtCards);
    text += "  games by cards not laid at the end:\n";
    text += HistogramText(tally.Histogram(), kBarWidth);
  }
  text += "  first won seeds: " + SeedList(tally.FirstWins()) + "\n";
  return text;
}

std::string PlayerJson(const TPlayerRun& run) {
  const TTally& tally = run.Tally;
  const TInterval interval = WilsonInterval(tally.Wins(), tally.Games());
  std::string json = "{";
  json += Format("\"games\": %lld, \"won\": %lld, \"fraction\": %.6f, ",
                 static_cast<long long>(tally.Games()), static_cast<long long>(tally.Wins()),
                 tally.WinFraction());
  json += Format("\"interval95\": [%.6f, %.6f], ", interval.Low, interval.High);
  if (tally.CountsCards()) {
    json += Format("\"mean_cards_laid\": %.4f, \"cards_not_laid\": [", tally.MeanLaid());
    bool first = true;
    for (const THistogramRow& row : tally.Histogram()) {
      json += Format("%s{\"from\": %d, \"to\": %d, \"games\": %lld}", first ? "" : ", ", row.From,
                     row.To, static_cast<long long>(row.Count));
      first = false;
    }
    json += "], ";
  }
  json += Format("\"seconds\": %.3f, \"deals_per_second\": %.1f, ", run.Seconds, PerSecond(run));
  json += "\"first_won_seeds\": [";
  for (std::size_t i = 0; i < tally.FirstWins().size(); ++i) {
    json += (i == 0 ? "" : ", ") + std::to_string(tally.FirstWins()[i]);
  }
  json += "]";
  return json;
}

}  // namespace

std::string ReportText(const TReportHeader& header, const TRunResult& result, bool greedy,
                       bool solver) {
  const std::uint32_t last = header.FirstSeed + static_cast<std::uint32_t>(header.Deals - 1);
  std::string text =
      Format("velmoria-stats: %lld deals, seeds %u ... %u, %d threads\n",
             static_cast<long long>(header.Deals), header.FirstSeed, last, header.Threads);
  if (greedy) text += "\n" + PlayerText("Greedy player (lays every card at once)", result.Greedy);
  if (solver) {
    text += "\n" + PlayerText("Perfect play (the solver, knowing the deck)", result.Solver);
    text += Format("  states searched: %lld\n", static_cast<long long>(result.SolverNodes));
    text += Format("  winning lines played through the game: %lld, ",
                   static_cast<long long>(result.LinesChecked));
    if (result.LinesFailed.empty()) {
      text += "every one won\n";
    } else {
      text += Format("%zu did not win: seeds ", result.LinesFailed.size()) +
              SeedList(result.LinesFailed) + "\n";
    }
  }
  return text;
}

std::string ReportJson(const TReportHeader& header, const TRunResult& result, bool greedy,
                       bool solver) {
  std::string json = Format("{\"deals\": %lld, \"first_seed\": %u, \"threads\": %d",
                            static_cast<long long>(header.Deals), header.FirstSeed, header.Threads);
  if (greedy) json += ", \"greedy\": " + PlayerJson(result.Greedy) + "}";
  if (solver) {
    json += ", \"solver\": " + PlayerJson(result.Solver);
    json += Format(", \"states_searched\": %lld, \"lines_checked\": %lld, \"lines_failed\": [",
                   static_cast<long long>(result.SolverNodes),
                   static_cast<long long>(result.LinesChecked));
    for (std::size_t i = 0; i < result.LinesFailed.size(); ++i) {
      json += (i == 0 ? "" : ", ") + std::to_string(result.LinesFailed[i]);
    }
    json += "]}";
  }
  return json + "}\n";
}

}  // namespace velmoria::stats
