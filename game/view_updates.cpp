/*
 * Passes the game's state on to its view: switches are stored and forwarded, counters become panel
 * texts. Nothing here watches the counters, so code that changes one calls its Show method
 * afterwards.
 */
#include "game/game.h"
#include "game/rules.h"
#include "game/status_text.h"
#include "game/texts.h"

namespace velmoria {

// The game keeps its own copy because Undo tests it before acting.
void TGame::SetUndoEnabled(bool on) {
  UndoEnabled = on;
  View.SetUndoEnabled(on);
}

void TGame::SetSettingsEnabled(bool on) {
  SettingsEnabled = on;
  View.SetSettingsEnabled(on);
}

namespace {

// Every value a game's counter takes in play, and those a table set up from text can give.
constexpr TCounterTexts<kPassesPerGame + 1> kDealsLeftTexts(texts::kDealsLeftPrefix);
// One more than the deck's size, as both 0 and a full deck need a text.
constexpr TCounterTexts<kDeckSize + 1> kDeckCountTexts(texts::kDeckCountPrefix);
constexpr TCounterTexts<kPileSize + 1> kWasteCountTexts(texts::kWasteCountPrefix);

}  // namespace

void TGame::ShowDealsLeft() {
  kDealsLeftTexts.Show(DealsLeft,
                       [this](std::string_view text) { View.SetPanelText(kDealsLeftPanel, text); });
}

// A value outside the table is shown from a temporary, so the text is valid only during the call.
void TGame::ShowDeckCount() {
  kDeckCountTexts.Show(DeckCount,
                       [this](std::string_view text) { View.SetPanelText(kDeckCountPanel, text); });
}

void TGame::ShowWasteCount() {
  kWasteCountTexts.Show(
      WasteCount, [this](std::string_view text) { View.SetPanelText(kWasteCountPanel, text); });
}

void TGame::ShowDealMode() {
  View.SetPanelText(kDealModePanel, StrictDeal ? texts::kStrictDealMode : texts::kRandomDealMode);
}

}  // namespace velmoria
