/*
 * Records what the game reports to its view and later compares that record with the game's own
 * state. The reporting calls return nothing, so the first bad report waits in ReportFault until
 * CheckShown returns it, ahead of any comparison. CheckShown then stops at the first difference,
 * and an empty string means that the screen and the game agree.
 */
#include "tests/reliability/soak_view.h"

#include "game/invariants.h"
#include "game/texts.h"

namespace velmoria::reliability {

void TSoakView::ShowNote(std::string_view text) {
  if (texts::IsVerdict(text)) {
    ++Verdicts;
    // A win counts in both totals, so the games not won are Verdicts minus Wins.
    Wins += texts::IsWin(text) ? 1 : 0;
  } else if (ReportFault.empty()) {
    // The deck's failure messages can never come up in play.
    ReportFault = "unexpected note \"" + std::string(text) + "\"";
  }
}

void TSoakView::SetPanelText(int panel, std::string_view text) {
  if (panel < 0 || panel >= static_cast<int>(Panels.size())) {
    // An earlier fault is kept. The return is needed either way, or the index below would leave
    // the array.
    if (ReportFault.empty()) ReportFault = "text for panel " + std::to_string(panel);
    return;
  }
  Panels[panel] = text;
}

void TSoakView::ShowBox(std::string_view text, std::string_view caption) {
  if (text == texts::kOnePassLeft && caption == texts::kTitle) ++TurnOvers;
}

void TSoakView::DrawTable(const TTablePictures& pictures) {
  ++Draws;
  LastDrawn = pictures;
  if (std::string fault = CheckPictures(pictures); !fault.empty() && ReportFault.empty()) {
    ReportFault = fault;
  }
}

void TSoakView::SetDealChecks(bool strict, bool random) {
  StrictChecked = strict;
  RandomChecked = random;
}

std::string TSoakView::CheckShown(const TGame& game) const {
  if (!ReportFault.empty()) return ReportFault;
  for (int panel = 0; panel < static_cast<int>(Panels.size()); ++panel) {
    const std::string expected = ExpectedPanelText(game, panel);
    if (Panels[panel] != expected) {
      return "panel " + std::to_string(panel) + " shows \"" + Panels[panel] +
             "\", the game has \"" + expected + "\"";
    }
  }
  if (UndoShown != game.GetUndoEnabled()) return "the Undo item does not show the game's state";
  if (SettingsShown != game.GetSettingsEnabled())
    return "the Settings item does not show the game's state";
  // Exactly one mark must be set. Both start false, which fits neither mode, so this fails until
  // SetDealChecks has been called.
  if (StrictChecked != game.GetStrictDeal() || RandomChecked == game.GetStrictDeal()) {
    return "the deal-mode check marks do not match the deal mode";
  }
  // Asking the game afresh exposes a change of the table that was never drawn.
  const TTablePictures now = game.TablePictures();
  for (int place = 0; place < kTablePlaceCount; ++place) {
    if (LastDrawn[place] == now[place]) continue;
    // The click that deals the last card of the second pass paints before it counts the pass
    // off, so the deck shows the ring until the next repaint though no pass is left.
    const bool deckBehind = place == kTablePlaceCount - 1 && LastDrawn[place] == kRingPicture &&
                            now[place] == kCrossPicture;
    // Only this way round is excused: a cross drawn where the table now has a ring is a fault.
    if (!deckBehind) {
      return "place " + std::to_string(place) + " was last drawn as " +
             std::to_string(LastDrawn[place]) + ", the table shows " + std::to_string(now[place]);
    }
  }
  return {};
}

}  // namespace velmoria::reliability
