#include "script/replay_run.h"

#include <memory>
#include <sstream>
#include <string>
#include <system_error>

#include "script/recording_view.h"

namespace velmoria::replay {

void Apply(TGame& game, const TCommand& command) {
  switch (command.Kind) {
    case TCommandKind::Click:
      game.Click(command.Button, command.X, command.Y);
      break;
    case TCommandKind::Paint:
      game.Paint();
      break;
    case TCommandKind::MenuNew:
      game.NewGame();
      break;
    case TCommandKind::MenuStrict:
      game.ChooseStrictDeal();
      break;
    case TCommandKind::MenuRandom:
      game.ChooseRandomDeal();
      break;
    case TCommandKind::MenuUndo:
      game.Undo();
      break;
    case TCommandKind::MenuRules:
      game.ShowRules();
      break;
    case TCommandKind::MenuAuthor:
      game.ShowAuthor();
      break;
    case TCommandKind::MenuExit:
      game.Exit();
      break;
  }
}

namespace {

enum class TReadKind {
  Line,
  End,
  TooLong,
  Failed,
};

struct TRead {
  TReadKind Kind = TReadKind::End;
  std::error_code Error;  // why reading failed
};

// Reads the next line into `line`, without its line break; a last line may lack one. Reads no
// byte past kMaxLineBytes + 1 of a line, however long it is.
TRead ReadLine(std::streambuf& in, std::string& line) {
  using Traits = std::streambuf::traits_type;
  line.clear();
  try {
    for (;;) {
      const Traits::int_type c = in.sbumpc();
      if (Traits::eq_int_type(c, Traits::eof())) {
        return {line.empty() ? TReadKind::End : TReadKind::Line, {}};
      }
      if (Traits::to_char_type(c) == '\n') return {TReadKind::Line, {}};
      if (line.size() == kMaxLineBytes) return {TReadKind::TooLong, {}};
      line += Traits::to_char_type(c);
    }
  } catch (const std::system_error& error) {
    return {TReadKind::Failed, error.code()};
  }
}

// Makes a failed write to `out` throw, so that the view's many writes need no check of their
// own; the stream's own setting comes back at the end.
class TWritesThrow {
 public:
  explicit TWritesThrow(std::ostream& out) : Out(out), Saved(out.exceptions()) {
    Out.exceptions(std::ios::badbit);
  }
  ~TWritesThrow() {
    if ((Out.rdstate() & Saved) == 0) Out.exceptions(Saved);
  }
  TWritesThrow(const TWritesThrow&) = delete;
  TWritesThrow& operator=(const TWritesThrow&) = delete;

 private:
  std::ostream& Out;
  std::ios::iostate Saved;
};

// The trace so far goes out before the message, so the two read in order on a terminal.
TReplayEnd BadLine(std::ostream& out, std::ostream& err, std::string_view program, long number,
                   std::string_view reason) {
  out.flush();
  err << program << ": line " << number << ": " << reason << '\n';
  return TReplayEnd::BadLine;
}

TReplayEnd Play(std::streambuf& in, std::ostream& out, std::ostream& err, std::uint32_t seed,
                std::string_view program) {
  TRecordingView view(out);
  const auto game = std::make_unique<TGame>(view, seed);

  std::string line;
  line.reserve(kMaxLineBytes);
  for (long number = 1; !view.Terminated(); ++number) {
    const TRead read = ReadLine(in, line);
    if (read.Kind == TReadKind::End) break;
    if (read.Kind == TReadKind::Failed) {
      out.flush();
      err << program << ": cannot read the script: " << read.Error.message() << '\n';
      return TReplayEnd::CannotReadOrWrite;
    }
    if (read.Kind == TReadKind::TooLong) return BadLine(out, err, program, number, "line too long");
    const TParsedLine parsed = ParseLine(line);
    if (parsed.Kind == TLineKind::Error) return BadLine(out, err, program, number, parsed.Error);
    if (parsed.Kind == TLineKind::Skip) continue;
    out << "> " << parsed.Echo << '\n';
    Apply(*game, parsed.Command);
  }
  out.flush();
  return TReplayEnd::Finished;
}

}  // namespace

TReplayEnd RunReplay(std::istream& in, std::ostream& out, std::ostream& err, std::uint32_t seed,
                     std::string_view program) {
  try {
    const TWritesThrow writesThrow(out);
    std::stringbuf nothing;
    return Play(in.rdbuf() != nullptr ? *in.rdbuf() : nothing, out, err, seed, program);
  } catch (const std::system_error& error) {
    err << program << ": cannot write the trace: " << error.code().message() << '\n';
    return TReplayEnd::CannotReadOrWrite;
  }
}

}  // namespace velmoria::replay
