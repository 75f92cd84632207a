#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>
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

TEST(Card, AnUnfilledSlotReadsAsAnAbsentAceOfSuitZero) {
  const TCard unfilled;
  EXPECT_EQ(unfilled.Suit, 0);
  EXPECT_EQ(unfilled.Rank, 0);
  EXPECT_FALSE(unfilled.Present);
  const TCard built(3, 12);
  EXPECT_TRUE(built.Present);
}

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

// A request the deck cannot serve shows its note once, changes no slot and answers with a
// defined card.
struct TRefusal {
  const char* What;
  std::function<void(TDeck&)> Prepare;
  // The request; nothing when it answers with no card.
  std::function<std::optional<TCard>(TDeck&)> Ask;
  const char* Note;
  std::optional<TCard> Answer;
  std::int32_t CardsLeft;
};

TCard Absent(std::int32_t suit, std::int32_t rank) {
  TCard card(suit, rank);
  card.Present = false;
  return card;
}

TEST(DeckRefusals, ShowTheirNoteAndChangeNothing) {
  const TRefusal refusals[] = {
      {"dealing from an empty deck",
       [](TDeck& deck) {
         for (int i = 0; i < 104; ++i) deck.DealCard();
       },
       [](TDeck& deck) { return std::optional<TCard>(deck.DealCard()); },
       "Запрошена карта из пустой колоды", Absent(0, 0), 0},
      {"taking a slot already taken", [](TDeck& deck) { deck.TakeCard(40); },
       [](TDeck& deck) { return std::optional<TCard>(deck.TakeCard(40)); },
       "Запрошена пустая карта.", Absent(3, 1), 103},
      {"giving a card back to a full deck", [](TDeck&) {},
       [](TDeck& deck) {
         deck.ReturnCard(TCard(2, 7));
         return std::optional<TCard>();
       },
       "Не удалось добавить карту", std::nullopt, 104},
      {"giving back a card of no real suit", [](TDeck& deck) { deck.TakeCard(0); },
       [](TDeck& deck) {
         deck.ReturnCard(TCard(4, 0));
         return std::optional<TCard>();
       },
       "Не удалось добавить карту", std::nullopt, 103},
      // Rank 13 of clubs would be read as the ace of diamonds, whose slot 13 is free.
      {"giving back a card of no real rank", [](TDeck& deck) { deck.TakeCard(13); },
       [](TDeck& deck) {
         deck.ReturnCard(TCard(0, 13));
         return std::optional<TCard>();
       },
       "Не удалось добавить карту", std::nullopt, 103},
  };
  for (const TRefusal& refusal : refusals) {
    SCOPED_TRACE(refusal.What);
    NoteRecorder notes;
    TDeck deck(&notes);
    refusal.Prepare(deck);
    ASSERT_TRUE(notes.Notes.empty());
    const std::array<TCard, kDeckSize> before = deck.Cards;
    EXPECT_EQ(refusal.Ask(deck), refusal.Answer);
    EXPECT_EQ(notes.Notes, std::vector<std::string>{refusal.Note});
    EXPECT_EQ(deck.Cards, before);
    EXPECT_EQ(deck.PresentCount(), refusal.CardsLeft);
  }
}

