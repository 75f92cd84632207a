// The tests' table builder and the game's readers it is checked with: a wrong builder would
// let every test that sets a table check a table other than the one it names.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "tests/core/game_fixture.h"

namespace velmoria::testing {
namespace {

using TCards = std::vector<TCard>;

TCards Cards(std::span<const TCard> cards) {
  return TCards(cards.begin(), cards.end());
}

// The cards still in the deck, in the order it will deal them.
TCards InDeck(const TDeck& deck) {
  TCards cards;
  for (const TCard& card : deck.Cards) {
    if (card.Present) cards.push_back(card);
  }
  return cards;
}

// How many slots of each kind the deck has, present or not.
std::map<std::pair<std::int32_t, std::int32_t>, int> Kinds(const TDeck& deck) {
  std::map<std::pair<std::int32_t, std::int32_t>, int> kinds;
  for (const TCard& card : deck.Cards) ++kinds[{card.Suit, card.Rank}];
  return kinds;
}

class TableBuilderTest : public GameTest {};

TEST_F(TableBuilderTest, SetsEveryPartNamedAndDerivesTheCounters) {
  const auto kindsBefore = Kinds(game->Deck);
  SetTable(*game,
           "top 5c4c3c 5d 5s 5h 5c 5d 5s -\n"
           "bottom 6c 6d 6s 6h 6c7c 6d 6s 6h; waste 9dAs; deck 8hKc8h; deals 1; run-out yes");
  EXPECT_EQ(Cards(game->PileCards(kTopRow, 0)), (TCards{{0, 4}, {0, 3}, {0, 2}}));
  EXPECT_EQ(Cards(game->PileCards(kTopRow, 2)), (TCards{{3, 4}}));
  EXPECT_TRUE(game->PileCards(kTopRow, 7).empty());
  EXPECT_EQ(Cards(game->PileCards(kBottomRow, 4)), (TCards{{0, 5}, {0, 6}}));
  EXPECT_EQ(Cards(game->WasteCards()), (TCards{{1, 8}, {3, 0}}));
  EXPECT_EQ(InDeck(game->Deck), (TCards{{2, 7}, {0, 12}, {2, 7}}));
  EXPECT_EQ(game->WasteCount, 2);
  EXPECT_EQ(game->DeckCount, 3);
  EXPECT_EQ(game->DealsLeft, 1);
  EXPECT_TRUE(game->DeckRunOut);
  EXPECT_FALSE(game->PileHasCards(5, 3)) << "a pile the text does not name is emptied";
  EXPECT_EQ(Kinds(game->Deck), kindsBefore) << "the deck still holds two full decks";
  // The game reads the table the builder set.
  EXPECT_EQ(game->PeekTopCard(kTopRow, 0), TCard(0, 2));
  EXPECT_EQ(game->TablePictures()[kWastePlaceIndex], FacePicture(3, 0));
}

TEST_F(TableBuilderTest, AnEmptyTextEmptiesTheTableAndKeepsTheDealsLeft) {
  game->DealsLeft = 1;
  SetTable(*game, "");
  for (std::int32_t group = 0; group < kGroupCount; ++group) {
    for (std::int32_t pile = 0; pile < kPilesPerGroup; ++pile) {
      EXPECT_FALSE(game->PileHasCards(group, pile)) << group << "/" << pile;
    }
  }
  EXPECT_FALSE(game->Deck.HasCards());
  EXPECT_EQ(game->WasteCount, 0);
  EXPECT_EQ(game->DeckCount, 0);
  EXPECT_EQ(game->DealsLeft, 1);
  EXPECT_FALSE(game->CanMove());
}

TEST_F(TableBuilderTest, ChangingLeavesWhatTheTextDoesNotName) {
  const TCards waste = Cards(game->WasteCards());
  const TCards deck = InDeck(game->Deck);
  ChangeTable(*game, "bottom 6c 6d 6s 6h 6c 6d 6s 6h7h");
  EXPECT_EQ(Cards(game->PileCards(kBottomRow, 7)), (TCards{{2, 5}, {2, 6}}));
  EXPECT_EQ(Cards(game->WasteCards()), waste);
  EXPECT_EQ(InDeck(game->Deck), deck);
  EXPECT_EQ(game->WasteCount, 1);
  EXPECT_EQ(game->DeckCount, 87);
}

TEST_F(TableBuilderTest, TheReadersMatchTheDealtGame) {
  // A fresh deal: every row pile holds its five or six, the waste one card, the deck 87.
  for (std::int32_t column = 0; column < kColumnCount; ++column) {
    ASSERT_EQ(game->PileCards(kTopRow, column).size(), 1u);
    EXPECT_EQ(game->PileCards(kTopRow, column)[0].Rank, kFive);
    EXPECT_EQ(game->PileCards(kBottomRow, column)[0].Rank, kSix);
  }
  ASSERT_EQ(game->WasteCards().size(), 1u);
  EXPECT_EQ(game->WasteCards()[0], game->PeekTopCard(kWasteGroup, kWastePile));
  const TCards deck = InDeck(game->Deck);
  ASSERT_EQ(deck.size(), 87u);
  // The deck deals in the order it lists.
  game->FormMouseUp(TMouseButton::mbLeft, kDeckX, kDeckY);
  EXPECT_EQ(game->WasteCards().back(), deck.front());
  EXPECT_EQ(InDeck(game->Deck), TCards(deck.begin() + 1, deck.end()));
}

struct TBadText {
  const char* Text;
  const char* Message;
};

class BadTableTextTest : public GameTest, public ::testing::WithParamInterface<TBadText> {};

TEST_P(BadTableTextTest, IsRefusedWithItsReason) {
  try {
    SetTable(*game, GetParam().Text);
    FAIL() << "accepted '" << GetParam().Text << "'";
  } catch (const std::invalid_argument& error) {
    EXPECT_EQ(std::string(error.what()), GetParam().Message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BadTableTextTest,
    ::testing::Values(TBadText{"waste 1c", "'1c' is no card: use e.g. 5c, Td, Ks"},
                      TBadText{"deck 5x", "'5x' is no card: use e.g. 5c, Td, Ks"},
                      TBadText{"deck 5c4", "'5c4' is not a run of two-letter cards"},
                      TBadText{"top 5c 5d", "top needs one pile for each of the 8 columns"},
                      TBadText{"waste", "waste needs one run of cards or -"},
                      TBadText{"deals 3", "deals needs 0, 1 or 2"},
                      TBadText{"run-out maybe", "run-out needs yes or no"},
                      TBadText{"stock 5c",
                               "unknown field 'stock': use top, bottom, waste, deck, "
                               "deals or run-out"}));

}  // namespace
}  // namespace velmoria::testing
