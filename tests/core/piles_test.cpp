/*
 * Lays piles by hand, acts on them through the game's calls and compares the slots, top cards and
 * pictures that result. A pile is a fixed array of slots, each with a Present flag, and its top is
 * the last card of the unbroken run from slot 0. Tables with gaps are written through TGameDamage;
 * that object must be gone before the game is asked again, because the piles are counted anew when
 * the writing ends.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "game/game_damage.h"
#include "game/invariants.h"
#include "game/rules.h"
#include "tests/core/game_fixture.h"

namespace velmoria::testing {
namespace {

class PilesTest : public GameTest {};

TEST_F(PilesTest, TopImageIsTheTopCardsPictureOrTheEmptyPlace) {
  SetPile(3, 4, {});
  EXPECT_EQ(game->TopImage(3, 4), kEmptyPicture);
  SetPile(3, 4, {TCard(0, 1), TCard(2, 11)});
  // The queen of hearts: 2 * 13 + 11 = 37.
  EXPECT_EQ(game->TopImage(3, 4), 37);
}

TEST_F(PilesTest, GetTopCardWithKeepLeavesThePile) {
  SetPile(kBottomRow, 2, {TCard(3, 5), TCard(3, 6)});
  // Reads twice, so a first read that quietly took the card would show the five-rank card below it
  // on the second pass.
  for (int i = 0; i < 2; ++i) {
    const TCard top = game->GetTopCard(kBottomRow, 2, true);
    EXPECT_EQ(top, TCard(3, 6));
  }
  EXPECT_TRUE(game->GetPiles()[kBottomRow][2][1].Present);
}

TEST_F(PilesTest, GetTopCardWithoutKeepTakesTheCard) {
  SetPile(kBottomRow, 2, {TCard(3, 5), TCard(3, 6)});
  const TCard taken = game->GetTopCard(kBottomRow, 2, false);
  EXPECT_EQ(taken.Rank, 6);
  // The taken card comes back with its rank but marked absent, so a caller can't use Present to
  // learn whether it got a card.
  EXPECT_FALSE(taken.Present);
  EXPECT_EQ(game->GetTopCard(kBottomRow, 2, false).Rank, 5);
}

// An empty pile gives no error and no blank card: the read falls back to slot 0 of the first
// top-row pile. Code that must tell empty from full has to ask PileHasCards instead of looking at
// the returned card.
TEST_F(PilesTest, AnEmptyPileReadsAsTheFiveUnderTheFirstColumn) {
  SetPile(kWasteGroup, kWastePile, {});
  const TCard five = game->GetTopCard(kWasteGroup, kWastePile, true);
  EXPECT_EQ(five, game->GetPiles()[kTopRow][0][0]);
  EXPECT_EQ(five.Rank, kFive);
  EXPECT_TRUE(five.Present);
  // Taking from an empty pile changes nothing, not even the five it reads as.
  game->GetTopCard(5, 5, false);
  EXPECT_TRUE(game->GetPiles()[kTopRow][0][0].Present);
}

TEST_F(PilesTest, PutCardFillsTheLowestAbsentSlotAndMarksItPresent) {
  SetPile(4, 1, {TCard(0, 0), TCard(0, 1), TCard(0, 2)});
  TCard card(1, 9);
  // The flag is cleared on purpose, as on a card just returned by GetTopCard; the put has to set
  // it again or the card would be lost from the pile.
  card.Present = false;
  game->PutCard(4, 1, false, card);
  EXPECT_EQ(game->GetPiles()[4][1][3], TCard(1, 9));
}

TEST_F(PilesTest, PutCardFromAnEmptyDeckDoesNothing) {
  SetDeck({});
  SetPile(kWasteGroup, kWastePile, {TCard(1, 1)});
  Trace();
  // With true as third argument the card is drawn from the deck, so the blank card passed here is
  // only a filler.
  game->PutCard(kWasteGroup, kWastePile, true, TCard());
  EXPECT_FALSE(game->GetPiles()[kWasteGroup][kWastePile][1].Present);
  EXPECT_TRUE(Trace().empty()) << "no note for a put from an empty deck";
}

TEST_F(PilesTest, AFullPileTakesNothingAndTheDeckKeepsItsCard) {
  const std::vector<TCard> full(kPileSize, TCard(2, 2));
  LayPile(*game, 6, 6, full);
  // A reference to the live pile, so the loop after the two puts sees any slot they changed.
  const TPile& pile = game->GetPiles()[6][6];
  const std::int32_t inDeck = game->GetDeck().PresentCount();
  Trace();
  // One put from the deck and one of a given card. The first must check for room before it draws,
  // or the deck would lose a card that lands nowhere.
  game->PutCard(6, 6, true, TCard());
  game->PutCard(6, 6, false, TCard(3, 3));
  EXPECT_EQ(game->GetDeck().PresentCount(), inDeck);
  for (const TCard& slot : pile) EXPECT_EQ(slot, TCard(2, 2));
  EXPECT_TRUE(Trace().empty());
}

TEST_F(PilesTest, AFullPileShowsItsLastSlotOnTop) {
  std::vector<TCard> full(kPileSize, TCard(2, 2));
  full.back() = TCard(1, 12);
  LayPile(*game, 6, 6, full);
  // The king of diamonds, 1 * 13 + 12 = 25. There is no absent slot to stop at in a full pile, so
  // the top has to be found from the pile's end.
  EXPECT_EQ(game->TopImage(6, 6), 25);
  const TCard taken = game->GetTopCard(6, 6, false);
  EXPECT_EQ(taken.Rank, 12);
  EXPECT_FALSE(taken.Present);
  EXPECT_EQ(game->TopImage(6, 6), 2 * 13 + 2);
}

TEST_F(PilesTest, MoveCardTakesTheWasteTopOntoARowPile) {
  SetPile(kWasteGroup, kWastePile, {TCard(1, 7), TCard(0, 3)});
  SetPile(kTopRow, 0, {TCard(0, 4)});
  // The four of clubs goes onto the five of clubs, and the eight of diamonds under it becomes the
  // waste's top.
  game->MoveCard(kWasteGroup, kWastePile, kTopRow, 0);
  EXPECT_EQ(game->GetTopCard(kTopRow, 0, true), TCard(0, 3));
  EXPECT_EQ(game->GetTopCard(kWasteGroup, kWastePile, true), TCard(1, 7));
}

TEST_F(PilesTest, PileHasCardsFindsACardInTheLastSlot) {
  SetPile(9, 8, {});
  EXPECT_FALSE(game->PileHasCards(9, 8));
  TGameDamage(*game).Piles[9][8][103] = TCard(0, 0);  // a card no put can leave there
  EXPECT_TRUE(game->PileHasCards(9, 8));
}

// The run of cards from the first slot up, and one past the highest card, gaps and all.
TEST(PileFill, CountsTheUnbrokenRunAndTheEndPastTheHighestCard) {
  struct TCase {
    std::vector<std::int32_t> Present;
    TPileFill Fill;
  };
  // Each Fill is the run, then the end. Slots 0, 1 and 5 give {2, 6}: the run breaks at slot 2,
  // while the end is one past slot 5. With slot 1 alone the run is 0, though the end is 2.
  const TCase cases[] = {
      {{}, {0, 0}},  {{0, 1, 2}, {3, 3}},  {{0, 1, 5}, {2, 6}},
      {{1}, {0, 2}}, {{0, 103}, {1, 104}}, {{103}, {0, 104}},
  };
  for (const TCase& test : cases) {
    TPile pile{};
    for (const std::int32_t slot : test.Present) pile[slot] = TCard(0, 0);
    EXPECT_EQ(CountPileFill(pile), test.Fill) << ::testing::PrintToString(test.Present);
  }
  TPile full{};
  full.fill(TCard(0, 0));
  EXPECT_EQ(CountPileFill(full), (TPileFill{kPileSize, kPileSize}));
}

// A table written from outside is read again from its slots when the writing ends: every
// pile's height, top card and picture, and the deck's count.
TEST_F(PilesTest, ARecountReadsEveryPileAgainFromItsSlots) {
  std::vector<TCard> laid;
  {
    TGameDamage damage(*game);
    // As after a lay: the deal mode closes once a card has gone onto a row.
    damage.SettingsEnabled = false;
    for (const TPilePlace& place : kPilePlaces) {
      const TCard first = damage.Piles[place.Group][place.Pile][0];
      // The next card by the row's own direction: a five in the top row is followed by a four, a
      // six in the bottom row by a seven.
      const TCard next(first.Suit, NextRank(kRowRules[place.Group], first.Rank));
      // The card comes from the deck, so that every card is still somewhere once.
      auto slot =
          std::find_if(damage.Deck.Cards.begin(), damage.Deck.Cards.end(), [&](const TCard& card) {
            // Asking for Present matters because two columns share a suit: the second must find
            // the other copy, not the slot the first has just emptied.
            return card.Present && card.Suit == next.Suit && card.Rank == next.Rank;
          });
      // Stops the test before the iterator is used, since the end iterator must not be
      // dereferenced.
      ASSERT_NE(slot, damage.Deck.Cards.end());
      // The flag and the count go down together, as both record the same card leaving the deck.
      slot->Present = false;
      --damage.DeckCount;
      damage.Piles[place.Group][place.Pile][1] = next;
      laid.push_back(next);
    }
  }
  EXPECT_EQ(CheckInvariants(*game), "");
  for (std::size_t i = 0; i < laid.size(); ++i) {
    const TPilePlace& place = kPilePlaces[i];
    const TCard top = game->PeekTopCard(place.Group, place.Pile);
    EXPECT_TRUE(top.Suit == laid[i].Suit && top.Rank == laid[i].Rank) << "place " << i;
    EXPECT_EQ(game->PileCards(place.Group, place.Pile).size(), 2u) << "place " << i;
  }
}

TEST_F(PilesTest, TablePicturesShowTheWasteAndTheDeckState) {
  SetFoundations();
  SetPile(kWasteGroup, kWastePile, {});
  struct TCase {
    bool DeckHasCards;
    std::int32_t DealsLeft;
    std::int32_t DeckPicture;
  };
  // A deck with cards shows its back whatever the deals left. An empty one shows the ring while a
  // deal remains and the cross at none.
  for (const TCase& c :
       {TCase{true, 0, kBackPicture}, TCase{true, 2, kBackPicture}, TCase{false, 2, kRingPicture},
        TCase{false, 1, kRingPicture}, TCase{false, 0, kCrossPicture}}) {
    if (c.DeckHasCards) {
      SetDeck({TCard(1, 1)});
    } else {
      SetDeck({});
    }
    ChangeTable(*game, "deals " + std::to_string(c.DealsLeft));
    const TTablePictures pictures = game->TablePictures();
    EXPECT_EQ(pictures[17], c.DeckPicture) << "deals left " << c.DealsLeft;
    EXPECT_EQ(pictures[16], kEmptyPicture);
  }
  const TTablePictures pictures = game->TablePictures();
  const TTablePictures rows = {4, 17, 43, 30, 4, 17, 43, 30, 5, 18, 44, 31, 5, 18, 44, 31};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(pictures[i], rows[i]) << "place " << i;
}

// No play leaves a gap under a pile's top, but a table broken so still reads as its slots say:
// the top card is the one below the first absent slot, and a put fills that slot.
TEST_F(PilesTest, APileWithAGapReadsBelowItAndAPutClosesIt) {
  const TCard a(0, 1), b(0, 2), c(0, 3), d(0, 4), x(2, 7), y(2, 8);
  SetPile(kWasteGroup, kWastePile, {a, b, c, d});
  // The temporary ends with this statement, so the pile is already recounted when the first step
  // looks at it.
  TGameDamage(*game).Piles[kWasteGroup][kWastePile][1].Present = false;
  struct TStep {
    const char* Done;
    std::function<void()> Do;
    std::int32_t Picture;
    std::size_t Cards;
    bool HasCards;
  };
  // The steps build on each other and can't be reordered. Slots go from a _ c d to _ _ c d, x _ c
  // d, x y c d and x y c. Filling the gap joins the cards above it to the run, so the count jumps
  // from 1 to 4.
  const TStep steps[] = {
      {"the gap made", [] {}, FacePicture(a.Suit, a.Rank), 1, true},
      {"the card below it taken",
       [&] { EXPECT_EQ(game->GetTopCard(kWasteGroup, kWastePile, false).Rank, a.Rank); },
       kEmptyPicture, 0, true},
      {"a card put into the first slot", [&] { game->PutCard(kWasteGroup, kWastePile, false, x); },
       FacePicture(x.Suit, x.Rank), 1, true},
      {"the gap filled", [&] { game->PutCard(kWasteGroup, kWastePile, false, y); },
       FacePicture(d.Suit, d.Rank), 4, true},
      {"the top taken above the gap",
       [&] { EXPECT_EQ(game->GetTopCard(kWasteGroup, kWastePile, false).Rank, d.Rank); },
       FacePicture(c.Suit, c.Rank), 3, true},
  };
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.Done);
    step.Do();
    EXPECT_EQ(game->TopImage(kWasteGroup, kWastePile), step.Picture);
    EXPECT_EQ(game->TablePictures()[kWastePlaceIndex], step.Picture);
    EXPECT_EQ(game->WasteCards().size(), step.Cards);
    EXPECT_EQ(game->PileHasCards(kWasteGroup, kWastePile), step.HasCards);
  }
  const std::vector<TCard> left(game->WasteCards().begin(), game->WasteCards().end());
  EXPECT_EQ(left, (std::vector<TCard>{x, y, c}));
}

// A card left above a gap is a card the pile still holds: emptying the run below it leaves
// the pile holding it, and a new deal clears it.
TEST_F(PilesTest, ACardAboveAGapKeepsThePileHoldingUntilTheNextDeal) {
  SetPile(6, 2, {TCard(1, 1), TCard(1, 2)});
  {
    TGameDamage damage(*game);
    // Slot 1 stays present under an absent slot 0, so the run is empty though two cards remain.
    damage.Piles[6][2][0].Present = false;
    damage.Piles[6][2][40] = TCard(3, 3);
  }
  EXPECT_TRUE(game->PileHasCards(6, 2));
  EXPECT_EQ(game->TopImage(6, 2), kEmptyPicture);
  // The put fills slot 0 and makes a run of two with slot 1; the two takes below then remove slots
  // 1 and 0, leaving slot 40 alone.
  game->PutCard(6, 2, false, TCard(1, 1));
  game->GetTopCard(6, 2, false);
  game->GetTopCard(6, 2, false);
  EXPECT_TRUE(game->PileHasCards(6, 2)) << "slot 40 still holds its card";
  game->NewDeal();
  EXPECT_FALSE(game->PileHasCards(6, 2));
  EXPECT_FALSE(game->GetPiles()[6][2][40].Present);
}

}  // namespace
}  // namespace velmoria::testing
