/*
 * Deals and takes back cards by switching Present flags, while CardsLeft and DealFrom follow each
 * switch. A returned card finds its slot through a table of slots by kind, built when first needed
 * and dropped by Shuffle and Recount. If the slots do not fit that table, a plain search over the
 * deck does the same work.
 */
#include "cards/deck.h"

#include <algorithm>

#include "cards/shuffle.h"

namespace velmoria {

namespace {

constexpr const char* kEmptyDeckText = "Запрошена карта из пустой колоды";
constexpr const char* kAbsentCardText = "Запрошена пустая карта.";
constexpr const char* kNoRoomText = "Не удалось добавить карту";

// The queen of hearts gives 2 * 13 + 11 = 37; check IsRealCard first, or the result may lie
// outside KindSlots.
std::int32_t KindOf(const TCard& card) {
  return card.Suit * kRankCount + card.Rank;
}

}  // namespace

TDeck::TDeck(TNoteSink* notes) : Notes(notes) {
  for (std::int32_t i = 0; i < kDeckSize; ++i) {
    Cards[i] = FixedOrderCard(i);
  }
}

void TDeck::Shuffle(TRandomSource& random) {
  for (TCard& card : Cards) card.Present = true;
  CardsLeft = kDeckSize;
  DealFrom = 0;
  KindSlotsKnown = false;
  ShuffleSlots(Cards, random);
}

TCard TDeck::DealCard() {
  while (DealFrom < kDeckSize && !Cards[DealFrom].Present) ++DealFrom;
  if (DealFrom < kDeckSize) {
    TCard& card = Cards[DealFrom];
    card.Present = false;
    --CardsLeft;
    ++DealFrom;
    return card;
  }
  Note(kEmptyDeckText);
  return Cards[0];
}

// DealFrom may stay, being only a lower bound: DealCard steps over slots emptied here.
TCard TDeck::TakeCard(std::int32_t index) {
  TCard& card = Cards[index];
  if (card.Present) {
    card.Present = false;
    --CardsLeft;
  } else {
    Note(kAbsentCardText);
  }
  return card;
}

void TDeck::ReturnCard(TCard card) {
  if (!KindSlotsKnown) FindKindSlots();
  if (KindSlotsKnown) {
    if (IsRealCard(card)) {
      for (const std::int32_t i : KindSlots[KindOf(card)]) {
        if (Cards[i].Present) continue;
        Cards[i].Present = true;
        ++CardsLeft;
        // With DealFrom at 40, a card going back to slot 12 pulls it down to 12; otherwise
        // DealCard would pass that card by.
        DealFrom = std::min(DealFrom, i);
        return;
      }
    }
    Note(kNoRoomText);
    return;
  }
  for (std::int32_t i = 0; i < kDeckSize; ++i) {
    TCard& slot = Cards[i];
    if (!slot.Present && slot.Suit == card.Suit && slot.Rank == card.Rank) {
      slot.Present = true;
      ++CardsLeft;
      DealFrom = std::min(DealFrom, i);
      return;
    }
  }
  Note(kNoRoomText);
}

void TDeck::Recount() {
  CardsLeft = CountPresentSlots();
  DealFrom = 0;
  KindSlotsKnown = false;
}

void TDeck::FindKindSlots() {
  std::array<std::int32_t, kPackSize> found{};
  for (std::int32_t i = 0; i < kDeckSize; ++i) {
    // An early return leaves KindSlots partly filled, which is harmless while KindSlotsKnown is
    // false.
    if (!IsRealCard(Cards[i])) return;
    const std::int32_t kind = KindOf(Cards[i]);
    if (found[kind] == kPackCount) return;
    KindSlots[kind][found[kind]++] = static_cast<std::int8_t>(i);
  }
  // A kind with fewer slots means another has more, which the loop has turned down already.
  KindSlotsKnown = true;
}

std::int32_t TDeck::CountPresentSlots() const {
  std::int32_t count = 0;
  for (const TCard& card : Cards) count += card.Present ? 1 : 0;
  return count;
}

void TDeck::Note(const char* text) {
  if (Notes != nullptr) Notes->ShowNote(text);
}

}  // namespace velmoria
