/*
 * Plays the game through mouse clicks and Undo and compares the trace lines each step leaves with
 * the expected ones, in order. Trace() hands over the lines gathered since its last call, so a
 * bare call before the step under test throws the setup's lines away. The fixtures lay a small
 * known table first, then each test sets the waste, the deck and the pass counters it needs. From
 * there the tests follow a turn from the hit place through laying, dealing and undoing to the end
 * of a pass, the verdict and the next deal.
 */
#include <array>

#include "game/geometry.h"
#include "tests/core/game_fixture.h"
#include "tests/core/trace_lines.h"

namespace velmoria::testing {
namespace {

// --- Where a click lands -------------------------------------------------------------------

enum class THit { Deck, Waste, TopPile0, BottomPile0, TopPile7, Nothing };

struct THitCase {
  std::int32_t X;
  std::int32_t Y;
  THit Hit;
};

class HitTest : public GameTest, public ::testing::WithParamInterface<THitCase> {};

// A place with its corner at 88 is hit from 89 to 158 across and from 89 to 183 down, that is from
// corner + 1 to corner + 70 and corner + 95. The cases sit on both sides of these limits.
TEST_P(HitTest, PlacesCountTheirRightAndBottomEdgesButNotTheirLeftAndTop) {
  const THitCase& c = GetParam();
  Trace();
  Click(c.X, c.Y);
  const TLines trace = Trace();
  switch (c.Hit) {
    // A deal also writes counter lines after the repaint, so the first line and the deck's count
    // are enough to tell that the deck was hit.
    case THit::Deck:
      ASSERT_FALSE(trace.empty());
      EXPECT_TRUE(IsDraw(trace[0]));
      EXPECT_EQ(game->GetDeckCount(), 86);
      break;
    case THit::Waste:
      EXPECT_EQ(trace, TLines{"undo 0"});
      EXPECT_EQ(game->GetSelRank(), game->GetTopCard(kWasteGroup, kWastePile, true).Rank);
      break;
    // With nothing picked up, a pile click just records the pile's top card as the destination.
    // Column 0 is clubs in both rows, so the rank, five or six, tells which row was hit.
    case THit::TopPile0:
    case THit::BottomPile0:
      EXPECT_EQ(trace, TLines{"undo 0"});
      EXPECT_EQ(game->GetDstSuit(), 0);
      EXPECT_EQ(game->GetDstRank(), c.Hit == THit::TopPile0 ? kFive : kSix);
      break;
    case THit::TopPile7:
      EXPECT_EQ(trace, TLines{"undo 0"});
      EXPECT_EQ(game->GetDstSuit(), 2);
      EXPECT_EQ(game->GetDstRank(), kFive);
      break;
    // A miss leaves no line at all, not even "undo 0", and the suits and ranks keep -1, the value
    // for no card.
    case THit::Nothing:
      EXPECT_TRUE(trace.empty());
      EXPECT_EQ(game->GetDstSuit(), -1);
      EXPECT_EQ(game->GetDstRank(), -1);
      EXPECT_EQ(game->GetSelSuit(), -1);
      EXPECT_EQ(game->GetDeckCount(), 87);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Edges, HitTest,
    ::testing::Values(
        // The deck, 620 < X < 691 and 350 < Y < 446.
        THitCase{620, 351, THit::Nothing}, THitCase{691, 351, THit::Nothing},
        THitCase{621, 350, THit::Nothing}, THitCase{621, 446, THit::Nothing},
        THitCase{621, 351, THit::Deck}, THitCase{690, 351, THit::Deck},
        THitCase{621, 445, THit::Deck}, THitCase{690, 445, THit::Deck},
        // The waste, 544 < X < 615.
        THitCase{544, 400, THit::Nothing}, THitCase{545, 400, THit::Waste},
        THitCase{614, 445, THit::Waste}, THitCase{615, 400, THit::Nothing},
        // Column 0: X 89 ... 158; top row Y 89 ... 183, bottom row Y 190 ... 284.
        THitCase{88, 100, THit::Nothing}, THitCase{89, 89, THit::TopPile0},
        THitCase{158, 183, THit::TopPile0}, THitCase{159, 100, THit::Nothing},
        THitCase{100, 88, THit::Nothing}, THitCase{100, 184, THit::Nothing},
        THitCase{100, 189, THit::Nothing}, THitCase{89, 190, THit::BottomPile0},
        THitCase{158, 284, THit::BottomPile0}, THitCase{100, 285, THit::Nothing},
        // Column 7, the rows' right end: X 621 ... 690.
        THitCase{690, 100, THit::TopPile7}, THitCase{691, 100, THit::Nothing},
        // Far away, and the extremes of a 32-bit coordinate.
        THitCase{-5, -5, THit::Nothing}, THitCase{2147483647, -2147483647 - 1, THit::Nothing},
        THitCase{700, 500, THit::Nothing}),
    [](const auto& info) {
      // GoogleTest allows no minus sign in a test name, so -5 becomes "minus5". The value is
      // widened before it is negated because the negative of -2147483648 does not fit 32 bits.
      const auto coordinate = [](std::int32_t v) {
        return v < 0 ? "minus" + std::to_string(-static_cast<std::int64_t>(v)) : std::to_string(v);
      };
      return "x" + coordinate(info.param.X) + "_y" + coordinate(info.param.Y);
    });

// The order is part of the contract: column c of the top row is at index c and of the bottom row
// at 8 + c. Columns are 76 apart, so column 1 starts at 88 + 76 = 164.
TEST(PilePlaces, ListTheTopRowThenTheBottomRow) {
  constexpr std::int32_t kColumnX[8] = {88, 164, 240, 316, 392, 468, 544, 620};
  ASSERT_EQ(kPilePlaces.size(), 16u);
  for (std::int32_t c = 0; c < 8; ++c) {
    const TPilePlace& top = kPilePlaces[c];
    const TPilePlace& bottom = kPilePlaces[8 + c];
    EXPECT_EQ((std::array<std::int32_t, 4>{top.Corner.X, top.Corner.Y, top.Group, top.Pile}),
              (std::array<std::int32_t, 4>{kColumnX[c], 88, kTopRow, c}));
    EXPECT_EQ(
        (std::array<std::int32_t, 4>{bottom.Corner.X, bottom.Corner.Y, bottom.Group, bottom.Pile}),
        (std::array<std::int32_t, 4>{kColumnX[c], 189, kBottomRow, c}));
  }
}

// Neighbouring columns differ in suit and the two rows in rank, so a click that lands one column
// or one row off shows up in the destination card.
TEST_F(GameTest, EveryColumnOfBothRowsIsHitAtItsOwnPlace) {
  for (std::int32_t row : {kTopRow, kBottomRow}) {
    for (std::int32_t c = 0; c < 8; ++c) {
      Click(PileX(c), row == kTopRow ? kTopY : kBottomY);
      const TCard top = game->GetTopCard(row, c, true);
      EXPECT_EQ(game->GetDstSuit(), top.Suit) << "row " << row << " column " << c;
      EXPECT_EQ(game->GetDstRank(), top.Rank) << "row " << row << " column " << c;
    }
  }
}

// --- Buttons -------------------------------------------------------------------------------

TEST_F(GameTest, ARightClickOnlyRepaints) {
  Trace();
  Click(kDeckX, kDeckY, TMouseButton::mbRight);
  const TLines trace = Trace();
  ASSERT_EQ(trace.size(), 1u);
  // The numbers are the eight top piles, the eight bottom piles, the waste and the deck. A card is
  // suit * 13 + rank, both from zero: 17 is the five of diamonds, 1 * 13 + 4, and 38 the king of
  // hearts, 2 * 13 + 12. In these traces 52 is a deck with cards, 54 an empty one, and 53 an empty
  // waste.
  EXPECT_EQ(trace[0], "draw 4 17 43 30 4 17 43 30 5 18 44 31 5 18 44 31 38 52");
  EXPECT_EQ(game->GetDeckCount(), 87);
}

TEST_F(GameTest, AMiddleClickActsAsALeftClick) {
  Trace();
  Click(kDeckX, kDeckY, TMouseButton::mbMiddle);
  const TLines trace = Trace();
  // A deal writes its lines in a fixed order: the repaint, the deck and waste counters, then the
  // undo and settings states.
  ASSERT_EQ(trace.size(), 5u);
  EXPECT_TRUE(IsDraw(trace[0]));
  EXPECT_EQ(trace[1], DeckPanel(86));
  EXPECT_EQ(trace[2], WastePanel(2));
  EXPECT_EQ(trace[3], "undo 1");
  EXPECT_EQ(trace[4], "settings 0");
}

// --- Picking up and laying -----------------------------------------------------------------

class LayingTest : public GameTest {
 protected:
  // The two tens of diamonds keep the deck from being empty, so laying a card does not go on to
  // end the pass and the trace stops at its own repaint.
  void SetUp() override {
    ClearTable();
    SetFoundations();
    ChangeTable(*game, "deals 2");
    SetDeck({TCard(1, 9), TCard(1, 9)});
    Trace();
  }
};

// The last card listed is the top one, here the four of clubs. Picking it up fills the selection
// but takes nothing off the waste, whose count stays 2 until the card is laid.
TEST_F(LayingTest, PickingUpShowsNothingAndLeavesTheWaste) {
  SetPile(kWasteGroup, kWastePile, {TCard(2, 9), TCard(0, 3)});
  Click(kWasteX, kWasteY);
  EXPECT_EQ(Trace(), TLines{"undo 0"});
  EXPECT_EQ(game->GetSelSuit(), 0);
  EXPECT_EQ(game->GetSelRank(), 3);
  EXPECT_EQ(game->GetWasteCount(), 2);
}

// The top fives wait for a four and the bottom sixes for a seven, so a five fits neither row. The
// 17 lines are one for the waste click and one for each of the 16 piles.
TEST_F(LayingTest, AnEmptyWasteGivesAFiveThatNoPileTakes) {
  SetPile(kWasteGroup, kWastePile, {});
  Click(kWasteX, kWasteY);
  EXPECT_EQ(game->GetSelRank(), kFive);
  for (std::int32_t c = 0; c < 8; ++c) Click(PileX(c), kTopY);
  for (std::int32_t c = 0; c < 8; ++c) Click(PileX(c), kBottomY);
  EXPECT_EQ(Trace(), TLines(17, "undo 0"));
}

TEST_F(LayingTest, ACardThatDoesNotFitStaysPickedUpForTheNextPile) {
  SetPile(kWasteGroup, kWastePile, {TCard(2, 9), TCard(0, 3)});
  Click(kWasteX, kWasteY);
  Click(PileX(1), kTopY);  // the five of diamonds
  EXPECT_EQ(game->GetSelRank(), 3);
  Click(PileX(0), kTopY);  // the five of clubs
  // Three clicks give three "undo 0" lines, and the refused one adds nothing more. The lay then
  // lowers the waste counter and repaints: pile 0 goes from 4 to 3, and the waste shows the ten of
  // hearts, 2 * 13 + 9 = 35.
  const TLines trace = Trace();
  ASSERT_EQ(trace.size(), 5u);
  EXPECT_EQ(trace[0], "undo 0");
  EXPECT_EQ(trace[1], "undo 0");
  EXPECT_EQ(trace[2], "undo 0");
  EXPECT_EQ(trace[3], WastePanel(1));
  EXPECT_EQ(trace[4], "draw 3 17 43 30 4 17 43 30 5 18 44 31 5 18 44 31 35 52");
  EXPECT_EQ(game->GetSelSuit(), -1);
  EXPECT_EQ(game->TopImage(kTopRow, 0), 3);
}

// After the first four is laid, its twin lies on top of the waste and would fit column 4, also
// clubs. It must be picked up by a click of its own.
TEST_F(LayingTest, ALaidCardEndsThePickUpEvenBesideItsTwin) {
  SetPile(kWasteGroup, kWastePile, {TCard(0, 3), TCard(0, 3)});
  Click(kWasteX, kWasteY);
  Click(PileX(0), kTopY);
  Trace();
  Click(PileX(4), kTopY);  // the other five of clubs would take the second four
  EXPECT_EQ(Trace(), TLines{"undo 0"});
  EXPECT_EQ(game->TopImage(kTopRow, 4), 4);
}

// The dealt card equals the one picked up, so the waste's top would still fit the pile. The
// refusal can therefore come from nothing but the cleared selection.
TEST_F(LayingTest, ADealEndsThePickUp) {
  SetPile(kWasteGroup, kWastePile, {TCard(0, 3)});
  SetDeck({TCard(0, 3), TCard(1, 9)});
  Click(kWasteX, kWasteY);
  Click(kDeckX, kDeckY);
  Trace();
  Click(PileX(0), kTopY);
  EXPECT_EQ(Trace(), TLines{"undo 0"});
  EXPECT_EQ(game->TopImage(kTopRow, 0), 4);
}

TEST_F(LayingTest, BottomRowIsBuiltUp) {
  SetPile(kWasteGroup, kWastePile, {TCard(2, 6)});
  Click(kWasteX, kWasteY);
  Click(PileX(3), kBottomY);  // the six of hearts
  // The seven of hearts now tops the pile, picture 2 * 13 + 6 = 32.
  EXPECT_EQ(game->TopImage(kBottomRow, 3), 2 * 13 + 6);
}

// --- The end of a pass ---------------------------------------------------------------------

class PassTest : public GameTest {
 protected:
  // Starts before the first pass has been counted off: two deals left and no run-out mark. A pass
  // that ends takes the deals to 1 and sets the mark.
  void SetUp() override {
    ClearTable();
    SetFoundations();
    ChangeTable(*game, "deals 2; run-out no");
    Trace();
  }
};

// The four of clubs fits the five of clubs, so a move remains and the waste is not turned over,
// although the deck is empty and the deals drop from 2 to 1.
TEST_F(PassTest, TheLastCardOfAPassThatStillFitsOnlyCountsThePassOff) {
  SetPile(kWasteGroup, kWastePile, {TCard(1, 9)});
  SetDeck({TCard(0, 3)});
  Click(kDeckX, kDeckY);
  const TLines trace = Trace();
  ASSERT_EQ(trace.size(), 6u);
  // The repaint comes before the pass is counted off, so it still shows the ring.
  EXPECT_EQ(trace[0], "draw 4 17 43 30 4 17 43 30 5 18 44 31 5 18 44 31 3 54");
  EXPECT_EQ(trace[1], DeckPanel(0));
  EXPECT_EQ(trace[2], WastePanel(2));
  EXPECT_EQ(trace[3], "undo 1");
  EXPECT_EQ(trace[4], "settings 0");
  EXPECT_EQ(trace[5], DealsPanel(1));
  EXPECT_TRUE(game->GetDeckRunOut());
}

// None of the three cards fits a pile, so the last deal runs straight into the turn-over: the pass
// is counted off, the box is shown, and then the counters swap from 0 and 3 to 3 and 0 before the
// second repaint. The run-out mark is cleared again so that the next pass can be counted in its
// turn.
TEST_F(PassTest, TheLastCardOfTheFirstPassWithNoMoveTurnsTheWasteOver) {
  SetPile(kWasteGroup, kWastePile, {});
  SetDeck({TCard(1, 9), TCard(3, 0), TCard(2, 7)});
  Click(kDeckX, kDeckY);
  Click(kDeckX, kDeckY);
  Trace();
  Click(kDeckX, kDeckY);
  const TLines expected = {"draw 4 17 43 30 4 17 43 30 5 18 44 31 5 18 44 31 33 54",
                           DeckPanel(0),
                           WastePanel(3),
                           "undo 1",
                           "settings 0",
                           DealsPanel(1),
                           kTurnOverBox,
                           DeckPanel(3),
                           WastePanel(0),
                           "draw 4 17 43 30 4 17 43 30 5 18 44 31 5 18 44 31 53 52"};
  EXPECT_EQ(Trace(), expected);
  EXPECT_EQ(game->GetDeckCount(), 3);
  EXPECT_EQ(game->GetWasteCount(), 0);
  EXPECT_FALSE(game->GetDeckRunOut());
  // The second pass deals the former waste from its bottom card up (the last of them would
  // end the game).
  for (const TCard& card : {TCard(1, 9), TCard(3, 0)}) {
    Click(kDeckX, kDeckY);
    EXPECT_EQ(game->GetTopCard(kWasteGroup, kWastePile, true), card);
  }
}

// The turn-over has already moved both cards into the deck, so Undo has no card to give back. It
// still writes the unchanged counters, repaints and greys itself.
TEST_F(PassTest, UndoRightAfterTheTurnOverMovesNothing) {
  SetPile(kWasteGroup, kWastePile, {TCard(1, 9)});
  SetDeck({TCard(2, 7)});
  Click(kDeckX, kDeckY);
  Trace();
  game->Undo();
  EXPECT_EQ(Trace(), (TLines{DeckPanel(2), WastePanel(0),
                             "draw 4 17 43 30 4 17 43 30 5 18 44 31 5 18 44 31 53 52", "undo 0"}));
  game->Undo();
  EXPECT_TRUE(Trace().empty()) << "a greyed Undo does nothing";
}

// Two deals leave one card in the deck and three on the waste; Undo makes that two and two, with
// the eight of hearts, picture 33, on top again. The returned two of clubs must be the next card
// dealt, not the king-side order's following four of spades.
TEST_F(PassTest, UndoGivesTheLastDealBackAndTheNextDealBringsItAgain) {
  SetPile(kWasteGroup, kWastePile, {TCard(1, 9)});
  SetDeck({TCard(2, 7), TCard(0, 1), TCard(3, 3)});
  Click(kDeckX, kDeckY);
  Click(kDeckX, kDeckY);
  Trace();
  game->Undo();
  EXPECT_EQ(Trace(), (TLines{DeckPanel(2), WastePanel(2),
                             "draw 4 17 43 30 4 17 43 30 5 18 44 31 5 18 44 31 33 52", "undo 0"}));
  Click(kDeckX, kDeckY);
  EXPECT_EQ(game->GetTopCard(kWasteGroup, kWastePile, true), TCard(0, 1));
}

TEST_F(PassTest, UndoTakesBackTheOnlyCardOfTheWaste) {
  // The second pass after an empty waste was turned over: its first deal is the waste's only
  // card.
  SetPile(kWasteGroup, kWastePile, {});
  // Two cards, so that the first deal leaves one behind and does not end the pass.
  SetDeck({TCard(2, 7), TCard(0, 1)});
  ChangeTable(*game, "deals 1");
  Click(kDeckX, kDeckY);
  Trace();
  game->Undo();
  EXPECT_EQ(Trace(), (TLines{DeckPanel(2), WastePanel(0),
                             "draw 4 17 43 30 4 17 43 30 5 18 44 31 5 18 44 31 53 52", "undo 0"}));
  // Counts the deck's slots themselves, so a counter that was corrected without returning the card
  // would fail.
  EXPECT_EQ(game->GetDeck().PresentCount(), 2);
}

// UndoDraw is called directly here, with no deal clicked before it, and must still reset the
// selection to -1.
TEST_F(PassTest, UndoDrawEndsThePickUp) {
  SetPile(kWasteGroup, kWastePile, {TCard(1, 9), TCard(0, 3)});
  SetDeck({TCard(2, 7)});
  Click(kWasteX, kWasteY);
  ASSERT_EQ(game->GetSelRank(), 3);
  game->UndoDraw();
  EXPECT_EQ(game->GetSelSuit(), -1);
  EXPECT_EQ(game->GetSelRank(), -1);
}

// Undo returns the card but keeps the run-out mark. Dealing it again therefore writes the five
// usual lines with no deals panel, and the deals stay at 1 instead of dropping to 0.
TEST_F(PassTest, ACardGivenBackAfterThePassRanOutIsDealtWithoutCountingAgain) {
  SetPile(kWasteGroup, kWastePile, {TCard(1, 9)});
  SetDeck({TCard(0, 3)});  // fits the clubs five, so the pass runs out with a move left
  Click(kDeckX, kDeckY);
  ASSERT_EQ(game->GetDealsLeft(), 1);
  game->Undo();
  Trace();
  Click(kDeckX, kDeckY);
  EXPECT_EQ(Trace(), (TLines{"draw 4 17 43 30 4 17 43 30 5 18 44 31 5 18 44 31 3 54", DeckPanel(0),
                             WastePanel(2), "undo 1", "settings 0"}));
  EXPECT_EQ(game->GetDealsLeft(), 1);
}

// The pass is already counted and the four of clubs still has a place to go, so the click must
// neither take off another deal nor turn the waste over.
TEST_F(PassTest, ClickingTheEmptyDeckOfACountedPassDoesNothing) {
  SetPile(kWasteGroup, kWastePile, {TCard(0, 3)});
  SetDeck({});
  ChangeTable(*game, "deals 1; run-out yes");
  Click(kDeckX, kDeckY);
  EXPECT_TRUE(Trace().empty());
}

TEST_F(PassTest, TheEndOfThePassWaitsForAPileClickWithACardPickedUp) {
  SetPile(kWasteGroup, kWastePile, {TCard(1, 9), TCard(0, 3)});
  SetDeck({});
  ChangeTable(*game, "deals 1; run-out yes");
  Click(PileX(0), kTopY);  // nothing picked up: no end yet
  EXPECT_EQ(Trace(), TLines{"undo 0"});
  Click(kWasteX, kWasteY);
  Click(PileX(0), kTopY);  // lays the four; the ten of diamonds fits nowhere
  // Laying and ending the pass happen in one click: the waste falls to 1 and is repainted with the
  // ten of diamonds, 22, and then that card is turned over into the deck. No deals panel appears
  // because the pass was counted before.
  const TLines expected = {"undo 0",      "undo 0",
                           WastePanel(1), "draw 3 17 43 30 4 17 43 30 5 18 44 31 5 18 44 31 22 54",
                           kTurnOverBox,  DeckPanel(1),
                           WastePanel(0), "draw 3 17 43 30 4 17 43 30 5 18 44 31 5 18 44 31 53 52"};
  EXPECT_EQ(Trace(), expected);
}

// --- The verdict and the next game ---------------------------------------------------------

class EndGameTest : public GameTest {
 protected:
  // Every pile finished but the top row's first column, which waits for its king.
  void SetUp() override {
    SetFinishedTable();
    // Passing false takes the card off the pile, where the reads elsewhere pass true. Removing the
    // king of clubs leaves the table one card short of finished.
    game->GetTopCard(kTopRow, 0, false);
    Trace();
  }

  // A new deal writes exactly eight lines, beginning at index from and ending the trace. The size
  // is tested first, so the indexing after it stays in range. The line at from + 6 is not
  // compared.
  static bool IsNewDeal(const TLines& trace, std::size_t from) {
    return trace.size() == from + 8 && trace[from] == "undo 0" && trace[from + 1] == "settings 1" &&
           IsDraw(trace[from + 2]) && trace[from + 3] == DealsPanel(2) &&
           trace[from + 4] == DeckPanel(87) && trace[from + 5] == WastePanel(1) &&
           IsDraw(trace[from + 7]);
  }
};

TEST_F(EndGameTest, LayingTheLastCardInTheFirstPassStillShowsTheTurnOverThenWinsAtTheDeck) {
  SetPile(kWasteGroup, kWastePile, {TCard(0, 12)});
  SetDeck({});
  ChangeTable(*game, "deals 1; run-out yes");
  Click(kWasteX, kWasteY);
  Click(PileX(0), kTopY);
  const TLines laid = Trace();
  ASSERT_EQ(laid.size(), 8u);
  EXPECT_EQ(laid[4], kTurnOverBox);
  EXPECT_EQ(laid[5], DeckPanel(0));
  EXPECT_EQ(laid[6], WastePanel(0));

  // In the second pass an empty waste shows the turn-over again at every pile click with a card
  // picked up, until the deck is clicked.
  Click(kWasteX, kWasteY);
  Click(PileX(3), kBottomY);
  EXPECT_EQ(Trace(), (TLines{"undo 0", "undo 0", kTurnOverBox, DeckPanel(0), WastePanel(0),
                             "draw 12 25 38 51 12 25 38 51 11 24 37 50 11 24 37 50 53 54"}));

  // With deck and waste both empty, this click counts off the second pass, from 1 to 0, and the
  // verdict comes right after it.
  Click(kDeckX, kDeckY);
  const TLines won = Trace();
  ASSERT_GE(won.size(), 2u);
  EXPECT_EQ(won[0], DealsPanel(0));
  EXPECT_EQ(won[1], kWinNote);
  EXPECT_TRUE(IsNewDeal(won, 2));
}

TEST_F(EndGameTest, TheLastCardOfTheSecondPassLaidWinsAtOnce) {
  SetPile(kWasteGroup, kWastePile, {TCard(2, 9), TCard(0, 12)});
  SetDeck({});
  ChangeTable(*game, "deals 0; run-out yes");
  Click(kWasteX, kWasteY);
  Click(PileX(0), kTopY);
  const TLines trace = Trace();
  ASSERT_GE(trace.size(), 5u);
  EXPECT_EQ(trace[4], kWinNote) << "the ten of hearts left on the waste does not count";
  EXPECT_TRUE(IsNewDeal(trace, 5));
}

// The ten of diamonds fits nowhere and the king of clubs is still missing. The deal's five lines
// are followed by the count going from 1 to 0 and the loss note, and the new game starts with two
// deals again.
TEST_F(EndGameTest, TheLastCardOfTheSecondPassWithNoMoveLoses) {
  SetPile(kWasteGroup, kWastePile, {TCard(2, 9)});
  SetDeck({TCard(1, 9)});
  ChangeTable(*game, "deals 1; run-out no");
  Click(kDeckX, kDeckY);
  const TLines trace = Trace();
  ASSERT_GE(trace.size(), 7u);
  EXPECT_EQ(trace[5], DealsPanel(0));
  EXPECT_EQ(trace[6], kLossNote);
  EXPECT_TRUE(IsNewDeal(trace, 7));
  EXPECT_EQ(game->GetDealsLeft(), 2);
}

}  // namespace
}  // namespace velmoria::testing