TEST(DeckRefusals, GoQuietlyWhenNobodyListens) {
  TDeck deck;
  deck.TakeCard(40);
  EXPECT_FALSE(deck.TakeCard(40).Present);
  deck.ReturnCard(TCard(0, 0));
  EXPECT_EQ(deck.PresentCount(), 103);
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

// The deck keeps its count and where dealing goes on from; every way a slot changes must keep
// them, so each step is checked against the slots themselves.
TEST_F(DeckTest, KeptCountAndDealingFollowEverySlotChange) {
  struct TStep {
    const char* Done;
    std::function<void(TDeck&)> Do;
    // The slot the next deal takes, -1 for none.
    std::int32_t NextDealt;
  };
  const TStep steps[] = {
      {"the first two slots taken",
       [](TDeck& d) {
         d.TakeCard(0);
         d.TakeCard(1);
       },
       2},
      {"a slot above taken too", [](TDeck& d) { d.TakeCard(3); }, 2},
      {"one dealt", [](TDeck& d) { d.DealCard(); }, 4},
      {"the card of slot 1 given back below", [](TDeck& d) { d.ReturnCard(TCard(0, 1)); }, 1},
      {"all dealt",
       [](TDeck& d) {
         while (d.HasCards()) d.DealCard();
       },
       -1},
      {"the last card given back", [](TDeck& d) { d.ReturnCard(TCard(3, 12)); }, 51},
      {"a slot filled from outside",
       [](TDeck& d) {
         d.Cards[20].Present = true;
         d.Recount();
       },
       20},
  };
  for (const TStep& step : steps) {
    SCOPED_TRACE(step.Done);
    step.Do(deck);
    EXPECT_EQ(deck.PresentCount(), deck.CountPresentSlots());
    EXPECT_EQ(deck.HasCards(), step.NextDealt >= 0);
    std::int32_t lowest = -1;
    for (std::int32_t i = kDeckSize - 1; i >= 0; --i) {
      if (deck.CardAt(i).Present) lowest = i;
    }
    EXPECT_EQ(lowest, step.NextDealt);
    if (lowest >= 0) {
      // Dealt and given back, so that the next step starts from the same slots.
      const TCard dealt = deck.DealCard();
      EXPECT_FALSE(deck.CardAt(lowest).Present);
      EXPECT_EQ(TCard(dealt.Suit, dealt.Rank), FixedOrderCard(lowest));
      deck.ReturnCard(dealt);
    }
  }
  EXPECT_TRUE(notes.Notes.empty());
}

// A shuffle moves every card to another slot, so the slots a card goes back to move with it:
// cards given back after a shuffle fill the lowest absent slots of their kinds in the new order.
TEST_F(DeckTest, CardsGivenBackAfterAShuffleGoBackToTheirNewSlots) {
  deck.ReturnCard(deck.TakeCard(5));  // the slots of the fixed order looked up once
  TRandomSource random;
  random.SeedRandom(7);
  deck.Shuffle(random);
  std::array<TCard, kDeckSize> expected = deck.Cards;
  std::vector<TCard> dealt;
  while (deck.HasCards()) dealt.push_back(deck.DealCard());
  for (TCard& slot : expected) slot.Present = false;
  // Every second card dealt, the later ones first.
  for (std::size_t i = dealt.size() - 1; i < dealt.size(); i -= 2) {
    deck.ReturnCard(dealt[i]);
    for (TCard& slot : expected) {
      if (!slot.Present && slot.Suit == dealt[i].Suit && slot.Rank == dealt[i].Rank) {
        slot.Present = true;
        break;
      }
    }
  }
  EXPECT_EQ(deck.Cards, expected);
  EXPECT_EQ(deck.PresentCount(), kDeckSize / 2);
  EXPECT_TRUE(notes.Notes.empty());
}

// A deck broken from outside, with three slots of one card and one of another, still gives a
// card back to the lowest absent slot of its kind, and refuses one with no room.
TEST_F(DeckTest, ABrokenDeckStillTakesCardsBackIntoTheirLowestSlots) {
  deck.ReturnCard(deck.TakeCard(5));  // the slots of the whole deck looked up once
  const TCard eight(0, 8);            // slots 8 and 60; slot 7 holds the seven of clubs
  deck.Cards[7] = eight;
  deck.Recount();
  for (const std::int32_t slot : {60, 8, 7}) deck.TakeCard(slot);
  for (const std::int32_t slot : {7, 8, 60}) {
    deck.ReturnCard(eight);
    EXPECT_TRUE(deck.CardAt(slot).Present) << "slot " << slot;
  }
  EXPECT_TRUE(notes.Notes.empty());
  deck.ReturnCard(eight);
  EXPECT_EQ(notes.Notes, std::vector<std::string>{"Не удалось добавить карту"});
  EXPECT_EQ(deck.PresentCount(), kDeckSize);
  // The deck's first slot, given back when every card is dealt, is the next one dealt.
  while (deck.HasCards()) deck.DealCard();
  deck.ReturnCard(TCard(0, 0));
  EXPECT_TRUE(deck.CardAt(0).Present);
  EXPECT_FALSE(deck.CardAt(kPackSize).Present);
  const TCard dealt = deck.DealCard();
  EXPECT_TRUE(dealt.Suit == 0 && dealt.Rank == 0);
  EXPECT_FALSE(deck.HasCards());
  EXPECT_EQ(notes.Notes.size(), 1u);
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
