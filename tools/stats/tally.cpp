/*
 * Adds up the outcomes of games and turns the sums into fractions, an interval and a text
 * histogram. A tally grows game by game or by merging another one, which adds the counts and cuts
 * the joined seed lists back to the first in run order. That order comes from subtracting the
 * run's origin in unsigned 32-bit arithmetic, which wraps past the last seed.
 */
#include "tools/stats/tally.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace velmoria::stats {

namespace {

// The two-sided 97.5% point of the normal distribution.
constexpr double kZ = 1.959963984540054;
constexpr int kHistogramStep = 10;

}  // namespace

TInterval WilsonInterval(std::int64_t successes, std::int64_t trials) {
  // Without trials nothing is known, so the interval is the whole range, and the divisions by n
  // are never reached.
  if (trials <= 0) return {0, 1};
  const double n = static_cast<double>(trials);
  const double p = static_cast<double>(successes) / n;
  const double z2 = kZ * kZ;
  // For 0 successes in 10 trials, centre and half both come to about 0.139, giving about 0 ...
  // 0.278.
  const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
  const double half = kZ * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
  return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

TPlayerTally::TPlayerTally(std::int64_t games, std::int64_t wins, const TCardsNotLaid& notLaid,
                           std::vector<std::uint32_t> firstWins)
    : GameCount(games), WinCount(wins), NotLaid(notLaid), WonSeeds(std::move(firstWins)) {
  // Counted and LaidSum follow from the histogram: 3 games with 80 of 88 cards left add 3 and 3 *
  // 8 = 24.
  for (int left = 0; left <= kDealtCards; ++left) {
    Counted += NotLaid[left];
    LaidSum += NotLaid[left] * (kDealtCards - left);
  }
}

void TPlayerTally::Add(std::uint32_t seed, bool won, int cardsLaid) {
  ++GameCount;
  // A game with an unknown count stays out of these three, so MeanLaid averages the known games
  // alone and CountsCards no longer holds.
  if (cardsLaid >= 0) {
    ++Counted;
    LaidSum += cardsLaid;
    ++NotLaid[kDealtCards - cardsLaid];
  }
  if (won) {
    ++WinCount;
    // Keeps the first wins in call order, so games must be added in the order of the run.
    if (static_cast<int>(WonSeeds.size()) < kShownWins) WonSeeds.push_back(seed);
  }
}

void TPlayerTally::Add(const TPlayerTally& other, std::uint32_t origin) {
  GameCount += other.GameCount;
  WinCount += other.WinCount;
  Counted += other.Counted;
  LaidSum += other.LaidSum;
  for (int left = 0; left <= kDealtCards; ++left) NotLaid[left] += other.NotLaid[left];
  WonSeeds.insert(WonSeeds.end(), other.WonSeeds.begin(), other.WonSeeds.end());
  std::sort(WonSeeds.begin(), WonSeeds.end(), [origin](std::uint32_t a, std::uint32_t b) {
    // From origin 4294967290, seed 4294967295 is at distance 5 and seed 2 at distance 8, so seed 2
    // sorts later.
    return static_cast<std::uint32_t>(a - origin) < static_cast<std::uint32_t>(b - origin);
  });
  // Cut only after sorting, as the other tally's seeds may come before those held here.
  if (static_cast<int>(WonSeeds.size()) > kShownWins) WonSeeds.resize(kShownWins);
}

namespace {

// Seeds in the order of a run from `origin` on, past the last seed on from 0, the first `kept`.
void KeepFirst(std::vector<std::uint32_t>& seeds, std::uint32_t origin, std::size_t kept) {
  std::sort(seeds.begin(), seeds.end(), [origin](std::uint32_t a, std::uint32_t b) {
    return static_cast<std::uint32_t>(a - origin) < static_cast<std::uint32_t>(b - origin);
  });
  if (seeds.size() > kept) seeds.resize(kept);
}

}  // namespace

void TGreedyOnlyWins::Add(std::uint32_t seed, bool greedyWon, bool solverWon) {
  if (!greedyWon || solverWon) return;
  ++Count;
  if (Seeds.size() < std::size_t{kShownSeeds}) Seeds.push_back(seed);
}

void TGreedyOnlyWins::Add(const TGreedyOnlyWins& other, std::uint32_t origin) {
  Count += other.Count;
  Seeds.insert(Seeds.end(), other.Seeds.begin(), other.Seeds.end());
  KeepFirst(Seeds, origin, kShownSeeds);
}

double TPlayerTally::WinFraction() const {
  return GameCount == 0 ? 0 : static_cast<double>(WinCount) / static_cast<double>(GameCount);
}

double TPlayerTally::MeanLaid() const {
  return Counted == 0 ? 0 : static_cast<double>(LaidSum) / static_cast<double>(Counted);
}

std::vector<THistogramRow> TPlayerTally::Histogram() const {
  std::vector<THistogramRow> rows;
  rows.push_back({0, 0, NotLaid[0]});
  for (int from = 1; from <= kDealtCards; from += kHistogramStep) {
    // The last row is cut short at the deal's size: with 88 cards it is 81 ... 88.
    const int to = std::min(from + kHistogramStep - 1, kDealtCards);
    THistogramRow row{from, to, 0};
    for (int left = from; left <= to; ++left) row.Count += NotLaid[left];
    rows.push_back(row);
  }
  return rows;
}

std::string HistogramText(const std::vector<THistogramRow>& rows, int barWidth) {
  std::int64_t largest = 0;
  std::int64_t total = 0;
  for (const THistogramRow& row : rows) {
    largest = std::max(largest, row.Count);
    total += row.Count;
  }
  std::string text;
  for (const THistogramRow& row : rows) {
    const std::string label = row.From == row.To ? fmt::format("{:8}", row.From)
                                                 : fmt::format("{:3} - {:2}", row.From, row.To);
    // A row with games in it always shows at least one mark.
    int length = 0;
    if (largest > 0 && row.Count > 0) {
      // The division rounds down: 1 game against a largest row of 1000 at width 50 gives 0, raised
      // to 1. With barWidth at least 1 the length never exceeds it, so the padding count below
      // stays non-negative.
      length = std::max<int>(1, static_cast<int>(row.Count * barWidth / largest));
    }
    const double percent =
        total == 0 ? 0 : 100.0 * static_cast<double>(row.Count) / static_cast<double>(total);
    text += fmt::format("  {} |{}{}| {:10} {:6.2f}%\n", label, std::string(length, '#'),
                        std::string(barWidth - length, ' '), row.Count, percent);
  }
  return text;
}

}  // namespace velmoria::stats
