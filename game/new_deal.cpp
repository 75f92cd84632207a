#include "game/game.h"
#include "game/geometry.h"
#include "game/rules.h"

namespace velmoria {

namespace {

static_assert(kCardsPerDeal == 1, "the new deal turns one card onto the waste");

}  // namespace

TGame::TGame(TView& view, std::uint32_t seed, TDealCheck* dealCheck)
    : Deck(&view), View(view), DealCheck(dealCheck) {
  Random.SeedRandom(seed);
  StrictDeal = true;
  ShowDealMode();
  View.SetDealChecks(true, false);
  NewDeal();
}

void TGame::NewDeal() {
  SelSuit = -1;
  SelRank = -1;
  SetUndoEnabled(false);
  SetSettingsEnabled(true);
  LayOutDeal();
  // A deal the check turns down is laid out again before anything of it is shown.
  while (DealCheck != nullptr && !DealCheck->Accepts(*this)) LayOutDeal();
  DrawTable();
  ShowDealsLeft();
  ShowDeckCount();
  ShowWasteCount();
  ShowDealMode();
}

void TGame::LayOutDeal() {
  DeckRunOut = false;
  DeckCount = kDealtCards;
  DealsLeft = kPassesPerGame;

  Deck.Shuffle(Random);
  // Only the slots below a pile's end can hold a card.
  for (std::int32_t group = 0; group < kGroupCount; ++group) {
    for (std::int32_t pile = 0; pile < kPilesPerGroup; ++pile) {
      TPileFill& fill = PileFills[group][pile];
      for (std::int32_t slot = 0; slot < fill.End; ++slot) Piles[group][pile][slot].Present = false;
      fill = {};
    }
  }
  PilePictures.fill(kEmptyPicture);

  // The random deal fills each row from the left in the order its cards come.
  std::array<std::int32_t, kRowCount> nextColumn{};
  for (std::int32_t k = 0; k < kDeckSize; ++k) {
    const TCard card = Deck.CardAt(k);
    if (!IsFoundingRank(card.Rank)) continue;
    const std::int32_t row = kRankPlaces[card.Rank].Row;
    const TCard taken = Deck.TakeCard(k);
    std::int32_t column = nextColumn[row];
    if (StrictDeal) {
      column = StrictColumn(taken.Suit, 0);
      if (PileHasCards(row, column)) column = StrictColumn(taken.Suit, 1);
    } else {
      ++nextColumn[row];
    }
    PutCard(row, column, false, taken);
  }

  PutCard(kWasteGroup, kWastePile, true, TCard());
  WasteCount = kCardsPerDeal;
  DeckCount -= kCardsPerDeal;
}

}  // namespace velmoria
