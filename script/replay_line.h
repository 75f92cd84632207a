#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/game.h"

namespace velmoria::replay {

enum class TCommandKind {
  Click,
  Paint,
  MenuNew,
  MenuStrict,
  MenuRandom,
  MenuUndo,
  MenuRules,
  MenuAuthor,
  MenuExit,
};

struct TCommand {
  TCommandKind Kind = TCommandKind::Paint;
  TMouseButton Button = TMouseButton::mbLeft;
  std::int32_t X = 0;
  std::int32_t Y = 0;
};

enum class TLineKind {
  Skip,     // a blank line or a comment
  Command,  // Command and Echo are filled
  Error,    // Error says what is wrong with the line
};

struct TParsedLine {
  TLineKind Kind = TLineKind::Skip;
  TCommand Command;
  // The fields joined by single blanks, as the driver echoes them.
  std::string Echo;
  std::string Error;
};

// Reads one line of a script (without its line break; a CR at its end belongs to a CR LF
// break and is dropped). Fields are separated by blanks or tabs.
TParsedLine ParseLine(std::string_view line);

// The script line that ParseLine reads back as `command`, its fields joined by single blanks.
std::string FormatCommand(const TCommand& command);

}  // namespace velmoria::replay
