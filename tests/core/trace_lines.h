/*
 * Builds the trace lines that tests compare with what the game shows: counter panels share one
 * helper, fixed messages are ready-made constants.
 */
#pragma once

#include <string>
#include <vector>

#include "game/view.h"

namespace velmoria::testing {

// The replay trace's lines for what the game shows, written out so that a test reads as the
// trace it expects.
using TLines = std::vector<std::string>;

// DeckPanel(87) arrives here as panel 1 and yields: panel 1 "Карт в колоде: 87".
inline std::string Panel(int panel, const char* prefix, int value) {
  return "panel " + std::to_string(panel) + " \"" + prefix + std::to_string(value) + "\"";
}
inline std::string DealsPanel(int value) {
  return Panel(0, "Осталось раздач: ", value);
}
inline std::string DeckPanel(int value) {
  return Panel(1, "Карт в колоде: ", value);
}
inline std::string WastePanel(int value) {
  return Panel(2, "Карт в складе: ", value);
}
inline const std::string kStrictPanel = "panel 3 \"Строгая раздача\"";

inline const std::string kTurnOverBox =
    "box \"Пасьянс \\\"Velmoria\\\"\" \"Возможных ходов больше нет ! Осталось одна раздача...\"";
// The \\n and \\t are a backslash and a letter, not control characters, so the note stays one
// trace line.
inline const std::string kWinNote =
    "note \"Поздравляем ! Пасьянс успешно сошелся ! \\n\\tКавалеры приглашают дам...\"";
inline const std::string kLossNote =
    "note \"К сожалению, возможных ходов больше нет ! \\nПасьянс не сошелся !  Попробуйте ещё "
    "раз !\"";

// Searching backwards from position 0 can match at the start alone, which makes this a prefix
// test.
inline bool IsDraw(const std::string& line) {
  return line.rfind("draw ", 0) == 0;
}

inline std::string DrawLine(const TTablePictures& pictures) {
  std::string line = "draw";
  for (std::int32_t picture : pictures) line += " " + std::to_string(picture);
  return line;
}

}  // namespace velmoria::testing
