/*
 * Sorts each note by its text alone, so a win counts as a verdict too.
 */
#include "game/quiet_view.h"

#include "game/texts.h"

namespace velmoria {

void TQuietView::ShowNote(std::string_view text) {
  if (texts::IsVerdict(text)) {
    ++Verdicts;
    Wins += texts::IsWin(text) ? 1 : 0;
  } else {
    ++OtherNotes;
  }
}

}  // namespace velmoria
