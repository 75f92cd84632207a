/*
 * Checks the rules of laying cards, first as plain functions and tables, then through a game's
 * CanMove and ShowVerdict. The top row runs down from the five to the ace and ends with the king;
 * the bottom row runs up from the six to the queen. The game tests start from a bare table of
 * founding cards or from a finished one, then change single piles to turn the answer. Those that
 * loop call SetUp again by hand, so no case inherits the one before.
 */
#include <array>
#include <cctype>
#include <span>
#include <string>
#include <vector>

#include "game/placement.h"
#include "game/rules.h"
#include "tests/core/game_fixture.h"

namespace velmoria::testing {
namespace {

// One question to the rule: may Card go onto Top in this Group? What serves both as the failure
// message and, reshaped, as the test's name.
struct TFitCase {
  const char* What;
  std::int32_t Group;
  TCard Card;
  TCard Top;
  bool Fits;
};

class PlacementTest : public ::testing::TestWithParam<TFitCase> {};

TEST_P(PlacementTest, DecidesWhetherACardFitsAPile) {
  const TFitCase& c = GetParam();
  EXPECT_EQ(FitsRowPile(c.Group, c.Card.Suit, c.Card.Rank, c.Top.Suit, c.Top.Rank), c.Fits)
      << c.What;
}

// The ends of the rows are the delicate cases. A king (12) goes on an ace (0) in the top row,
// though the ranks are far apart, but a queen doesn't go on that king. The bottom row stops at the
// queen. The waste refuses a four on a five of its suit that the top row would take.
INSTANTIATE_TEST_SUITE_P(
    Rules, PlacementTest,
    ::testing::Values(TFitCase{"four on its five, top row", kTopRow, {2, 3}, {2, 4}, true},
                      TFitCase{"four on a five of another suit", kTopRow, {2, 3}, {1, 4}, false},
                      TFitCase{"ace on its two", kTopRow, {0, 0}, {0, 1}, true},
                      TFitCase{"king on its ace", kTopRow, {2, 12}, {2, 0}, true},
                      TFitCase{"king on an ace of another suit", kTopRow, {2, 12}, {3, 0}, false},
                      TFitCase{"queen on its king, top row", kTopRow, {2, 11}, {2, 12}, false},
                      TFitCase{"three on its four, bottom row", kBottomRow, {1, 2}, {1, 3}, false},
                      TFitCase{"seven on its six", kBottomRow, {0, 6}, {0, 5}, true},
                      TFitCase{"seven on a six of another suit", kBottomRow, {0, 6}, {2, 5}, false},
                      TFitCase{"queen on its jack", kBottomRow, {3, 11}, {3, 10}, true},
                      TFitCase{
                          "king on its queen, bottom row", kBottomRow, {3, 12}, {3, 11}, false},
                      TFitCase{"ace on a two, bottom row", kBottomRow, {0, 0}, {0, 1}, false},
                      TFitCase{"the waste is no target", kWasteGroup, {0, 3}, {0, 4}, false}),
    [](const auto& info) {
      // The case's words, joined by underscores: "four_on_its_five_top_row".
      std::string name;
      for (const char* c = info.param.What; *c != '\0'; ++c) {
        // The cast is needed because isalnum has undefined behaviour for negative values, which a
        // plain char may hold.
        const bool letter = std::isalnum(static_cast<unsigned char>(*c)) != 0;
        if (letter) name += *c;
        // Adds an underscore only after a letter or digit, so the comma and space in "five, top"
        // give one and not two. GoogleTest expects names made of letters, digits and underscores.
        if (!letter && !name.empty() && name.back() != '_') name += '_';
      }
      return name;
    });

TEST(RowRules, ListEachRowsRanksFromItsFoundingCard) {
  const auto ranks = [](std::int32_t row) {
    const TRowRanks list = RowRanks(row);
    return std::vector<std::int32_t>(list.begin(), list.end());
  };
  EXPECT_EQ(ranks(kTopRow), (std::vector<std::int32_t>{4, 3, 2, 1, 0, 12}));
  EXPECT_EQ(ranks(kBottomRow), (std::vector<std::int32_t>{5, 6, 7, 8, 9, 10, 11}));
  // The bottom row has seven ranks, one of them the founding six, so six can be laid on a pile;
  // the top row allows only five.
  EXPECT_EQ(kMostCardsToLay, 6);
}

TEST(RowRules, PutEveryRankOnOneRowAtItsHeight) {
  // rank: row, height
  const std::array<std::array<std::int32_t, 2>, kRankCount> expected = {{
      {kTopRow, 4},     // ace
      {kTopRow, 3},     // two
      {kTopRow, 2},     // three
      {kTopRow, 1},     // four
      {kTopRow, 0},     // five
      {kBottomRow, 0},  // six
      {kBottomRow, 1},  // seven
      {kBottomRow, 2},  // eight
      {kBottomRow, 3},  // nine
      {kBottomRow, 4},  // ten
      {kBottomRow, 5},  // jack
      {kBottomRow, 6},  // queen
      {kTopRow, 5},     // king
  }};
  for (std::int32_t rank = 0; rank < kRankCount; ++rank) {
    const TRankPlace place = kRankPlaces[rank];
    EXPECT_EQ((std::array<std::int32_t, 2>{place.Row, place.Height}), expected[rank])
        << "rank " << rank;
    // Taking the row from 1 gives the other row, which relies on the two rows being numbered 0 and
    // 1. A rank has no height there, shown as -1.
    EXPECT_EQ(HeightOnRow(1 - place.Row, rank), -1) << "rank " << rank;
    EXPECT_EQ(IsFoundingRank(rank), rank == 4 || rank == 5) << "rank " << rank;
  }
}

// The turned-over waste: kinds 0, 1, 0, 2, 1 were dealt, each case leaves some of them.
TEST(DealtAgain, KeepsTheFirstOrderAndTheFirstCopyOfAKindLeftOnce) {
  struct TCase {
    const char* What;
    std::array<std::uint8_t, 3> Left;
    std::vector<std::int32_t> Kept;
  };
  const std::array<std::uint8_t, 5> firstPass = {0, 1, 0, 2, 1};
  // Left counts the copies still there, by kind. With {1, 1, 1} the pass keeps positions 0, 1 and
  // 3; positions 2 and 4 are second copies of kinds used up by then.
  const TCase cases[] = {
      {"everything left", {2, 2, 1}, {0, 1, 2, 3, 4}},
      {"nothing left", {0, 0, 0}, {}},
      {"one of each pair left: the first copies", {1, 1, 1}, {0, 1, 3}},
      {"both of kind 1 only", {0, 2, 0}, {1, 4}},
  };
  for (const TCase& c : cases) {
    std::vector<std::int32_t> kept;
    // The callback receives a position in the first pass, not a kind, so the two copies of a kind
    // can be told apart.
    DealtAgain(std::span<const std::uint8_t>(firstPass), c.Left,
               [&](std::int32_t position) { kept.push_back(position); });
    EXPECT_EQ(kept, c.Kept) << c.What;
  }
}

class CanMoveTest : public GameTest {
 protected:
  // Leaves the founding cards alone on the table, with deck and waste empty, so each test adds
  // just the card its answer hangs on.
  void SetUp() override {
    ClearTable();
    SetFoundations();
  }
};

TEST_F(CanMoveTest, ACardInTheDeckIsAlwaysAMove) {
  // The ten of clubs on the waste fits no founding card, so the card in the deck alone makes the
  // answer true.
  SetDeck({TCard(0, 9)});
  SetPile(kWasteGroup, kWastePile, {TCard(0, 9)});
  EXPECT_TRUE(game->CanMove());
}

TEST_F(CanMoveTest, AQueenOnTheWasteNeedsItsJackBelowEvenWhenItsKingIsUp) {
  // Spades built down to the king. A queen looks only to the bottom row, so this pile doesn't help
  // her until column 6 below reaches the jack.
  SetPile(kTopRow, 2,
          {TCard(3, 4), TCard(3, 3), TCard(3, 2), TCard(3, 1), TCard(3, 0), TCard(3, 12)});
  SetPile(kWasteGroup, kWastePile, {TCard(3, 11)});
  EXPECT_FALSE(game->CanMove());
  SetPile(kBottomRow, 6,
          {TCard(3, 5), TCard(3, 6), TCard(3, 7), TCard(3, 8), TCard(3, 9), TCard(3, 10)});
  EXPECT_TRUE(game->CanMove());
}

TEST_F(CanMoveTest, AKingFindsItsAceAboveThoughItsQueenIsBelow) {
  SetPile(kBottomRow, 5,
          {TCard(1, 5), TCard(1, 6), TCard(1, 7), TCard(1, 8), TCard(1, 9), TCard(1, 10),
           TCard(1, 11)});
  SetPile(kTopRow, 1, {TCard(1, 4), TCard(1, 3), TCard(1, 2), TCard(1, 1), TCard(1, 0)});
  SetPile(kWasteGroup, kWastePile, {TCard(1, 12)});
  EXPECT_TRUE(game->CanMove());
  // With the ace gone from the top row the king has no place, even though the queen below is still
  // up.
  SetPile(kTopRow, 1, {TCard(1, 4)});
  EXPECT_FALSE(game->CanMove());
}

TEST_F(CanMoveTest, EmptyDeckAndEmptyWasteLeaveNoMove) {
  EXPECT_FALSE(game->CanMove());
}

TEST_F(CanMoveTest, TwinPilesOfASuitAreIndependent) {
  SetPile(kTopRow, 3, {TCard(2, 4), TCard(2, 3)});  // hearts down to the four
  SetPile(kWasteGroup, kWastePile, {TCard(2, 3)});  // a second four of hearts
  EXPECT_TRUE(game->CanMove()) << "the other heart five takes it";
  SetPile(kTopRow, 7, {TCard(2, 4), TCard(2, 3)});
  EXPECT_FALSE(game->CanMove());
}

TEST_F(CanMoveTest, AMoveOnAnyOneOfTheSixteenPilesIsFound) {
  // The waste card fits the one pile under test: its twin of the same suit has taken the
  // card's own kind already. Once that pile has it too, no move is left.
  for (std::int32_t row : {kTopRow, kBottomRow}) {
    for (std::int32_t c = 0; c < 8; ++c) {
      // Clears the piles built in the previous round, which would otherwise leave cards of the
      // same suits on the table.
      SetUp();
      const TCard base = game->GetPiles()[row][c][0];
      const TCard next(base.Suit, row == kTopRow ? base.Rank - 1 : base.Rank + 1);
      // The twin lies four columns away, wrapping round: for column 6 it is (6 + 4) % 8 = 2. With
      // its next card already laid, it can't take the waste card as well.
      SetPile(row, (c + 4) % 8, {base, next});
      SetPile(kWasteGroup, kWastePile, {next});
      EXPECT_TRUE(game->CanMove()) << "row " << row << " column " << c;
      SetPile(row, c, {base, next});
      EXPECT_FALSE(game->CanMove()) << "row " << row << " column " << c;
    }
  }
}

class VerdictTest : public GameTest {
 protected:
  // A finished table with no deals left is the state in which a verdict is due. The closing Trace
  // drops what the preparation recorded, so the tests see the verdict's note alone.
  void SetUp() override {
    SetFinishedTable();
    ChangeTable(*game, "deals 0");
    Trace();
  }
};

TEST_F(VerdictTest, AFullTableWins) {
  game->ShowVerdict();
  EXPECT_EQ(Trace(), std::vector<std::string>{
                         "note \"Поздравляем ! Пасьянс успешно сошелся ! \\n\\tКавалеры "
                         "приглашают дам...\""});
}

TEST_F(VerdictTest, AnyOtherTopCardLoses) {
  for (std::int32_t row : {kTopRow, kBottomRow}) {
    for (std::int32_t c = 0; c < 8; ++c) {
      SetUp();
      // Taking one card from one pile is enough to lose, and the loops do it to each of the
      // sixteen in turn.
      game->GetTopCard(row, c, false);
      game->ShowVerdict();
      EXPECT_EQ(
          Trace(),
          std::vector<std::string>{"note \"К сожалению, возможных ходов больше нет ! \\nПасьянс не "
                                   "сошелся !  Попробуйте ещё раз !\""})
          << "row " << row << " column " << c;
    }
  }
}

TEST_F(VerdictTest, ShowsNothingWhileAPassOrACardIsLeft) {
  ChangeTable(*game, "deals 1");
  game->ShowVerdict();
  EXPECT_TRUE(Trace().empty());
  ChangeTable(*game, "deals 0");
  // The other half of the condition: no deals are left now, but a card in the deck still holds the
  // verdict back.
  SetDeck({TCard(0, 7)});
  game->ShowVerdict();
  EXPECT_TRUE(Trace().empty());
}

}  // namespace
}  // namespace velmoria::testing
