#include "game/game.h"
#include "game/texts.h"

namespace velmoria {

void TGame::NewGame() {
  NewDeal();
  DrawTable();
}

void TGame::Exit() {
  View.Terminate();
}

void TGame::ChooseStrictDeal() {
  SetDealMode(true);
}

void TGame::ChooseRandomDeal() {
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

void TGame::ShowRules() {
  View.ShowBox(texts::kRules, texts::kRulesCaption);
}

void TGame::ShowAuthor() {
  View.ShowBox(texts::kAuthor, texts::kTitle);
}

}  // namespace velmoria
