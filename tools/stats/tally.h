#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "greedy/greedy_rule.h"
#include "solver/deal.h"

namespace velmoria::stats {

// A 95% confidence interval for a fraction of successes (Wilson's score interval, which
// stays inside 0 ... 1 and behaves for fractions near 0, where this patience lives).
struct TInterval {
  double Low = 0;
  double High = 0;
};
TInterval WilsonInterval(std::int64_t successes, std::int64_t trials);

// One row of the histogram of cards not laid: Count games left From ... To cards.
struct THistogramRow {
  int From = 0;
  int To = 0;
  std::int64_t Count = 0;
};

// Games by the cards they left unlaid, 0 ... 88: index 0 holds the games won.
using TCardsNotLaid = std::array<std::int64_t, kDealtCards + 1>;

// What one player did over a run of deals.
class TPlayerTally {
 public:
  static constexpr int kShownWins = 10;

  TPlayerTally() = default;
  // A tally read back from a report; `firstWins` are its first won seeds.
  TPlayerTally(std::int64_t games, std::int64_t wins, const TCardsNotLaid& notLaid,
               std::vector<std::uint32_t> firstWins);

  // cardsLaid -1: not known (the solver says only whether a deal can be won).
  void Add(std::uint32_t seed, bool won, int cardsLaid);
  // Adds the tally of other seeds; the first won seeds become the first of both counted from
  // seed `origin` on, past the last seed on from seed 0 (as a run from `origin` meets them).
  void Add(const TPlayerTally& other, std::uint32_t origin = 0);

  std::int64_t Games() const { return GameCount; }
  std::int64_t Wins() const { return WinCount; }
  double WinFraction() const;
  // Whether every game came with its count of cards laid.
  bool CountsCards() const { return Counted == GameCount; }
  double MeanLaid() const;
  const TCardsNotLaid& CardsNotLaid() const { return NotLaid; }
  // Games by cards not laid: one row for 0 (the games won), then rows of ten cards.
  std::vector<THistogramRow> Histogram() const;
  // The first seeds won, in the order of the run.
  const std::vector<std::uint32_t>& FirstWins() const { return WonSeeds; }

 private:
  std::int64_t GameCount = 0;
  std::int64_t WinCount = 0;
  std::int64_t Counted = 0;
  std::int64_t LaidSum = 0;
  TCardsNotLaid NotLaid{};
  std::vector<std::uint32_t> WonSeeds;
};

// The deals the greedy player won and perfect play did not. Each one is a fault: the greedy
// player's won game is a winning line, which the solver's search must find too.
class TGreedyOnlyWins {
 public:
  static constexpr int kShownSeeds = 10;

  TGreedyOnlyWins() = default;
  // Read back from a report.
  TGreedyOnlyWins(std::int64_t deals, std::vector<std::uint32_t> firstSeeds)
      : Count(deals), Seeds(std::move(firstSeeds)) {}

  // A deal of the run, in seed order.
  void Add(std::uint32_t seed, bool greedyWon, bool solverWon);
  // Those of other seeds, the first seeds kept in the order of a run from `origin` on.
  void Add(const TGreedyOnlyWins& other, std::uint32_t origin = 0);

  std::int64_t Deals() const { return Count; }
  const std::vector<std::uint32_t>& FirstSeeds() const { return Seeds; }

 private:
  std::int64_t Count = 0;
  std::vector<std::uint32_t> Seeds;
};

// The histogram as text: a row per range, the bar's length proportional to its count.
std::string HistogramText(const std::vector<THistogramRow>& rows, int barWidth);

}  // namespace velmoria::stats
