#include "cards/deck.h"

#include "cards/shuffle.h"

namespace velmoria {

namespace {

constexpr const char* kEmptyDeckText = "Запрошена карта из пустой колоды";
constexpr const char* kAbsentCardText = "Запрошена пустая карта.";
constexpr const char* kNoRoomText = "Не удалось добавить карту";

}  // namespace

TDeck::TDeck(TNoteSink* notes) : Notes(notes) {
  for (std::int32_t i = 0; i < kDeckSize; ++i) {
    Cards[i] = FixedOrderCard(i);
  }
}

void TDeck::Shuffle(TRandomSource& random) {
  for (TCard& card : Cards) card.Present = true;
  ShuffleSlots(Cards, random);
}

TCard TDeck::DealCard() {
  for (TCard& card : Cards) {
    if (card.Present) {
      card.Present = false;
      return card;
    }
  }
  Note(kEmptyDeckText);
  return Cards[0];
}

TCard TDeck::TakeCard(std::int32_t index) {
  TCard& card = Cards[index];
  if (card.Present) {
    card.Present = false;
  } else {
    Note(kAbsentCardText);
  }
  return card;
}

void TDeck::ReturnCard(TCard card) {
  for (TCard& slot : Cards) {
    if (!slot.Present && slot.Suit == card.Suit && slot.Rank == card.Rank) {
      slot.Present = true;
      return;
    }
  }
  Note(kNoRoomText);
}

bool TDeck::HasCards() const {
  for (const TCard& card : Cards) {
    if (card.Present) return true;
  }
  return false;
}

std::int32_t TDeck::PresentCount() const {
  std::int32_t count = 0;
  for (const TCard& card : Cards) count += card.Present ? 1 : 0;
  return count;
}

void TDeck::Note(const char* text) {
  if (Notes != nullptr) Notes->ShowNote(text);
}

}  // namespace velmoria
