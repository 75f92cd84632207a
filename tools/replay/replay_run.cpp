/*
 * Plays a script on a game whose view writes to the output. RunReplay has ParseLine turn each line
 * into a command, echoes it and hands it to Apply, which calls the matching method of the game.
 * The run ends when the input does, when the view is terminated or at a malformed line.
 */
#include "tools/replay/replay_run.h"

#include <memory>
#include <string>

#include "tools/replay/recording_view.h"

namespace velmoria::replay {

void Apply(TGame& game, const TCommand& command) {
  switch (command.Kind) {
    case TCommandKind::Click:
      game.FormMouseUp(command.Button, command.X, command.Y);
      break;
    case TCommandKind::Paint:
      game.FormPaint();
      break;
    case TCommandKind::MenuNew:
      game.mnuNewGameClick();
      break;
    case TCommandKind::MenuStrict:
      game.mnuStrogoClick();
      break;
    case TCommandKind::MenuRandom:
      game.mnuRaznoClick();
      break;
    case TCommandKind::MenuUndo:
      game.mnuUndoClick();
      break;
    case TCommandKind::MenuRules:
      game.mnuRulesClick();
      break;
    case TCommandKind::MenuAuthor:
      game.nmuAuthorClick();
      break;
    case TCommandKind::MenuExit:
      game.mnuExitClick();
      break;
  }
}

int RunReplay(std::istream& in, std::ostream& out, std::ostream& err, std::uint32_t seed) {
  TRecordingView view(out);
  const auto game = std::make_unique<TGame>(view, seed);

  std::string line;
  // The view is asked before the next read, so lines after the one that ended the game are not
  // even checked. Skipped lines are counted too, which keeps the number in a message true to the
  // script.
  for (long number = 1; !view.Terminated() && std::getline(in, line); ++number) {
    const TParsedLine parsed = ParseLine(line);
    if (parsed.Kind == TLineKind::Skip) continue;
    if (parsed.Kind == TLineKind::Error) {
      // Sends out the results of earlier commands before the message about this line.
      out.flush();
      err << "velmoria-replay: line " << number << ": " << parsed.Error << '\n';
      return kExitBadInput;
    }
    out << "> " << parsed.Echo << '\n';
    Apply(*game, parsed.Command);
  }
  out.flush();
  return kExitOk;
}

}  // namespace velmoria::replay
