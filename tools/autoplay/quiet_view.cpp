/*
 * Counts a game's notes by their exact text, so that PlayGreedyGame can see when a verdict has
 * come.
 */
#include "tools/autoplay/quiet_view.h"

#include "game/texts.h"

namespace velmoria::autoplay {

void TQuietView::ShowNote(std::string_view text) {
  if (text == texts::kWon) {
    ++Verdicts;
    ++Wins;
  } else if (text == texts::kLost) {
    ++Verdicts;
  } else {
    ++OtherNotes;
  }
}

}  // namespace velmoria::autoplay
