#include "game/game.h"
#include "game/geometry.h"

namespace velmoria {

// Cards go into the lowest absent slot and leave from the top, so a pile's cards always run
// unbroken from slot 0: the top card lies just below the first absent slot. Looking up from
// slot 0 stops after a handful of slots, where looking down from slot 103 would pass a hundred
// empty ones on every repaint.
std::int32_t TGame::TopSlot(std::int32_t group, std::int32_t pile) const {
  const TPile& slots = Piles[group][pile];
  std::int32_t count = 0;
  while (count < kPileSize && slots[count].Present) ++count;
  return count - 1;
}

std::int32_t TGame::TopImage(std::int32_t group, std::int32_t pile) const {
  const std::int32_t slot = TopSlot(group, pile);
  if (slot < 0) return kEmptyPicture;
  const TCard& top = Piles[group][pile][slot];
  return FacePicture(top.Suit, top.Rank);
}

// An empty pile reads as the five under the first column of the top row. That five fits no
// pile, so an empty waste offers no move and its pick-up can never be laid.
TCard TGame::EmptyPileCard() const {
  return Piles[kTopRow][0][0];
}

TCard TGame::PeekTopCard(std::int32_t group, std::int32_t pile) const {
  const std::int32_t slot = TopSlot(group, pile);
  return slot < 0 ? EmptyPileCard() : Piles[group][pile][slot];
}

TCard TGame::GetTopCard(std::int32_t group, std::int32_t pile, bool keep) {
  const std::int32_t slot = TopSlot(group, pile);
  if (slot < 0) return EmptyPileCard();
  if (!keep) Piles[group][pile][slot].Present = false;
  return Piles[group][pile][slot];
}

void TGame::PutCard(std::int32_t group, std::int32_t pile, bool fromDeck, TCard card) {
  if (fromDeck && !Deck.HasCards()) return;
  for (TCard& slot : Piles[group][pile]) {
    if (slot.Present) continue;
    if (fromDeck) {
      slot = Deck.DealCard();
    } else {
      slot.Suit = card.Suit;
      slot.Rank = card.Rank;
    }
    slot.Present = true;
    return;
  }
  // A full pile takes nothing, and then no card leaves the deck either.
}

void TGame::MoveCard(std::int32_t fromGroup, std::int32_t fromPile, std::int32_t toGroup,
                     std::int32_t toPile) {
  PutCard(toGroup, toPile, false, GetTopCard(fromGroup, fromPile, false));
}

bool TGame::PileHasCards(std::int32_t group, std::int32_t pile) const {
  for (const TCard& slot : Piles[group][pile]) {
    if (slot.Present) return true;
  }
  return false;
}

std::span<const TCard> TGame::PileCards(std::int32_t group, std::int32_t pile) const {
  return {Piles[group][pile].data(), static_cast<std::size_t>(TopSlot(group, pile) + 1)};
}

TTablePictures TGame::TablePictures() const {
  TTablePictures pictures{};
  for (std::int32_t c = 0; c < kColumnCount; ++c) {
    pictures[c] = TopImage(kTopRow, c);
    pictures[kColumnCount + c] = TopImage(kBottomRow, c);
  }
  pictures[kWastePlaceIndex] =
      PileHasCards(kWasteGroup, kWastePile) ? TopImage(kWasteGroup, kWastePile) : kEmptyPicture;
  if (Deck.HasCards()) {
    pictures[kDeckPlaceIndex] = kBackPicture;
  } else {
    pictures[kDeckPlaceIndex] = DealsLeft == 0 ? kCrossPicture : kRingPicture;
  }
  return pictures;
}

void TGame::DrawTable() {
  View.DrawTable(TablePictures());
}

}  // namespace velmoria
