/*
 * Works out what the replay driver should do with an arbitrary text and holds the driver to it.
 * Each line is read twice, by ReadLine here and by replay::ParseLine, and the two must agree. The
 * agreed commands are played on a game whose view both records the expected trace and feeds the
 * invariant checks. RunReplay then gets the raw text, and its output, error text and end status
 * must match the prediction. Any mismatch goes to Broken, which aborts.
 */
#include "tests/reliability/fuzz/replay_input_check.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "game/invariants.h"
#include "script/recording_view.h"
#include "script/replay_line.h"
#include "script/replay_run.h"
#include "tests/reliability/checked_play.h"

namespace velmoria::reliability {

namespace {

using replay::TCommand;
using replay::TCommandKind;

// Aborts instead of returning a failure, since a crash is what libFuzzer reports as a finding. The
// byte count is printed because %.*s stops at a NUL, so the text shown can be shorter than the
// input.
[[noreturn]] void Broken(const std::string& what, std::string_view input) {
  std::fprintf(stderr, "replay input check: %s\n--- input (%zu bytes) ---\n%.*s\n---\n",
               what.c_str(), input.size(), static_cast<int>(input.size()), input.data());
  std::abort();
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// The script grammar written out a second time, plainly, to hold the reader to it.
struct TReading {
  // A line has three outcomes: Skip for a blank or comment line, a filled Command for a good one,
  // and neither for a malformed one.
  bool Skip = false;
  std::optional<TCommand> Command;
  // The fields joined by single blanks: what the driver echoes for a command.
  std::string Joined;
};

std::optional<std::int32_t> ReadNumber(std::string_view field) {
  std::size_t i = field.size() > 0 && field[0] == '-' ? 1 : 0;
  // Catches both an empty field and a lone "-". A leading "+" fails below as a non-digit.
  if (i == field.size()) return std::nullopt;
  std::int64_t value = 0;
  for (; i < field.size(); ++i) {
    if (field[i] < '0' || field[i] > '9') return std::nullopt;
    value = value * 10 + (field[i] - '0');
    // Capping keeps a long row of digits from overflowing 64 bits, yet the cap is still out of
    // range with either sign, so the number is refused. The loop goes on, so a later non-digit is
    // noticed too.
    if (value > std::int64_t{1} << 32) value = std::int64_t{1} << 32;
  }
  if (field[0] == '-') value = -value;
  // Tested after the sign is applied, so -2147483648 passes and 2147483648 does not.
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

TReading ReadLine(std::string_view line) {
  // A CR just before the line break is the break's, as in a script written with CR LF.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // A run of blanks parts fields once, and blanks at either end make none: "click  5 7  left"
  // gives four fields and is joined as "click 5 7 left".
  std::vector<std::string_view> fields;
  for (std::size_t i = 0; i < line.size();) {
    if (IsBlank(line[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    fields.push_back(line.substr(i, end - i));
    i = end;
  }
  TReading reading;
  for (std::string_view field : fields) {
    if (!reading.Joined.empty()) reading.Joined += ' ';
    reading.Joined += field;
  }
  // Fields are never empty, so the first character exists. A comment may be indented, as the
  // blanks before it are already gone.
  if (fields.empty() || fields[0][0] == '#') {
    reading.Skip = true;
    return reading;
  }
  TCommand command;
  // The field count must be exact: "paint now" matches no branch and leaves Command empty, which
  // marks the line malformed.
  if (fields[0] == "paint" && fields.size() == 1) {
    command.Kind = TCommandKind::Paint;
    reading.Command = command;
  } else if (fields[0] == "menu" && fields.size() == 2) {
    constexpr std::array<std::pair<std::string_view, TCommandKind>, 7> kItems = {{
        {"new", TCommandKind::MenuNew},
        {"strict", TCommandKind::MenuStrict},
        {"random", TCommandKind::MenuRandom},
        {"undo", TCommandKind::MenuUndo},
        {"rules", TCommandKind::MenuRules},
        {"author", TCommandKind::MenuAuthor},
        {"exit", TCommandKind::MenuExit},
    }};
    for (const auto& [word, kind] : kItems) {
      if (fields[1] == word) {
        command.Kind = kind;
        reading.Command = command;
      }
    }
  } else if (fields[0] == "click" && fields.size() == 4) {
    const std::optional<std::int32_t> x = ReadNumber(fields[1]);
    const std::optional<std::int32_t> y = ReadNumber(fields[2]);
    constexpr std::array<std::pair<std::string_view, TMouseButton>, 3> kButtons = {{
        {"left", TMouseButton::mbLeft},
        {"middle", TMouseButton::mbMiddle},
        {"right", TMouseButton::mbRight},
    }};
    for (const auto& [word, button] : kButtons) {
      // One bad number or an unknown button word leaves the whole click malformed.
      if (x && y && fields[3] == word)
        reading.Command = TCommand{TCommandKind::Click, button, *x, *y};
    }
  }
  return reading;
}

// The lines as std::getline hands them over: split at each line break, and a last piece
// without one still counts when it is not empty.
std::vector<std::string_view> Lines(std::string_view input) {
  // Empty lines in the middle are kept so that line numbers stay right: "a\n\nb" gives three
  // lines, but "a\n" only one.
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < input.size()) {
    const std::size_t end = input.find('\n', start);
    if (end == std::string_view::npos) {
      lines.push_back(input.substr(start));
      break;
    }
    lines.push_back(input.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::uint32_t SeedOf(std::string_view input) {
  constexpr std::string_view kHeader = "# seed ";
  std::uint32_t seed = 1;
  if (input.substr(0, kHeader.size()) == kHeader) {
    const std::string_view rest = input.substr(kHeader.size());
    // On failure from_chars leaves the seed alone, so no digits, a minus sign or a number too
    // large for 32 bits all give 1. Text after the digits is ignored: "# seed 42x" gives 42.
    std::from_chars(rest.data(), rest.data() + rest.size(), seed);
  }
  return seed;
}

// Shows everything on two views: one writes the trace, the other checks what it would show.
class TTeeView final : public TView {
 public:
  // Keeps references only, so both views must outlive it. First gets each call before Second.
  TTeeView(TView& first, TView& second) : First(first), Second(second) {}
  void ShowNote(std::string_view text) override {
    First.ShowNote(text);
    Second.ShowNote(text);
  }
  void SetPanelText(int panel, std::string_view text) override {
    First.SetPanelText(panel, text);
    Second.SetPanelText(panel, text);
  }
  void SetUndoEnabled(bool on) override {
    First.SetUndoEnabled(on);
    Second.SetUndoEnabled(on);
  }
  void SetSettingsEnabled(bool on) override {
    First.SetSettingsEnabled(on);
    Second.SetSettingsEnabled(on);
  }
  void ShowBox(std::string_view text, std::string_view caption) override {
    First.ShowBox(text, caption);
    Second.ShowBox(text, caption);
  }
  void DrawTable(const TTablePictures& pictures) override {
    First.DrawTable(pictures);
    Second.DrawTable(pictures);
  }
  void SetDealChecks(bool strict, bool random) override {
    First.SetDealChecks(strict, random);
    Second.SetDealChecks(strict, random);
  }
  void Terminate() override {
    First.Terminate();
    Second.Terminate();
  }

 private:
  TView& First;
  TView& Second;
};

bool SameCommand(const TCommand& a, const TCommand& b) {
  if (a.Kind != b.Kind) return false;
  // Button and position carry meaning for a click alone; for the other kinds they are not
  // compared.
  return a.Kind != TCommandKind::Click || (a.Button == b.Button && a.X == b.X && a.Y == b.Y);
}

}  // namespace

void CheckReplayInput(std::string_view input) {
  const std::uint32_t seed = SeedOf(input);

  // What the driver should do: play the commands up to an exit, or stop at the first line
  // that is not one.
  TCommands commands;
  // Runs in step with commands: echoes[i] is the text for commands[i].
  std::vector<std::string> echoes;
  // Counted from 1, and left unset when the script is good or exits before any malformed line.
  std::optional<std::size_t> badLine;
  std::string badLineError;
  const std::vector<std::string_view> lines = Lines(input);
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const replay::TParsedLine parsed = replay::ParseLine(lines[n]);
    const TReading reading = ReadLine(lines[n]);
    const std::string where = "line " + std::to_string(n + 1) + ": ";
    if (reading.Skip != (parsed.Kind == replay::TLineKind::Skip)) {
      Broken(where + "skipped by one reading and not the other", input);
    }
    if (reading.Skip) continue;
    // The parser must refuse this line too, with a printable reason, because that reason becomes
    // part of the expected message. Reading stops here, so later lines are not judged.
    if (!reading.Command) {
      if (parsed.Kind != replay::TLineKind::Error) Broken(where + "read as a command", input);
      if (parsed.Error.empty()) Broken(where + "rejected without a reason", input);
      for (char c : parsed.Error) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and be taken
        // for control characters.
        if (static_cast<unsigned char>(c) < 0x20) Broken(where + "reason is not one line", input);
      }
      badLine = n + 1;
      badLineError = parsed.Error;
      break;
    }
    if (parsed.Kind != replay::TLineKind::Command ||
        !SameCommand(parsed.Command, *reading.Command)) {
      Broken(where + "not read as the command it is", input);
    }
    if (parsed.Echo != reading.Joined) Broken(where + "echoed as \"" + parsed.Echo + "\"", input);
    commands.push_back(parsed.Command);
    echoes.push_back(parsed.Echo);
    // The exit itself has been added and is played, but whatever follows it, even a malformed
    // line, must have no effect.
    if (parsed.Command.Kind == TCommandKind::MenuExit) break;
  }

  // The trace those commands give, and the invariants after each of them.
  std::ostringstream expectedOut;
  {
    // The views are declared before the game that draws on them, so they are destroyed after it.
    replay::TRecordingView recorder(expectedOut);
    TSoakView view;
    TTeeView both(recorder, view);
    const auto game = std::make_unique<TGame>(both, seed);
    // Covers the first deal, before any command has run.
    if (std::string fault = CheckAll(*game, view); !fault.empty()) Broken(fault, input);
    for (std::size_t i = 0; i < commands.size(); ++i) {
      // Written before the command is applied, since the recorder writes what the command shows to
      // this same stream.
      expectedOut << "> " << echoes[i] << '\n';
      replay::Apply(*game, commands[i]);
      if (std::string fault = CheckAll(*game, view); !fault.empty()) {
        Broken("after " + replay::FormatCommand(commands[i]) + ": " + fault, input);
      }
    }
    if (std::string fault = CheckUnusedPiles(*game); !fault.empty()) Broken(fault, input);
  }

  // The driver gets the untouched text, including anything after an exit or a malformed line, and
  // the same seed as the game above.
  std::istringstream in{std::string(input)};
  std::ostringstream out;
  std::ostringstream err;
  const replay::TReplayEnd status = replay::RunReplay(in, out, err, seed, "velmoria-replay");
  // Compared before the status, and also for a script with a malformed line: the commands ahead of
  // that line must still leave their full trace.
  if (out.str() != expectedOut.str()) {
    Broken("the trace is not exactly that of the commands read", input);
  }
  if (badLine) {
    const std::string message =
        "velmoria-replay: line " + std::to_string(*badLine) + ": " + badLineError + "\n";
    if (status != replay::TReplayEnd::BadLine)
      Broken("a malformed line did not end as a bad line", input);
    if (err.str() != message) Broken("the message is \"" + err.str() + "\"", input);
  } else {
    if (status != replay::TReplayEnd::Finished)
      Broken("a good script did not end as finished", input);
    if (!err.str().empty()) Broken("a good script printed \"" + err.str() + "\"", input);
  }
}

}  // namespace velmoria::reliability
