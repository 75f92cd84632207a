#pragma once

#include <QString>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/seed.h"

namespace velmoria {

// What the command line asks of the game.
struct TPlayOptions {
  // The seed of the first game; without it, the clock.
  std::optional<cli::TSeed> Seed;
  // Deal only games that perfect play can win.
  bool Winnable = false;
};

// The command line read: the options to play with, or the status to end with at once.
struct TCommandLine {
  TPlayOptions Options;
  std::optional<int> ExitStatus;
  // Qt's -platform NAME, -platformpluginpath PATH and -display DISPLAY, as far as the checks
  // before Qt starts need them.
  QString Platform;
  QString PlatformPluginPath;
  QString Display;
};

// Reads the program's own options from `arguments`, the bytes of the command line as the
// program got them (its name first). --help and --version print to `out` and end with 0; a bad
// option or value prints one line to `err`, the user's text in it escaped, and ends with 2.
// Qt's own options (-platform NAME ...) are let through for the application object to take.
TCommandLine ReadCommandLine(const std::vector<std::string>& arguments, std::ostream& out,
                             std::ostream& err);

}  // namespace velmoria
