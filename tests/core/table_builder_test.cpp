// The table builder and the game's readers it is checked with: a wrong builder would
// let every test that sets a table check a table other than the one it names.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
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

// The cards of the row piles and the waste, pile by pile.
std::vector<TCards> LaidCards(const TGame& game) {
  std::vector<TCards> piles;
  for (const std::int32_t row : {kTopRow, kBottomRow}) {
    for (std::int32_t column = 0; column < kColumnCount; ++column) {
      piles.push_back(Cards(game.PileCards(row, column)));
    }
  }
  piles.push_back(Cards(game.WasteCards()));
  return piles;
}

class TableBuilderTest : public GameTest {};

TEST_F(TableBuilderTest, SetsEveryPartNamedAndDerivesTheCounters) {
  const auto kindsBefore = Kinds(game->GetDeck());
  SetTable(*game,
           "top 5c4c3c 5d 5s 5h 5c 5d 5s -\n"
           "bottom 6c 6d 6s 6h 6c7c 6d 6s 6h; waste 9dAs; deck 8hKc8h; deals 1; run-out yes");
  EXPECT_EQ(Cards(game->PileCards(kTopRow, 0)), (TCards{{0, 4}, {0, 3}, {0, 2}}));
  EXPECT_EQ(Cards(game->PileCards(kTopRow, 2)), (TCards{{3, 4}}));
  EXPECT_TRUE(game->PileCards(kTopRow, 7).empty());
  EXPECT_EQ(Cards(game->PileCards(kBottomRow, 4)), (TCards{{0, 5}, {0, 6}}));
  EXPECT_EQ(Cards(game->WasteCards()), (TCards{{1, 8}, {3, 0}}));
  EXPECT_EQ(InDeck(game->GetDeck()), (TCards{{2, 7}, {0, 12}, {2, 7}}));
  EXPECT_EQ(game->GetWasteCount(), 2);
  EXPECT_EQ(game->GetDeckCount(), 3);
  EXPECT_EQ(game->GetDealsLeft(), 1);
  EXPECT_TRUE(game->GetDeckRunOut());
  EXPECT_FALSE(game->PileHasCards(5, 3)) << "a pile the text does not name is emptied";
  EXPECT_EQ(Kinds(game->GetDeck()), kindsBefore) << "the deck still holds two full decks";
  // The game reads the table the builder set.
  EXPECT_EQ(game->PeekTopCard(kTopRow, 0), TCard(0, 2));
  EXPECT_EQ(game->TablePictures()[kWastePlaceIndex], FacePicture(3, 0));
}

TEST_F(TableBuilderTest, AnEmptyTextEmptiesTheTableAndKeepsTheDealsLeft) {
  ChangeTable(*game, "deals 1");
  SetTable(*game, "");
  for (std::int32_t group = 0; group < kGroupCount; ++group) {
    for (std::int32_t pile = 0; pile < kPilesPerGroup; ++pile) {
      EXPECT_FALSE(game->PileHasCards(group, pile)) << group << "/" << pile;
    }
  }
  EXPECT_FALSE(game->GetDeck().HasCards());
  EXPECT_EQ(game->GetWasteCount(), 0);
  EXPECT_EQ(game->GetDeckCount(), 0);
  EXPECT_EQ(game->GetDealsLeft(), 1);
  EXPECT_FALSE(game->CanMove());
}

TEST_F(TableBuilderTest, ChangingLeavesWhatTheTextDoesNotName) {
  const TCards waste = Cards(game->WasteCards());
  const TCards deck = InDeck(game->GetDeck());
  ChangeTable(*game, "bottom 6c 6d 6s 6h 6c 6d 6s 6h7h");
  EXPECT_EQ(Cards(game->PileCards(kBottomRow, 7)), (TCards{{2, 5}, {2, 6}}));
  EXPECT_EQ(Cards(game->WasteCards()), waste);
  EXPECT_EQ(InDeck(game->GetDeck()), deck);
  EXPECT_EQ(game->GetWasteCount(), 1);
  EXPECT_EQ(game->GetDeckCount(), 87);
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
  const TCards deck = InDeck(game->GetDeck());
  ASSERT_EQ(deck.size(), 87u);
  // The deck deals in the order it lists.
  game->Click(TMouseButton::mbLeft, kDeckX, kDeckY);
  EXPECT_EQ(game->WasteCards().back(), deck.front());
  EXPECT_EQ(InDeck(game->GetDeck()), TCards(deck.begin() + 1, deck.end()));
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
                      TBadText{"deals", "deals needs 0, 1 or 2"},
                      TBadText{"deals 12", "deals needs 0, 1 or 2"},
                      TBadText{"deals -", "deals needs 0, 1 or 2"},
                      TBadText{"deals 1 2", "deals needs 0, 1 or 2"},
                      TBadText{"run-out maybe", "run-out needs yes or no"},
                      TBadText{"mode free", "mode needs strict or random"},
                      TBadText{"seed", "seed needs 0...4294967295"},
                      TBadText{"seed 4294967296", "seed needs 0...4294967295"},
                      TBadText{"seed 12a", "seed needs 0...4294967295"},
                      TBadText{"seed -1", "seed needs 0...4294967295"},
                      TBadText{"deck 5c5c5c", "the deck has no more copies of a card named in it"},
                      TBadText{"stock 5c",
                               "unknown field 'stock': use top, bottom, waste, deck, "
                               "deals, run-out, mode or seed"}));

TEST_F(TableBuilderTest, APileAndTheDeckTakeNoMoreThanTheirSlots) {
  const std::vector<TCard> tooMany(kPileSize + 1, TCard(0, 0));
  EXPECT_THROW(LayPile(*game, 6, 6, tooMany), std::invalid_argument);
  EXPECT_THROW(StackDeck(*game, tooMany), std::invalid_argument);
  const std::vector<TCard> full(kPileSize, TCard(0, 0));
  LayPile(*game, 6, 6, full);
  EXPECT_EQ(game->PileCards(6, 6).size(), full.size());
  // The waste's group holds eight piles no rule uses; their cards are not the waste's.
  LayPile(*game, kWasteGroup, kWastePile + 1, std::span<const TCard>(full).first(3));
  EXPECT_EQ(game->GetWasteCount(), 1);
}

// A new deck and a seed, then a deal: the first game a game built with that seed deals, the
// same piles, waste and deck, whatever was played before. The random mode deals another.
TEST_F(TableBuilderTest, ANewDeckAndASeedDealTheFirstGameOfThatSeed) {
  for (const std::uint32_t seed : {0u, 1u, 127u, 4294967295u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::ostringstream otherTrace;
    replay::TRecordingView otherView{otherTrace};
    const auto built = std::make_unique<TGame>(otherView, seed);
    for (int i = 0; i < 5; ++i) game->Click(TMouseButton::mbLeft, kDeckX, kDeckY);
    ChangeTable(*game, "deck new; seed " + std::to_string(seed) + "; mode strict");
    EXPECT_EQ(game->GetDeckCount(), kDeckSize);
    EXPECT_TRUE(game->GetStrictDeal());
    game->NewDeal();
    EXPECT_TRUE(LaidCards(*game) == LaidCards(*built));
    EXPECT_TRUE(InDeck(game->GetDeck()) == InDeck(built->GetDeck()));
    ChangeTable(*game, "deck new; seed " + std::to_string(seed) + "; mode random");
    EXPECT_FALSE(game->GetStrictDeal());
    game->NewDeal();
    EXPECT_FALSE(LaidCards(*game) == LaidCards(*built));
  }
}

}  // namespace
}  // namespace velmoria::testing
