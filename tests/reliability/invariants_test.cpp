// The invariant check must notice every kind of damage a fault in the game could do, and must
// pass the states that play really reaches, an empty waste's pick-up among them.
#include "game/invariants.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "game/game_damage.h"
#include "tests/reliability/soak_view.h"

namespace velmoria {
namespace {

// The expected texts below rest on this deal: 87 cards in the deck, one in the waste, and a waste
// card that does not fit top-row pile 3.
constexpr std::uint32_t kSeed = 60;
// Seed 11's first deal, dealt to its end without laying a card, runs the deck out with a move
// left: the first pass is counted off and the game waits there.
constexpr std::uint32_t kRunsOutWithAMoveSeed = 11;

void DealOneCard(TGame& game) {
  game.Click(TMouseButton::mbLeft, 650, 400);
}

// Stops when the deck is empty, however many cards it held, so it relies on each click taking one.
void DealTheWholeDeck(TGame& game) {
  while (game.GetDeck().HasCards()) DealOneCard(game);
}

class InvariantsTest : public testing::Test {
 protected:
  TGame& Game() { return *game; }
  void DealOne() { DealOneCard(*game); }
  void PickUp() { game->Click(TMouseButton::mbLeft, 580, 400); }

  // Declared before the game, which is built on it and must be destroyed first.
  reliability::TSoakView view;
  std::unique_ptr<TGame> game = std::make_unique<TGame>(view, kSeed);
};

TEST_F(InvariantsTest, HoldInPlayedStates) {
  EXPECT_EQ(CheckInvariants(Game(), view.LastDrawn), "");
  DealOne();
  DealOne();
  PickUp();
  EXPECT_EQ(CheckInvariants(Game(), view.LastDrawn), "");
  // Undo twice empties the waste of this deal; its pick-up then reads as the five under the
  // first column, and that is no fault.
  Game().UndoDraw();
  // The deal put one card in the waste and DealOne two more, so it takes three UndoDraw calls to
  // reach zero.
  Game().UndoDraw();
  Game().UndoDraw();
  PickUp();
  ASSERT_EQ(Game().GetWasteCount(), 0);
  EXPECT_EQ(Game().GetSelRank(), kFive);
  EXPECT_EQ(CheckInvariants(Game()), "");
}

TEST_F(InvariantsTest, HoldWhenThePassRunsOutWithAMoveLeft) {
  reliability::TSoakView quiet;
  const auto runOut = std::make_unique<TGame>(quiet, kRunsOutWithAMoveSeed);
  DealTheWholeDeck(*runOut);
  // Asserted rather than expected: if the seed no longer led here, the checks below would pass or
  // fail for some other state.
  ASSERT_TRUE(runOut->GetDeckRunOut());
  ASSERT_EQ(runOut->GetDealsLeft(), 1);
  EXPECT_EQ(CheckInvariants(*runOut), "");
  // The last card given back and dealt again: one card in the deck at most, Undo greyed while
  // it is there.
  runOut->Undo();
  EXPECT_EQ(CheckInvariants(*runOut), "");
  DealOneCard(*runOut);
  EXPECT_EQ(CheckInvariants(*runOut), "");
}

// One row of the table below: Do harms a sound game, and Expected is looked for anywhere in the
// description. Seed comes last with a default, so that only rows needing the run-out deal name
// one.
struct TDamage {
  const char* Name;
  std::function<void(TGameDamage&)> Do;
  // A piece of the description the check must give.
  const char* Expected;
  std::uint32_t Seed = kSeed;
};

TEST_F(InvariantsTest, NoticeEveryKindOfDamage) {
  // Most rows also mend the counters that the damage would upset, so that the description found is
  // about the damage meant and not about a side effect.
  const TDamage damages[] = {
      {"a card lost from the deck",
       [](TGameDamage& g) {
         for (TCard& slot : g.Deck.Cards) {
           if (slot.Present) {
             slot.Present = false;
             break;
           }
         }
         // The counter follows the lost card, which leaves the missing copy to be noticed: one
         // where there should be two.
         g.DeckCount -= 1;
       },
       "is there 1 times (deck"},
      {"a waste card doubled",
       [](TGameDamage& g) {
         // Puts in a third copy of the waste's top card; the counter is raised with it.
         g.Game.PutCard(kWasteGroup, kWastePile, false,
                        g.Game.PeekTopCard(kWasteGroup, kWastePile));
         g.WasteCount += 1;
       },
       "is there 3 times"},
      {"a deck slot changed into another card",
       [](TGameDamage& g) { g.Deck.Cards[7].Rank = (g.Deck.Cards[7].Rank + 1) % kRankCount; },
       "the deck has"},
      {"a deck slot with no real card", [](TGameDamage& g) { g.Deck.Cards[3].Suit = 4; },
       "a deck slot holds no real card: suit 4"},
      {"a waste card with no real rank",
       [](TGameDamage& g) { g.Piles[kWasteGroup][kWastePile][0].Rank = 13; },
       "the waste holds no real card"},
      {"DeckCount off by one", [](TGameDamage& g) { g.DeckCount += 1; },
       "DeckCount is 88 but the deck holds 87 cards"},
      {"WasteCount off by one", [](TGameDamage& g) { g.WasteCount = 0; },
       "WasteCount is 0 but the waste holds 1 cards"},
      {"a gap under the waste's top card",
       [](TGameDamage& g) {
         // A second card has to lie on top before slot 0 can be emptied and leave a gap. The card
         // taken out goes back to the deck, so no copy is missing.
         g.Game.Click(TMouseButton::mbLeft, 650, 400);
         TCard& bottom = g.Piles[kWasteGroup][kWastePile][0];
         bottom.Present = false;
         g.Deck.ReturnCard(bottom);
         g.DeckCount += 1;
         g.WasteCount -= 1;
       },
       "the waste has 1 cards but slot 0 is empty"},
      {"a card laid against the rules",
       [](TGameDamage& g) {
         // MoveCard lays the card without asking the rules and leaves WasteCount alone, so the
         // counter is lowered by hand.
         g.Game.MoveCard(kWasteGroup, kWastePile, kTopRow, 3);
         g.WasteCount -= 1;
       },
       "top-row pile 3 slot 1 holds"},
      {"a bottom row without its six",
       [](TGameDamage& g) {
         TCard& six = g.Piles[kBottomRow][4][0];
         six.Present = false;
         // The six returns to the deck, so both its copies still exist and only the pile's
         // founding card is gone.
         g.Deck.ReturnCard(six);
         g.DeckCount += 1;
       },
       "bottom-row pile 4 has lost its founding card"},
      {"a card in a pile that is never used",
       [](TGameDamage& g) {
         // The card is moved, not copied, so the piles in play are one short and CheckInvariants
         // itself finds it. A mere copy is left to CheckUnusedPiles, as a later test shows.
         g.Game.MoveCard(kWasteGroup, kWastePile, 5, 3);
         g.WasteCount -= 1;
       },
       "unused pile 5/3 holds cards"},
      {"a ninth top-row pile",
       [](TGameDamage& g) {
         // Piles count from 0, so 8 is the ninth, one past the last column.
         g.Game.MoveCard(kWasteGroup, kWastePile, kTopRow, 8);
         g.WasteCount -= 1;
       },
       "unused pile 0/8 holds cards"},
      {"three passes left", [](TGameDamage& g) { g.DealsLeft = 3; },
       "DealsLeft is 3, outside 0...2"},
      {"a pass below none", [](TGameDamage& g) { g.DealsLeft = -1; }, "DealsLeft is -1"},
      {"a pick-up of a card the waste does not show",
       [](TGameDamage& g) {
         const TCard top = g.Game.PeekTopCard(kWasteGroup, kWastePile);
         g.SelSuit = top.Suit;
         // The remainder keeps the rank a real one, 12 going round to 0, so the pick-up is wrong
         // only in not matching the waste.
         g.SelRank = (top.Rank + 1) % kRankCount;
       },
       "the pick-up is suit"},
      {"half a pick-up",
       [](TGameDamage& g) {
         g.SelSuit = -1;
         g.SelRank = g.Game.PeekTopCard(kWasteGroup, kWastePile).Rank;
       },
       "the pick-up is suit -1"},
      {"the run-out flag of a game just dealt", [](TGameDamage& g) { g.DeckRunOut = true; },
       "the first pass is marked run out but not counted off"},
      {"the last pass counted off while the deck holds cards",
       [](TGameDamage& g) { g.DealsLeft = 0; },
       "the last pass was counted off without running out"},
      {"the first pass run out but not counted",
       [](TGameDamage& g) {
         DealTheWholeDeck(g.Game);
         // Running out left DealsLeft at 1 and the flag set; both go back to their values before
         // that, as if the end of the pass had gone unnoticed.
         g.DealsLeft = 2;
         g.DeckRunOut = false;
       },
       "the first pass ran out uncounted", kRunsOutWithAMoveSeed},
      {"the run-out flag cleared with the waste still full",
       [](TGameDamage& g) {
         DealTheWholeDeck(g.Game);
         // Here DealsLeft stays at 1, so the flag alone disagrees with the empty deck.
         g.DeckRunOut = false;
       },
       "a pass ran out uncounted", kRunsOutWithAMoveSeed},
      {"two cards given back after the deck ran out",
       [](TGameDamage& g) {
         DealTheWholeDeck(g.Game);
         g.Game.UndoDraw();
         // The first card back is allowed, as HoldWhenThePassRunsOutWithAMoveLeft shows; this
         // second one is the fault.
         g.Game.UndoDraw();
       },
       "only one card can come back after the deck ran out", kRunsOutWithAMoveSeed},
      {"Undo left enabled after giving the last card back",
       [](TGameDamage& g) {
         DealTheWholeDeck(g.Game);
         // UndoDraw gives the card back without greying Undo, which the menu's own Undo does.
         g.Game.UndoDraw();
       },
       "Undo is still enabled after giving a card back", kRunsOutWithAMoveSeed},
      {"Undo enabled before a card is turned", [](TGameDamage& g) { g.UndoEnabled = true; },
       "Undo and the deal mode are both enabled"},
      {"the deal mode open after a card is turned",
       [](TGameDamage& g) {
         DealOneCard(g.Game);
         // Undo is switched off as the deal mode is opened, or the two would be reported as both
         // enabled.
         g.UndoEnabled = false;
         g.SettingsEnabled = true;
       },
       "the deal mode is open with DealsLeft 2 and 86 cards in the deck"},
      {"half a click target",
       [](TGameDamage& g) {
         g.DstSuit = -1;
         g.DstRank = 3;
       },
       "the pile clicked reads as suit -1 rank 3"},
      {"a pile's height kept one too high",
       [](TGameDamage& g) { g.PileFills[kTopRow][2].Height += 1; },
       "top-row pile 2 is kept as height 2, end 1 but its slots give height 1, end 1"},
      {"a card taken behind the pile's fill",
       [](TGameDamage& g) {
         g.Game.Click(TMouseButton::mbLeft, 650, 400);
         TCard& top = g.Piles[kWasteGroup][kWastePile][1];
         // The slot is emptied directly, so the kept fill still says height 2 while the cards and
         // counters all agree on one.
         top.Present = false;
         g.Deck.ReturnCard(top);
         g.DeckCount += 1;
         g.WasteCount -= 1;
       },
       "the waste is kept as height 2, end 2 but its slots give height 1, end 1"},
      {"a pile's end kept below a card", [](TGameDamage& g) { g.PileFills[kBottomRow][7].End = 0; },
       "bottom-row pile 7 is kept as height 1, end 0"},
      {"a pile's picture kept from before its top changed",
       [](TGameDamage& g) { g.PilePictures[kColumnCount + 3] = kEmptyPicture; },
       "bottom-row pile 3 is kept showing picture 53 but its top card gives"},
      {"the waste's picture kept after its card was taken",
       [](TGameDamage& g) {
         TCard& top = g.Piles[kWasteGroup][kWastePile][0];
         top.Present = false;
         // Unlike the row above that takes a card behind the fill, this one clears the fill too,
         // leaving the picture as the stale part.
         g.PileFills[kWasteGroup][kWastePile] = {};
         g.Deck.ReturnCard(top);
         g.DeckCount += 1;
         g.WasteCount -= 1;
         g.UndoEnabled = false;
         g.SettingsEnabled = false;
       },
       "the waste is kept showing picture"},
      {"the deck's count kept one too low",
       [](TGameDamage& g) {
         for (TCard& slot : g.Deck.Cards) {
           if (slot.Present) {
             g.Deck.DealCard();  // takes this very slot
             // DealCard lowered the deck's own count to 86 and emptied the slot; filling the slot
             // again makes 87 cards, which DeckCount still says.
             slot.Present = true;
             break;
           }
         }
       },
       "the deck is kept as 86 cards but its slots hold 87"},
  };
  for (const TDamage& damage : damages) {
    SCOPED_TRACE(damage.Name);
    reliability::TSoakView quiet;
    const auto damaged = std::make_unique<TGame>(quiet, damage.Seed);
    // The game must be sound before it is damaged, or a fault already there could be taken for the
    // one meant.
    ASSERT_EQ(CheckInvariants(*damaged), "");
    TGameDamage access(*damaged);
    damage.Do(access);
    // Must run while access is alive, because the end of a TGameDamage works the fills out again
    // and would mend some of the damage.
    const std::string found = CheckInvariants(*damaged);
    EXPECT_NE(found.find(damage.Expected), std::string::npos) << "got: \"" << found << "\"";
  }
}

TEST_F(InvariantsTest, UnusedPilesCheckFindsACopyThere) {
  EXPECT_EQ(CheckUnusedPiles(Game()), "");
  // A copy that appears in a pile no rule uses leaves the count of the piles in play whole.
  Game().PutCard(7, 2, false, TCard(1, 1));
  // Passing here is intended: this check does not see an extra copy outside the piles in play, so
  // CheckUnusedPiles has to be called as well.
  EXPECT_EQ(CheckInvariants(Game()), "");
  EXPECT_EQ(CheckUnusedPiles(Game()), "unused pile 7/2 holds cards");
}

TEST_F(InvariantsTest, UnusedPilesCheckFindsAFillKeptThere) {
  {
    TGameDamage access(Game());
    // Only End is changed, so the slots stay empty and the kept fill alone is wrong.
    access.PileFills[12][4].End = 3;
    EXPECT_EQ(CheckInvariants(Game()), "") << "the piles in play are all in step";
    EXPECT_EQ(CheckUnusedPiles(Game()),
              "unused pile 12/4 is kept as height 0, end 3 but its slots give height 0, end 0");
  }
  EXPECT_EQ(CheckUnusedPiles(Game()), "") << "the damage's end works the fills out again";
}

TEST(PicturesCheck, TakesTheFiftySixPicturesOnly) {
  TTablePictures drawn{};
  drawn.fill(55);
  EXPECT_EQ(CheckPictures(drawn), "");
  drawn[16] = 56;
  EXPECT_EQ(CheckPictures(drawn), "place 16 was drawn with picture 56, outside 0...55");
  // Puts place 16 right again with the lowest picture allowed, leaving place 3 as the only bad
  // one.
  drawn[16] = 0;
  drawn[3] = -1;
  EXPECT_EQ(CheckPictures(drawn), "place 3 was drawn with picture -1, outside 0...55");
}

TEST_F(InvariantsTest, ExpectedPanelsFollowTheCounters) {
  EXPECT_EQ(ExpectedPanelText(Game(), 0), "Осталось раздач: 2");
  EXPECT_EQ(ExpectedPanelText(Game(), 1), "Карт в колоде: 87");
  EXPECT_EQ(ExpectedPanelText(Game(), 2), "Карт в складе: 1");
  EXPECT_EQ(ExpectedPanelText(Game(), 3), "Строгая раздача");
  // The mode is chosen before a card is turned, since the deal mode may not be open after that.
  Game().ChooseRandomDeal();
  DealOne();
  EXPECT_EQ(ExpectedPanelText(Game(), 1), "Карт в колоде: 86");
  EXPECT_EQ(ExpectedPanelText(Game(), 3), "Раздача вразнобой");
}

}  // namespace
}  // namespace velmoria
