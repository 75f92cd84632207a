/*
 * Puts cards on the piles and takes them off, and keeps each pile's fill and picture in step with
 * its slots. A fill's Height is the run of present slots from slot 0, its End one past the highest
 * present slot; they differ only when a gap lies under a card. PutCard and TakeTopSlot adjust the
 * fill in place, then refresh the picture, while Recount rebuilds both from the slots.
 */
#include <algorithm>

#include "game/game.h"
#include "game/geometry.h"

namespace velmoria {

TPileFill CountPileFill(const TPile& slots) {
  TPileFill fill;
  while (fill.Height < kPileSize && slots[fill.Height].Present) ++fill.Height;
  // The scan goes on past the first gap: with slots 0, 1 and 3 present, Height is 2 and End is 4.
  for (std::int32_t slot = fill.Height; slot < kPileSize; ++slot) {
    if (slots[slot].Present) fill.End = slot + 1;
  }
  fill.End = std::max(fill.End, fill.Height);
  return fill;
}

TPileFills CountPileFills(const TPileGrid& piles) {
  TPileFills fills{};
  for (std::int32_t group = 0; group < kGroupCount; ++group) {
    for (std::int32_t pile = 0; pile < kPilesPerGroup; ++pile) {
      fills[group][pile] = CountPileFill(piles[group][pile]);
    }
  }
  return fills;
}

void TGame::Recount() {
  PileFills = CountPileFills(Piles);
  for (const TPilePlace& place : kPilePlaces) ShowPileTop(place.Group, place.Pile);
  ShowPileTop(kWasteGroup, kWastePile);
  Deck.Recount();
}

void TGame::ShowPileTop(std::int32_t group, std::int32_t pile) {
  const std::int32_t place = PlaceOfPile(group, pile);
  if (place >= 0) PilePictures[place] = TopImage(group, pile);
}

std::int32_t TGame::TopImage(std::int32_t group, std::int32_t pile) const {
  const std::int32_t slot = TopSlot(group, pile);
  if (slot < 0) return kEmptyPicture;
  const TCard& top = Piles[group][pile][slot];
  return FacePicture(top.Suit, top.Rank);
}

// Needs a Height of at least 1, which GetTopCard makes sure of first.
void TGame::TakeTopSlot(std::int32_t group, std::int32_t pile) {
  TPileFill& fill = PileFills[group][pile];
  Piles[group][pile][fill.Height - 1].Present = false;
  // Every slot below the top is present, so the highest one left is just under it, unless
  // cards lie above a gap.
  if (fill.End == fill.Height) --fill.End;
  --fill.Height;
  ShowPileTop(group, pile);
}

TCard TGame::GetTopCard(std::int32_t group, std::int32_t pile, bool keep) {
  const std::int32_t slot = TopSlot(group, pile);
  if (slot < 0) return EmptyPileCard();
  if (!keep) TakeTopSlot(group, pile);
  // A card just taken keeps its suit and rank in the slot but reads as not present, so PutCard
  // sets Present itself.
  return Piles[group][pile][slot];
}

void TGame::PutCard(std::int32_t group, std::int32_t pile, bool fromDeck, TCard card) {
  if (fromDeck && !Deck.HasCards()) return;
  TPileFill& fill = PileFills[group][pile];
  // A full pile takes nothing, and then no card leaves the deck either.
  if (fill.Height == kPileSize) return;
  // The lowest absent slot is the one at the pile's height.
  TCard& slot = Piles[group][pile][fill.Height];
  if (fromDeck) {
    slot = Deck.DealCard();
  } else {
    slot.Suit = card.Suit;
    slot.Rank = card.Rank;
  }
  slot.Present = true;
  ++fill.Height;
  // With slots 0, 1 and 3 present, a card put in slot 2 makes Height 3, and the loop below brings
  // it to End, 4.
  fill.End = std::max(fill.End, fill.Height);
  // A card that filled a gap joins the run to the cards above it.
  while (fill.Height < fill.End && Piles[group][pile][fill.Height].Present) ++fill.Height;
  ShowPileTop(group, pile);
}

void TGame::MoveCard(std::int32_t fromGroup, std::int32_t fromPile, std::int32_t toGroup,
                     std::int32_t toPile) {
  PutCard(toGroup, toPile, false, GetTopCard(fromGroup, fromPile, false));
}

bool TGame::PileHasCards(std::int32_t group, std::int32_t pile) const {
  // End, not Height, so a card above an empty slot 0 still counts.
  return PileFills[group][pile].End > 0;
}

std::span<const TCard> TGame::PileCards(std::int32_t group, std::int32_t pile) const {
  // An empty pile's top slot is negative, -1, which gives an empty span.
  return {Piles[group][pile].data(), static_cast<std::size_t>(TopSlot(group, pile) + 1)};
}

TTablePictures TGame::TablePictures() const {
  TTablePictures pictures = PilePictures;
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
