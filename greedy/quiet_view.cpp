/*
 * Sorts notes by exact text into the counters PlayGreedyGame polls.
 */
#include "greedy/quiet_view.h"

#include "game/texts.h"

namespace velmoria::greedy {

void TQuietView::ShowNote(std::string_view text) {
  if (text == texts::kWon) {
    ++Verdicts;
    ++Wins;
  } else if (text == texts::kLost) {
    // Wins stays unchanged, so PlayGreedyGame reports Won as false.
    ++Verdicts;
  } else {
    ++OtherNotes;
  }
}

}  // namespace velmoria::greedy
