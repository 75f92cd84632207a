// Whole ends of games played by clicks, each checked as the one trace the player sees: the
// count-off of a pass, the turn-over box, the verdict and the next deal.
#include <array>

#include "game/geometry.h"
#include "tests/core/game_fixture.h"
#include "tests/core/trace_lines.h"

namespace velmoria::testing {
namespace {

// The suits of the strict deal's columns.
constexpr std::array<std::int32_t, 8> kColumnSuit = {0, 1, 3, 2, 0, 1, 3, 2};

// What the table shows, kept by the test as the cards move: the 16 row piles, the waste, the
// deck.
class TTableShown {
 public:
  TTableShown() {
    for (std::int32_t c = 0; c < 8; ++c) {
      Pictures[c] = FacePicture(kColumnSuit[c], kFive);
      Pictures[8 + c] = FacePicture(kColumnSuit[c], kSix);
    }
    Pictures[16] = kEmptyPicture;
    Pictures[17] = kBackPicture;
  }

  void Row(std::int32_t row, std::int32_t column, TCard card) {
    Pictures[8 * row + column] = FacePicture(card.Suit, card.Rank);
  }
  void Waste(std::int32_t picture) { Pictures[16] = picture; }
  void Deck(std::int32_t picture) { Pictures[17] = picture; }
  std::string Draw() const { return DrawLine(Pictures); }

 private:
  TTablePictures Pictures{};
};

class EndOfGameTest : public GameTest {
 protected:
  void ClickDeck() { Click(kDeckX, kDeckY); }
  void ClickWaste() { Click(kWasteX, kWasteY); }
  void ClickPile(std::int32_t row, std::int32_t column) {
    Click(PileX(column), row == kTopRow ? kTopY : kBottomY);
  }

