#include "cards/deck.h"

#include <utility>

namespace velmoria {

namespace {

constexpr int kShuffleSteps = 2000;
constexpr std::int32_t kLastSlot = kDeckSize - 1;

constexpr const char* kEmptyDeckText = "Запрошена карта из пустой колоды";
constexpr const char* kAbsentCardText = "Запрошена пустая карта.";
constexpr const char* kNoRoomText = "Не удалось добавить карту";

}  // namespace

TDeck::TDeck(TNoteSink* notes) : Notes(notes) {
  for (std::int32_t i = 0; i < kDeckSize; ++i) {
    Cards[i] = TCard((i % kPackSize) / kRankCount, i % kRankCount);
  }
}

void TDeck::Shuffle(TRandomSource& random) {
  for (TCard& card : Cards) card.Present = true;
  for (int step = 0; step < kShuffleSteps; ++step) {
    const std::int32_t j = random.Random31() % kDeckSize;
    std::swap(Cards[kLastSlot], Cards[j]);
  }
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

std::vector<TCard> TDeck::PresentCards() const {
  std::vector<TCard> cards;
  for (const TCard& card : Cards) {
    if (card.Present) cards.push_back(card);
  }
  return cards;
}

void TDeck::Note(const char* text) {
  if (Notes != nullptr) Notes->ShowNote(text);
}

}  // namespace velmoria
