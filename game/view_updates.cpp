#include "game/game.h"
#include "game/status_text.h"
#include "game/texts.h"

namespace velmoria {

void TGame::SetUndoEnabled(bool on) {
  UndoEnabled = on;
  View.SetUndoEnabled(on);
}

void TGame::SetSettingsEnabled(bool on) {
  SettingsEnabled = on;
  View.SetSettingsEnabled(on);
}

void TGame::ShowDealsLeft() {
  View.SetPanelText(0, TStatusText(texts::kDealsLeftPrefix, DealsLeft).View());
}

void TGame::ShowDeckCount() {
  View.SetPanelText(1, TStatusText(texts::kDeckCountPrefix, DeckCount).View());
}

void TGame::ShowWasteCount() {
  View.SetPanelText(2, TStatusText(texts::kWasteCountPrefix, WasteCount).View());
}

void TGame::ShowDealMode() {
  View.SetPanelText(3, StrictDeal ? texts::kStrictDealMode : texts::kRandomDealMode);
}

void TGame::EndPickUp() {
  SelSuit = -1;
  SelRank = -1;
}

}  // namespace velmoria