  // The lines of a new deal, whatever it dealt: the menus, the table and the four panels.
  TLines NewDealLines() const {
    const std::string drawn = DrawLine(game->TablePictures());
    return {"undo 0",      "settings 1",  drawn,        DealsPanel(2),
            DeckPanel(87), WastePanel(1), kStrictPanel, drawn};
  }
};

// The strict deal's fives and sixes as dealt, the first waste card given back, and the deck
// stacked so that every card fits the moment it comes: the fours, threes, twos, aces and kings
// of the top row column by column, then the sevens to the queens of the bottom row.
TEST_F(EndOfGameTest, AGameWonInTheFirstPassCountsOffBothPassesThenWins) {
  struct TPlay {
    TCard Card;
    std::int32_t Row;
    std::int32_t Column;
  };
  std::vector<TPlay> plays;
  for (std::int32_t rank : {3, 2, 1, kAce, kKing}) {
    for (std::int32_t c = 0; c < 8; ++c) plays.push_back({TCard(kColumnSuit[c], rank), kTopRow, c});
  }
  for (std::int32_t rank = 6; rank <= kQueen; ++rank) {
    for (std::int32_t c = 0; c < 8; ++c) {
      plays.push_back({TCard(kColumnSuit[c], rank), kBottomRow, c});
    }
  }
  ASSERT_EQ(plays.size(), 88u);
  SetPile(kWasteGroup, kWastePile, {});
  std::vector<TCard> deck;
  deck.reserve(plays.size());
  for (const TPlay& play : plays) deck.push_back(play.Card);
  StackDeck(*game, deck);
  Trace();

  TTableShown shown;
  TLines expected;
  for (std::size_t i = 0; i < plays.size(); ++i) {
    const TPlay& play = plays[i];
    const std::int32_t left = 87 - static_cast<std::int32_t>(i);
    ClickDeck();
    ClickWaste();
    ClickPile(play.Row, play.Column);

    // The deck click paints before the pass is counted off: the last card leaves the ring.
    shown.Waste(FacePicture(play.Card.Suit, play.Card.Rank));
    shown.Deck(left > 0 ? kBackPicture : kRingPicture);
    for (const std::string& line : {shown.Draw(), DeckPanel(left), WastePanel(1),
                                    std::string("undo 1"), std::string("settings 0")}) {
      expected.push_back(line);
    }
    if (left == 0) expected.push_back(DealsPanel(1));
    // The pick-up, then the card laid.
    shown.Row(play.Row, play.Column, play.Card);
    shown.Waste(kEmptyPicture);
    for (const std::string& line :
         {std::string("undo 0"), std::string("undo 0"), WastePanel(0), shown.Draw()}) {
      expected.push_back(line);
    }
  }
  // The last card laid leaves no move: the turn-over box comes with nothing to turn over.
  for (const std::string& line : {kTurnOverBox, DeckPanel(0), WastePanel(0), shown.Draw()}) {
    expected.push_back(line);
  }
  ASSERT_EQ(Trace(), expected);
  EXPECT_EQ(game->GetDealsLeft(), 1);
  EXPECT_FALSE(game->GetDeckRunOut());

  // The deck click on the empty deck counts off the second pass and brings the win at once.
  ClickDeck();
  expected = {DealsPanel(0), kWinNote};
  for (const std::string& line : NewDealLines()) expected.push_back(line);
  EXPECT_EQ(Trace(), expected);
  EXPECT_EQ(game->GetDealsLeft(), 2);
  EXPECT_FALSE(game->GetDeckRunOut());
}

// The second pass: the top row's first clubs pile shows its ace, the other clubs pile its two.
// Both kings of clubs are left, one on the waste, the other the deck's last card.
TEST_F(EndOfGameTest, ANewDealAfterUndoWhenNoMoveIsLeftCountsTheNextGameAgain) {
  const TCard king(0, kKing);
  ClearTable();
  SetFoundations();
  SetPile(kTopRow, 0, {TCard(0, 4), TCard(0, 3), TCard(0, 2), TCard(0, 1), TCard(0, kAce)});
  SetPile(kTopRow, 4, {TCard(0, 4), TCard(0, 3), TCard(0, 2), TCard(0, 1)});
  SetPile(kWasteGroup, kWastePile, {king});
  SetDeck({king});
  ChangeTable(*game, "deals 1; run-out no");
  game->Undo();  // greyed since the deal: does nothing
  Trace();

  TTableShown shown;
  shown.Row(kTopRow, 0, TCard(0, kAce));
  shown.Row(kTopRow, 4, TCard(0, 1));
  shown.Waste(FacePicture(0, kKing));

  // The last card of the second pass fits the ace: the pass is counted off and play goes on.
  ClickDeck();
  shown.Deck(kRingPicture);
  EXPECT_EQ(Trace(), (TLines{shown.Draw(), DeckPanel(0), WastePanel(2), "undo 1", "settings 0",
                             DealsPanel(0)}));
  // Undo gives it back; the king below is laid on the ace instead.
  game->Undo();
  shown.Deck(kBackPicture);
  EXPECT_EQ(Trace(), (TLines{DeckPanel(1), WastePanel(1), shown.Draw(), "undo 0"}));
  ClickWaste();
  ClickPile(kTopRow, 0);
  shown.Row(kTopRow, 0, king);
  shown.Waste(kEmptyPicture);
  EXPECT_EQ(Trace(), (TLines{"undo 0", "undo 0", WastePanel(0), shown.Draw()}));

  // The card dealt again counts nothing and asks for no verdict, though it fits nowhere now.
  ClickDeck();
  shown.Waste(FacePicture(0, kKing));
  shown.Deck(kCrossPicture);
  EXPECT_EQ(Trace(), (TLines{shown.Draw(), DeckPanel(0), WastePanel(1), "undo 1", "settings 0"}));
  EXPECT_EQ(game->GetDealsLeft(), 0);
  // A pile click with nothing picked up only greys Undo: the game waits.
  ClickPile(kTopRow, 0);
  EXPECT_EQ(Trace(), TLines{"undo 0"});

  // Its pick-up and a pile click bring the verdict and the next deal.
  ClickWaste();
  ClickPile(kTopRow, 0);
  TLines expected = {"undo 0", "undo 0", kLossNote};
  for (const std::string& line : NewDealLines()) expected.push_back(line);
  EXPECT_EQ(Trace(), expected);

  // The next game's first pass is counted off again when its deck runs out.
  for (int deal = 1; deal < 87; ++deal) ClickDeck();
  ASSERT_EQ(game->GetDealsLeft(), 2);
  Trace();
  ClickDeck();
  const TLines lastDeal = Trace();
  ASSERT_GE(lastDeal.size(), 6u);
  EXPECT_EQ(lastDeal[1], DeckPanel(0));
  EXPECT_EQ(lastDeal[5], DealsPanel(1));
  EXPECT_EQ(game->GetDealsLeft(), 1);
}

}  // namespace
}  // namespace velmoria::testing
