#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "cards/deck.h"

namespace velmoria {
namespace {

class NoteRecorder final : public TNoteSink {
 public:
  void ShowNote(std::string_view text) override { Notes.emplace_back(text); }
  std::vector<std::string> Notes;
};

class DeckTest : public ::testing::Test {
 protected:
  NoteRecorder notes;
  TDeck deck{&notes};
};

TEST_F(DeckTest, NewDeckHoldsTwoDecksInSuitAndRankOrder) {
  struct TSlot {
    int Index, Suit, Rank;
  };
  for (const TSlot& slot : {TSlot{0, 0, 0}, TSlot{12, 0, 12}, TSlot{13, 1, 0}, TSlot{51, 3, 12},
                            TSlot{52, 0, 0}, TSlot{103, 3, 12}}) {
    const TCard card = deck.CardAt(slot.Index);
    EXPECT_EQ(card.Suit, slot.Suit) << "slot " << slot.Index;
    EXPECT_EQ(card.Rank, slot.Rank) << "slot " << slot.Index;
  }
  EXPECT_EQ(deck.PresentCount(), 104);
  EXPECT_TRUE(deck.HasCards());
}

TEST_F(DeckTest, DealCardTakesTheLowestPresentSlot) {
  const TCard first = deck.DealCard();
  EXPECT_EQ(first.Suit, 0);
  EXPECT_EQ(first.Rank, 0);
  EXPECT_FALSE(first.Present);
  EXPECT_FALSE(deck.CardAt(0).Present);
  const TCard second = deck.DealCard();
  EXPECT_EQ(second.Suit, 0);
  EXPECT_EQ(second.Rank, 1);
  EXPECT_TRUE(notes.Notes.empty());
}

TEST_F(DeckTest, DealingFromAnEmptyDeckShowsANoteAndChangesNothing) {
  for (int i = 0; i < 104; ++i) deck.DealCard();
  EXPECT_FALSE(deck.HasCards());
  const TCard extra = deck.DealCard();
  ASSERT_EQ(notes.Notes, std::vector<std::string>{"Запрошена карта из пустой колоды"});
  EXPECT_EQ(extra.Suit, 0);
  EXPECT_EQ(extra.Rank, 0);
  EXPECT_FALSE(extra.Present);
  EXPECT_EQ(deck.PresentCount(), 0);
}

TEST_F(DeckTest, TakingAnAbsentSlotShowsANote) {
  const TCard first = deck.TakeCard(40);
  EXPECT_FALSE(first.Present);
  EXPECT_TRUE(notes.Notes.empty());
  const TCard second = deck.TakeCard(40);
  ASSERT_EQ(notes.Notes, std::vector<std::string>{"Запрошена пустая карта."});
  EXPECT_EQ(second.Suit, first.Suit);
  EXPECT_EQ(second.Rank, first.Rank);
  EXPECT_FALSE(second.Present);
  EXPECT_EQ(deck.PresentCount(), 103);
}

TEST_F(DeckTest, ReturningToAFullDeckShowsANoteAndChangesNothing) {
  deck.ReturnCard(TCard(2, 7));
  ASSERT_EQ(notes.Notes, std::vector<std::string>{"Не удалось добавить карту"});
  EXPECT_EQ(deck.PresentCount(), 104);
}

TEST_F(DeckTest, AReturnedCardFillsTheLowerOfItsTwoSlotsFirst) {
  // Suit 1 rank 3 lives in slots 16 and 68.
  deck.TakeCard(16);
  deck.TakeCard(68);
  TCard absent = TCard(1, 3);
  absent.Present = false;  // the flag of the card given back plays no part
  deck.ReturnCard(absent);
  EXPECT_TRUE(deck.CardAt(16).Present);
  EXPECT_FALSE(deck.CardAt(68).Present);
  deck.ReturnCard(absent);
  EXPECT_TRUE(deck.CardAt(68).Present);
  EXPECT_TRUE(notes.Notes.empty());
}

TEST_F(DeckTest, CardsGivenBackInAnyOrderAreDealtAgainInSlotOrder) {
  std::array<TCard, 3> dealt;
  for (TCard& card : dealt) card = deck.DealCard();
  deck.ReturnCard(dealt[2]);
  deck.ReturnCard(dealt[0]);
  deck.ReturnCard(dealt[1]);
  for (const TCard& card : dealt) {
    const TCard again = deck.DealCard();
    EXPECT_EQ(again.Suit, card.Suit);
    EXPECT_EQ(again.Rank, card.Rank);
  }
}

TEST_F(DeckTest, ShuffleRefillsAPartlyDealtDeckAndKeepsTwoOfEveryCard) {
  for (int i = 0; i < 30; ++i) deck.DealCard();
  TRandomSource random;
  random.SeedRandom(5);
  deck.Shuffle(random);
  EXPECT_EQ(deck.PresentCount(), 104);
  std::array<int, 52> copies{};
  for (int i = 0; i < 104; ++i) {
    const TCard card = deck.CardAt(i);
    ++copies[card.Suit * 13 + card.Rank];
  }
  for (int kind = 0; kind < 52; ++kind) EXPECT_EQ(copies[kind], 2) << "card " << kind;
}

TEST_F(DeckTest, ShuffleOfSeedZeroBeginsWithTheKnownCards) {
  TRandomSource random;
  random.SeedRandom(0);
  deck.Shuffle(random);
  EXPECT_EQ(deck.CardAt(0), TCard(2, 12));
  EXPECT_EQ(deck.CardAt(1), TCard(0, 8));
  EXPECT_EQ(deck.CardAt(2), TCard(2, 4));
}

}  // namespace
}  // namespace velmoria
