#include <algorithm>

#include "game/game.h"
#include "game/geometry.h"
#include "game/placement.h"
#include "game/rules.h"
#include "game/texts.h"

namespace velmoria {

static_assert(kCardsPerDeal == 1, "a click on the deck deals one card");

void TGame::EndPickUp() {
  SelSuit = -1;
  SelRank = -1;
}

void TGame::Click(TMouseButton button, std::int32_t x, std::int32_t y) {
  DstSuit = -1;
  DstRank = -1;
  if (button == TMouseButton::mbRight) {
    DrawTable();
    return;
  }
  if (PlaceHolds(kDeckPlace, x, y)) {
    DeckClick();
  } else if (PlaceHolds(kWastePlace, x, y)) {
    WasteClick();
  } else {
    PileClick(x, y);
  }
}

void TGame::DeckClick() {
  if (Deck.HasCards()) {
    PutCard(kWasteGroup, kWastePile, true, TCard());
    DrawTable();
    WasteCount += kCardsPerDeal;
    DeckCount -= kCardsPerDeal;
    ShowDeckCount();
    ShowWasteCount();
    SetUndoEnabled(true);
    SetSettingsEnabled(false);
    EndPickUp();
  }
  if (!Deck.HasCards()) {
    // A card that Undo gave back after the pass ran out does not count the pass again, and
    // then the click asks for no verdict either.
    if (DeckRunOut) return;
    DeckRunOut = true;
    DealsLeft -= 1;
    ShowDealsLeft();
  }
  if (CanMove()) return;
  EndOfPass();
}

void TGame::WasteClick() {
  SetUndoEnabled(false);
  // The card stays on the waste; nothing on the table shows the pick-up.
  const TCard top = GetTopCard(kWasteGroup, kWastePile, true);
  SelSuit = top.Suit;
  SelRank = top.Rank;
}

void TGame::PileClick(std::int32_t x, std::int32_t y) {
  if (!(kRowsLeft < x && x < kRowsRight && kRowsTop < y && y < kRowsBottom)) return;
  const auto hit =
      std::find_if(kPilePlaces.begin(), kPilePlaces.end(),
                   [x, y](const TPilePlace& place) { return PlaceHolds(place.Corner, x, y); });
  if (hit == kPilePlaces.end()) return;

  const TCard top = GetTopCard(hit->Group, hit->Pile, true);
  DstSuit = top.Suit;
  DstRank = top.Rank;
  SetUndoEnabled(false);
  if (SelSuit == -1 && SelRank == -1) return;

  if (FitsRowPile(hit->Group, SelSuit, SelRank, DstSuit, DstRank)) {
    MoveCard(kWasteGroup, kWastePile, hit->Group, hit->Pile);
    WasteCount -= 1;
    ShowWasteCount();
    DrawTable();
    EndPickUp();
  }
  EndOfPass();
}

void TGame::EndOfPass() {
  if (Deck.HasCards()) return;
  if (CanMove()) return;
  if (DealsLeft >= 1) {
    View.ShowBox(texts::kOnePassLeft, texts::kTitle);
    TurnWasteOver();
    return;
  }
  ShowVerdict();
  NewDeal();
  DrawTable();
}

void TGame::TurnWasteOver() {
  // Every card goes back into a deck slot of its own kind, so the second pass deals the
  // former waste in the order it was first dealt (DealtAgain in the rules says which copy
  // comes where).
  TPile& waste = Piles[kWasteGroup][kWastePile];
  TPileFill& fill = PileFills[kWasteGroup][kWastePile];
  for (std::int32_t slot = 0; slot < fill.End; ++slot) {
    if (!waste[slot].Present) continue;
    waste[slot].Present = false;
    Deck.ReturnCard(waste[slot]);
  }
  fill = {};
  ShowPileTop(kWasteGroup, kWastePile);
  DeckRunOut = false;
  DeckCount = WasteCount;
  WasteCount = 0;
  EndPickUp();
  ShowDeckCount();
  ShowWasteCount();
  DrawTable();
}

void TGame::UndoDraw() {
  const std::int32_t slot = TopSlot(kWasteGroup, kWastePile);
  if (slot >= 0) {
    TakeTopSlot(kWasteGroup, kWastePile);
    Deck.ReturnCard(Piles[kWasteGroup][kWastePile][slot]);
    DeckCount += 1;
    WasteCount -= 1;
    EndPickUp();
  }
  ShowDeckCount();
  ShowWasteCount();
}

void TGame::Undo() {
  if (!UndoEnabled) return;
  UndoDraw();
  DrawTable();
  SetUndoEnabled(false);
}

}  // namespace velmoria
