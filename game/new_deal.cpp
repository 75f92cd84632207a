#include "game/game.h"
#include "game/geometry.h"

namespace velmoria {

namespace {

// The strict deal lays suits in the columns clubs, diamonds, spades, hearts, twice over; a
// suit's second card goes four columns further right.
constexpr std::array<std::int32_t, kSuitCount> kStrictColumn = {0, 1, 3, 2};
constexpr std::int32_t kSecondCopyShift = kSuitCount;

// The deck is dealt through twice: the first pass and the one after the waste is turned over.
constexpr std::int32_t kDealsPerGame = 2;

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
  WasteCount = 0;
  DeckCount = kDealtCards;
  DealsLeft = kDealsPerGame;

  Deck.Shuffle(Random);
  for (auto& group : Piles) {
    for (TPile& pile : group) {
      for (TCard& slot : pile) slot.Present = false;
    }
  }

  std::int32_t nextTopColumn = 0;
  std::int32_t nextBottomColumn = 0;
  for (std::int32_t k = 0; k < kDeckSize; ++k) {
    const TCard card = Deck.CardAt(k);
    if (card.Rank != kFive && card.Rank != kSix) continue;
    const std::int32_t row = card.Rank == kFive ? kTopRow : kBottomRow;
    std::int32_t& nextColumn = row == kTopRow ? nextTopColumn : nextBottomColumn;
    const TCard taken = Deck.TakeCard(k);
    std::int32_t column = nextColumn;
    if (StrictDeal) {
      column = kStrictColumn[taken.Suit];
      if (PileHasCards(row, column)) column += kSecondCopyShift;
    } else {
      ++nextColumn;
    }
    PutCard(row, column, false, taken);
  }

  PutCard(kWasteGroup, kWastePile, true, TCard());
  WasteCount = 1;
  DeckCount -= 1;
}

}  // namespace velmoria
