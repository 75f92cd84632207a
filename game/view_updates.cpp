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
  View.SetPanelText(kDealsLeftPanel, TStatusText(texts::kDealsLeftPrefix, DealsLeft).Text());
}

void TGame::ShowDeckCount() {
  View.SetPanelText(kDeckCountPanel, TStatusText(texts::kDeckCountPrefix, DeckCount).Text());
}

void TGame::ShowWasteCount() {
  View.SetPanelText(kWasteCountPanel, TStatusText(texts::kWasteCountPrefix, WasteCount).Text());
}

void TGame::ShowDealMode() {
  View.SetPanelText(kDealModePanel, StrictDeal ? texts::kStrictDealMode : texts::kRandomDealMode);
}

void TGame::EndPickUp() {
  SelSuit = -1;
  SelRank = -1;
}

}  // namespace velmoria
