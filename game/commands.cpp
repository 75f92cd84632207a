#include "game/game.h"
#include "game/texts.h"

namespace velmoria {

void TGame::mnuNewGameClick() {
  NewDeal();
  DrawTable();
}

void TGame::mnuExitClick() {
  View.Terminate();
}

void TGame::mnuStrogoClick() {
  SetDealMode(true);
}

void TGame::mnuRaznoClick() {
  SetDealMode(false);
}

void TGame::SetDealMode(bool strict) {
  // The deal mode is locked from the first card turned until the next new deal. Choosing the
  // mode already in force deals anew all the same.
  if (!SettingsEnabled) return;
  StrictDeal = strict;
  View.SetDealChecks(strict, !strict);
  NewDeal();
}

void TGame::mnuRulesClick() {
  View.ShowBox(texts::kRules, texts::kRulesCaption);
}

void TGame::nmuAuthorClick() {
  View.ShowBox(texts::kAuthor, texts::kTitle);
}

}  // namespace velmoria
