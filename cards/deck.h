#pragma once

#include <array>
#include <cstdint>

#include "cards/card.h"
#include "cards/note_sink.h"
#include "cards/random_source.h"

namespace velmoria {

inline constexpr std::int32_t kPackCount = 2;
inline constexpr std::int32_t kDeckSize = kPackCount * kPackSize;

// The deck's fixed order, before any shuffle: slot i holds suit (i mod 52) div 13, rank i mod 13.
constexpr TCard FixedOrderCard(std::int32_t slot) {
  return TCard((slot % kPackSize) / kRankCount, slot % kRankCount);
}

// Two full decks as 104 slots in a fixed order. The deck is not a stack: dealing clears a
// slot's Present flag, and a card given back fills an absent slot of its own kind, so the
// shuffled order survives a turn-over of the waste. Only Shuffle moves cards between slots.
//
// The deck keeps how many slots are present and the lowest one that may be, so that asking
// for a card or whether one is left is not a scan of the slots. Whoever writes Cards from
// outside calls Recount afterwards.
class TDeck {
 public:
  // The fixed order, all present.
  explicit TDeck(TNoteSink* notes = nullptr);

  // Refills every slot, then ShuffleSlots from the order the last shuffle left.
  void Shuffle(TRandomSource& random);
  // Takes the card of the lowest present slot; the copy returned has Present false.
  TCard DealCard();
  TCard CardAt(std::int32_t index) const { return Cards[index]; }
  // Takes the card of one slot; the copy returned has Present false.
  TCard TakeCard(std::int32_t index);
  // Puts the card into the lowest absent slot of its suit and rank.
  void ReturnCard(TCard card);
  bool HasCards() const { return CardsLeft > 0; }
  std::int32_t PresentCount() const { return CardsLeft; }
  // Works the kept counts out again from the slots, after Cards was written from outside.
  void Recount();
  // The present slots counted one by one, for checkers of the kept count.
  std::int32_t CountPresentSlots() const;

  std::array<TCard, kDeckSize> Cards;

 private:
  void Note(const char* text);
  // Finds the two slots of every kind for KindSlots; leaves KindSlotsKnown false when some
  // kind has another number of slots, as only a deck broken on purpose has.
  void FindKindSlots();

  TNoteSink* Notes;
  // How many slots are present.
  std::int32_t CardsLeft = kDeckSize;
  // No slot below this one is present.
  std::int32_t DealFrom = 0;
  // The slots of each kind (suit * 13 + rank), lowest first, so that a card given back needs
  // no search; found at the first card given back after the slots moved.
  std::array<std::array<std::int8_t, kPackCount>, kPackSize> KindSlots{};
  bool KindSlotsKnown = false;
};

}  // namespace velmoria
