/*
 * Turns a script line into a command, and a command back into a script line. ParseLine splits the
 * line into at most four fields, picks the command by the first and checks the others, returning a
 * Malformed result at the first fault; Kind becomes Command only once every check has passed. Both
 * directions look button and menu words up in the same two tables, so the words read and the words
 * written cannot drift apart.
 */
#include "script/replay_line.h"

#include <array>
#include <charconv>
#include <system_error>

#include "script/message_text.h"

namespace velmoria::replay {

namespace {

constexpr std::size_t kMaxFields = 4;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// A signed decimal that fits 32 bits: an optional minus sign and at least one digit.
bool ParseCoordinate(std::string_view field, std::int32_t& value) {
  const char* end = field.data() + field.size();
  // from_chars accepts no leading plus sign and reports a value that does not fit. It also stops
  // quietly at the first character that is no digit, so the ptr test is what rejects "12a".
  const auto [ptr, error] = std::from_chars(field.data(), end, value);
  return error == std::errc() && ptr == end;
}

struct TMenuWord {
  std::string_view Word;
  TCommandKind Kind;
};

constexpr std::array<TMenuWord, 7> kMenuWords = {{
    {"new", TCommandKind::MenuNew},
    {"strict", TCommandKind::MenuStrict},
    {"random", TCommandKind::MenuRandom},
    {"undo", TCommandKind::MenuUndo},
    {"rules", TCommandKind::MenuRules},
    {"author", TCommandKind::MenuAuthor},
    {"exit", TCommandKind::MenuExit},
}};

struct TButtonWord {
  std::string_view Word;
  TMouseButton Button;
};

constexpr std::array<TButtonWord, 3> kButtonWords = {{
    {"left", TMouseButton::mbLeft},
    {"middle", TMouseButton::mbMiddle},
    {"right", TMouseButton::mbRight},
}};

// A line that is not a command, and why.
TParsedLine Malformed(std::string reason) {
  TParsedLine parsed;
  parsed.Kind = TLineKind::Error;
  parsed.Error = std::move(reason);
  return parsed;
}

}  // namespace

TParsedLine ParseLine(std::string_view line) {
  // A script written with CR LF line breaks reads as with LF ones; a CR anywhere else is
  // part of its field.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::size_t i = 0;
  while (i < line.size() && IsBlank(line[i])) ++i;
  // The default result has Kind Skip. A # starts a comment only as the first character that is not
  // blank; later in the line it belongs to a field. Past this point there is at least one field,
  // so fields[0] is set.
  if (i == line.size() || line[i] == '#') return {};

  std::array<std::string_view, kMaxFields> fields;
  std::size_t count = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    if (i == line.size()) break;
    const std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    // Tested before the store, so a fifth field ends the parse instead of being written past the
    // end of the array.
    if (count == kMaxFields) return Malformed("too many fields");
    fields[count++] = line.substr(start, i - start);
  }

  TParsedLine parsed;
  TCommand& command = parsed.Command;
  const std::string_view word = fields[0];
  if (word == "click") {
    if (count != 4) return Malformed("click needs X, Y and a button: click X Y left|middle|right");
    command.Kind = TCommandKind::Click;
    if (!ParseCoordinate(fields[1], command.X)) {
      return Malformed("X " + Excerpt(fields[1]) + " is not a signed 32-bit decimal");
    }
    if (!ParseCoordinate(fields[2], command.Y)) {
      return Malformed("Y " + Excerpt(fields[2]) + " is not a signed 32-bit decimal");
    }
    bool known = false;
    for (const TButtonWord& button : kButtonWords) {
      if (fields[3] == button.Word) {
        command.Button = button.Button;
        known = true;
      }
    }
    if (!known)
      return Malformed("unknown button " + Excerpt(fields[3]) + ": use left, middle or right");
  } else if (word == "paint") {
    if (count != 1) return Malformed("paint takes no fields");
    command.Kind = TCommandKind::Paint;
  } else if (word == "menu") {
    if (count != 2) {
      return Malformed("menu needs one item: menu new|strict|random|undo|rules|author|exit");
    }
    bool known = false;
    for (const TMenuWord& item : kMenuWords) {
      if (fields[1] == item.Word) {
        command.Kind = item.Kind;
        known = true;
      }
    }
    if (!known) return Malformed("unknown menu item " + Excerpt(fields[1]));
  } else {
    return Malformed("unknown command " + Excerpt(word) + ": use click, paint or menu");
  }

  parsed.Kind = TLineKind::Command;
  // Echo keeps each field as it was written: "click  007 5 left" echoes as "click 007 5 left",
  // while FormatCommand would write the number as 7.
  for (std::size_t f = 0; f < count; ++f) {
    if (f > 0) parsed.Echo += ' ';
    parsed.Echo += fields[f];
  }
  return parsed;
}

// The menu kinds share the default branch, which searches kMenuWords for the kind. A button or
// kind that is in neither table gives an empty string.
std::string FormatCommand(const TCommand& command) {
  switch (command.Kind) {
    case TCommandKind::Click:
      for (const TButtonWord& button : kButtonWords) {
        if (button.Button == command.Button) {
          return "click " + std::to_string(command.X) + " " + std::to_string(command.Y) + " " +
                 std::string(button.Word);
        }
      }
      return {};
    case TCommandKind::Paint:
      return "paint";
    default:
      for (const TMenuWord& item : kMenuWords) {
        if (item.Kind == command.Kind) return "menu " + std::string(item.Word);
      }
      return {};
  }
}

}  // namespace velmoria::replay
