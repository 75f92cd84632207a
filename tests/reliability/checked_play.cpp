/*
 * Plays a script of commands on a seeded game, checking after each step, and boils a failing
 * script down to a short one. PlayChecked reports the first fault together with how many commands
 * had run. FaultReport wraps it as the yes-or-no question that Shrink asks of each shorter script,
 * then plays the result once more to quote its fault. This relies on a seed and a script giving
 * the same game each time.
 */
#include "tests/reliability/checked_play.h"

#include <algorithm>
#include <memory>

#include "game/invariants.h"
#include "script/replay_run.h"

namespace velmoria::reliability {

namespace {

// Each try plays a whole new game with all its checks, so this bounds the time a report takes.
constexpr int kShrinkBudget = 3000;

}  // namespace

std::string CheckAll(const TGame& game, const TSoakView& view) {
  // The first fault wins: the view's own check runs only when the invariants hold.
  if (std::string fault = CheckInvariants(game, view.LastDrawn); !fault.empty()) return fault;
  return view.CheckShown(game);
}

std::optional<TFault> PlayChecked(std::uint32_t seed, const TCommands& commands) {
  // Declared before the game, which is built on it, so that it is destroyed after the game.
  TSoakView view;
  const auto game = std::make_unique<TGame>(view, seed);
  if (std::string fault = CheckAll(*game, view); !fault.empty()) return TFault{0, fault};
  for (std::size_t i = 0; i < commands.size() && !view.Terminated; ++i) {
    replay::Apply(*game, commands[i]);
    if (std::string fault = CheckAll(*game, view); !fault.empty()) return TFault{i + 1, fault};
  }
  if (std::string fault = CheckUnusedPiles(*game); !fault.empty()) {
    // Checked once after play, so no single command can be blamed; the full count keeps Shrink
    // from cutting the script at the start.
    return TFault{commands.size(), fault};
  }
  return std::nullopt;
}

TCommands Shrink(TCommands commands, const TFirstFault& fails, int budget) {
  std::optional<std::size_t> broke = fails(commands);
  if (!broke) return commands;
  // The count must not exceed the script's length, or resize would add commands. A count of 0
  // empties the script and skips the loop below.
  commands.resize(*broke);

  // Drop a piece of `chunk` commands at a time; keep each drop after which the rest still
  // fails, and halve the piece when none can go.
  std::size_t chunk = std::max<std::size_t>(commands.size() / 2, 1);
  while (budget > 0 && !commands.empty()) {
    bool dropped = false;
    for (std::size_t start = 0; start < commands.size() && budget > 0; --budget) {
      TCommands shorter;
      shorter.reserve(commands.size());
      shorter.insert(shorter.end(), commands.begin(), commands.begin() + start);
      const std::size_t end = std::min(start + chunk, commands.size());
      shorter.insert(shorter.end(), commands.begin() + end, commands.end());
      // After a drop, start stays put because the following commands have moved into the gap; only
      // a failed try moves it on.
      if (std::optional<std::size_t> at = fails(shorter)) {
        shorter.resize(*at);
        commands = std::move(shorter);
        dropped = true;
      } else {
        start = end;
      }
    }
    if (!dropped) {
      // A full pass of single commands removed nothing, so further tries would only repeat
      // themselves.
      if (chunk == 1) break;
      chunk = std::max<std::size_t>(chunk / 2, 1);
    }
  }
  return commands;
}

std::string FaultReport(std::uint32_t seed, const TCommands& commands, const TFault& fault) {
  const TFirstFault fails = [seed](const TCommands& tried) -> std::optional<std::size_t> {
    // Any fault counts, not just the original one, so the short script may end in a different
    // message; the report gives both.
    const std::optional<TFault> found = PlayChecked(seed, tried);
    if (!found) return std::nullopt;
    return found->CommandsRun;
  };
  TCommands script = commands;
  script.resize(std::min(script.size(), fault.CommandsRun));
  script = Shrink(std::move(script), fails, kShrinkBudget);
  const std::optional<TFault> shown = PlayChecked(seed, script);

  std::string report = "seed " + std::to_string(seed) + ": after " +
                       std::to_string(fault.CommandsRun) + " commands: " + fault.Message + "\n";
  report += "The script below (" + std::to_string(script.size()) + " commands) shows it";
  report += shown ? ": " + shown->Message : "";
  report += "\nReplay it with: velmoria-replay --seed " + std::to_string(seed) + " < SCRIPT\n";
  report += "# seed " + std::to_string(seed) + "\n";
  for (const replay::TCommand& command : script) report += replay::FormatCommand(command) + "\n";
  return report;
}

}  // namespace velmoria::reliability
