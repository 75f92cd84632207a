#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/quiet_view.h"
#include "greedy/compact_game.h"
#include "greedy/greedy_player.h"

namespace velmoria::greedy {
namespace {

// The statistics trust the compact model for every lost deal; these hold it to the engine.

// The first seeds, and some far off, where the random source's high word is busy.
std::vector<std::uint32_t> ComparedSeeds(std::uint32_t count) {
  std::vector<std::uint32_t> seeds;
  for (std::uint32_t seed = 0; seed < count; ++seed) seeds.push_back(seed);
  for (std::uint32_t seed : {2147483647u, 2147483648u, 4000000000u, 4294967294u, 4294967295u}) {
    seeds.push_back(seed);
  }
  return seeds;
}

TEST(CompactGame, EndsEveryDealAsTheEngineDoes) {
  TQuietView view;
  int wins = 0;
  for (std::uint32_t seed : ComparedSeeds(10000)) {
    const auto game = std::make_unique<TGame>(view, seed);
    const TGreedyResult engine = PlayGreedyGame(*game, view);
    const TGreedyResult compact = PlayCompactGreedy(seed);
    ASSERT_EQ(compact.CardsLaid, engine.CardsLaid) << "seed " << seed;
    ASSERT_EQ(compact.Won, engine.Won) << "seed " << seed;
    wins += engine.Won ? 1 : 0;
  }
  // Both ways met won deals, not only lost ones.
  EXPECT_GT(wins, 40);
}

// The engine's greedy game move by move: the piles it lays on, in order.
std::vector<TRowPile> EngineLays(std::uint32_t seed) {
  TQuietView view;
  const auto game = std::make_unique<TGame>(view, seed);
  std::vector<TRowPile> lays;
  for (int move = 0; view.Verdicts == 0 && move < 1000; ++move) {
    const TGreedyClicks clicks = GreedyClicks(*game);
    if (clicks.Lays) lays.push_back(clicks.Pile);
    for (int i = 0; i < clicks.Count; ++i) {
      game->Click(TMouseButton::mbLeft, clicks.Points[i].X, clicks.Points[i].Y);
    }
  }
  EXPECT_EQ(view.Verdicts, 1) << "seed " << seed;
  return lays;
}

// Not only as many cards: the same card on the same pile at each lay, through both passes,
// so the second pass's order and the left pile before the right one are the engine's.
TEST(CompactGame, LaysOnTheSamePilesInTheSameOrder) {
  for (std::uint32_t seed : ComparedSeeds(1000)) {
    std::vector<TRowPile> compact;
    PlayCompactGreedy(seed, &compact);
    const std::vector<TRowPile> engine = EngineLays(seed);
    ASSERT_EQ(compact.size(), engine.size()) << "seed " << seed;
    for (std::size_t i = 0; i < engine.size(); ++i) {
      ASSERT_EQ(compact[i], engine[i]) << "seed " << seed << ", lay " << i;
    }
  }
}

TEST(CompactGame, StartsFromTheEnginesTable) {
  for (std::uint32_t seed : {0u, 60u, 4294967295u}) {
    TQuietView view;
    const auto game = std::make_unique<TGame>(view, seed);
    const TCompactGame compact(seed);
    const TGameTable engine(*game);
    TCard engineWaste;
    TCard compactWaste;
    ASSERT_TRUE(engine.WasteTop(engineWaste));
    ASSERT_TRUE(compact.WasteTop(compactWaste));
    EXPECT_EQ(compactWaste, engineWaste) << seed;
    for (std::int32_t row : {kTopRow, kBottomRow}) {
      // Every card against every pile: the layout's suits and what each pile takes first.
      for (std::int32_t suit = 0; suit < kSuitCount; ++suit) {
        for (std::int32_t rank = 0; rank < kRankCount; ++rank) {
          const TCard card(suit, rank);
          EXPECT_EQ(compact.ColumnsTaking(row, card), engine.ColumnsTaking(row, card))
              << seed << ", row " << row << ", suit " << suit << ", rank " << rank;
        }
      }
    }
  }
}

// Two games side by side end as each does alone: a game's counters or cards taken for the
// other's, or both stopped when the first ends, show here. Pairs of neighbours and of seeds
// far apart, so that either game of a pair is the longer one.
TEST(CompactGame, PlaysTwoGamesSideBySideAsOneByOne) {
  int wins = 0;
  for (std::uint32_t seed : ComparedSeeds(4000)) {
    for (const std::uint32_t otherSeed : {seed + 1, seed ^ 0x5A5A5A5Au}) {
      TCompactGame one(seed);
      TCompactGame other(otherSeed);
      const std::array<TGreedyResult, 2> pair = PlayCompactGreedyPair(one, other);
      const TGreedyResult alone = PlayCompactGreedy(seed);
      const TGreedyResult otherAlone = PlayCompactGreedy(otherSeed);
      ASSERT_EQ(pair[0].CardsLaid, alone.CardsLaid) << "seed " << seed << " with " << otherSeed;
      ASSERT_EQ(pair[0].Won, alone.Won) << "seed " << seed << " with " << otherSeed;
      ASSERT_EQ(pair[1].CardsLaid, otherAlone.CardsLaid)
          << "seed " << otherSeed << " with " << seed;
      ASSERT_EQ(pair[1].Won, otherAlone.Won) << "seed " << otherSeed << " with " << seed;
      wins += alone.Won ? 1 : 0;
    }
  }
  EXPECT_GT(wins, 20) << "won games met in pairs";
}

// The rule on a table written out by hand: the first pile in the game's order that takes the
// card, or none.
struct TRuleTable {
  bool HasWaste = true;
  TCard Waste;
  std::array<std::array<TCard, kColumnCount>, 2> Tops{};
  bool WasteTop(TCard& card) const {
    card = Waste;
    return HasWaste;
  }
  TSuitColumns SuitColumns(std::int32_t row, std::int32_t suit) const {
    TSuitColumns columns;
    for (std::int32_t column = 0; column < kColumnCount; ++column) {
      if (Tops[row][column].Suit == suit) columns.Columns[columns.Count++] = std::int8_t(column);
    }
    return columns;
  }
  TColumnBits ColumnsTaking(std::int32_t row, TCard card) const {
    return ColumnsTakingByTop(row, card, SuitColumns(row, card.Suit),
                              [&](std::int32_t column) { return Tops[row][column]; });
  }
};

TRuleTable FreshRows() {
  constexpr std::int32_t kClubs = 0;
  TRuleTable table;
  // Clubs in columns 0 and 4 of both rows, the other suits elsewhere, as the strict deal has it.
  const std::array<std::int32_t, kColumnCount> suits = {kClubs, 1, 3, 2, kClubs, 1, 3, 2};
  for (std::int32_t column = 0; column < kColumnCount; ++column) {
    table.Tops[kTopRow][column] = TCard(suits[column], kFive);
    table.Tops[kBottomRow][column] = TCard(suits[column], kSix);
  }
  return table;
}

TEST(GreedyRule, TakesTheFirstPileThatTakesTheCard) {
  struct TCase {
    const char* What;
    TCard Waste;
    std::optional<TRowPile> Pile;
  };
  const std::vector<TCase> cases = {
      {"a four of clubs: the right five, the left pile being down to its four", TCard(0, 3),
       TRowPile{kTopRow, 4}},
      {"a seven of spades: the left of two sixes", TCard(3, 6), TRowPile{kBottomRow, 2}},
      {"a three of clubs: the left pile, already down to its four", TCard(0, 2),
       TRowPile{kTopRow, 0}},
      {"a king of hearts: the right pile, down to its ace", TCard(2, kKing), TRowPile{kTopRow, 7}},
      {"a queen of diamonds on the right jack", TCard(1, kQueen), TRowPile{kBottomRow, 5}},
      {"an ace of clubs fits no pile yet", TCard(0, kAce), std::nullopt},
      {"a king of spades fits no six", TCard(3, kKing), std::nullopt},
      {"an eight of diamonds fits no six", TCard(1, 7), std::nullopt},
  };
  for (const TCase& c : cases) {
    TRuleTable table = FreshRows();
    table.Tops[kTopRow][0] = TCard(0, 3);
    table.Tops[kTopRow][7] = TCard(2, kAce);
    table.Tops[kBottomRow][5] = TCard(1, kQueen - 1);
    table.Waste = c.Waste;
    EXPECT_EQ(PileForWaste(table), c.Pile) << c.What;
  }
  TRuleTable empty = FreshRows();
  empty.HasWaste = false;
  EXPECT_EQ(PileForWaste(empty), std::nullopt) << "an empty waste lays nothing";
}

}  // namespace
}  // namespace velmoria::greedy
