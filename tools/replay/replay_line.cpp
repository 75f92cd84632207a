/*
 * Turns one line of script text into a command or an error message, keeping nothing from one line
 * to the next. ParseLine splits the line at blanks, lets the first word choose the command and
 * checks the number of fields before it reads them. Buttons and menu items are looked up in
 * tables. A good line also carries an echo of itself with its spacing made even.
 */
#include "tools/replay/replay_line.h"

#include <array>
#include <charconv>
#include <system_error>

namespace velmoria::replay {

namespace {

constexpr std::size_t kMaxFields = 4;

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// A signed decimal that fits 32 bits: an optional minus sign and at least one digit.
bool ParseCoordinate(std::string_view field, std::int32_t& value) {
  const char* end = field.data() + field.size();
  const auto [ptr, error] = std::from_chars(field.data(), end, value);
  // from_chars stops at the first character it cannot use, so "12px" gives 12 without an error and
  // only the test of ptr refuses it. 2147483648 fails as out of range, and a leading plus sign is
  // refused too.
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

TParsedLine Fail(std::string message) {
  TParsedLine parsed;
  parsed.Kind = TLineKind::Error;
  parsed.Error = std::move(message);
  return parsed;
}

std::string Shown(std::string_view field) {
  // Long or strange fields are cut so that the message stays one readable line.
  constexpr std::size_t kShownLength = 40;
  std::string shown;
  for (char c : field.substr(0, kShownLength)) {
    // Where char is signed, bytes from 0x80 up are negative and would pass for control characters
    // without this cast.
    const auto byte = static_cast<unsigned char>(c);
    shown += (byte < 0x20 || byte == 0x7F) ? '?' : c;
  }
  if (field.size() > kShownLength) shown += "...";
  return "'" + shown + "'";
}

}  // namespace

TParsedLine ParseLine(std::string_view line) {
  std::size_t i = 0;
  while (i < line.size() && IsBlank(line[i])) ++i;
  // A # starts a comment only as the first character that is not blank: "paint # now" has three
  // fields and is refused.
  if (i == line.size() || line[i] == '#') return {};

  std::array<std::string_view, kMaxFields> fields;
  std::size_t count = 0;
  while (i < line.size()) {
    while (i < line.size() && IsBlank(line[i])) ++i;
    // Blanks at the end of the line stop here and make no empty field.
    if (i == line.size()) break;
    const std::size_t start = i;
    while (i < line.size() && !IsBlank(line[i])) ++i;
    // Tested before the store, which would otherwise run past the array; a line of exactly four
    // fields passes.
    if (count == kMaxFields) return Fail("too many fields");
    fields[count++] = line.substr(start, i - start);
  }

  TParsedLine parsed;
  TCommand& command = parsed.Command;
  // At least one field exists here, since lines without any have already returned.
  const std::string_view word = fields[0];
  if (word == "click") {
    // The count includes the command word, so 4 means three arguments.
    if (count != 4) return Fail("click needs X, Y and a button: click X Y left|middle|right");
    command.Kind = TCommandKind::Click;
    if (!ParseCoordinate(fields[1], command.X)) {
      return Fail("X " + Shown(fields[1]) + " is not a signed 32-bit decimal");
    }
    if (!ParseCoordinate(fields[2], command.Y)) {
      return Fail("Y " + Shown(fields[2]) + " is not a signed 32-bit decimal");
    }
    bool known = false;
    for (const TButtonWord& button : kButtonWords) {
      if (fields[3] == button.Word) {
        command.Button = button.Button;
        known = true;
      }
    }
    if (!known) return Fail("unknown button " + Shown(fields[3]) + ": use left, middle or right");
  } else if (word == "paint") {
    if (count != 1) return Fail("paint takes no fields");
    command.Kind = TCommandKind::Paint;
  } else if (word == "menu") {
    if (count != 2) {
      return Fail("menu needs one item: menu new|strict|random|undo|rules|author|exit");
    }
    bool known = false;
    for (const TMenuWord& item : kMenuWords) {
      if (fields[1] == item.Word) {
        command.Kind = item.Kind;
        known = true;
      }
    }
    if (!known) return Fail("unknown menu item " + Shown(fields[1]));
  } else {
    return Fail("unknown command " + Shown(word) + ": use click, paint or menu");
  }

  parsed.Kind = TLineKind::Command;
  // Fields are joined by single spaces and keep their spelling: "click  007   20 left" is echoed
  // as "click 007 20 left".
  for (std::size_t f = 0; f < count; ++f) {
    if (f > 0) parsed.Echo += ' ';
    parsed.Echo += fields[f];
  }
  return parsed;
}

}  // namespace velmoria::replay
