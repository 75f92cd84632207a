#pragma once

#include <QStringList>
#include <cstdint>
#include <optional>
#include <ostream>

namespace velmoria {

inline constexpr int kExitOk = 0;
inline constexpr int kExitNoDisplay = 1;
inline constexpr int kExitBadOptions = 2;

// What the command line asks of the game.
struct TPlayOptions {
  // The seed of the first game; without it, the clock.
  std::optional<std::uint32_t> Seed;
  // Deal only games that perfect play can win.
  bool Winnable = false;
};

// The command line read: the options to play with, or the status to end with at once.
struct TCommandLine {
  TPlayOptions Options;
  std::optional<int> ExitStatus;
  // Qt's -platform NAME and -display DISPLAY, as far as the display check needs them.
  QString Platform;
  QString Display;
};

// Reads the program's own options from `arguments` (the program's name first). --help and
// --version print to `out` and end with 0; a bad option or value prints a message to `err`
// and ends with 2. Qt's own options (-platform NAME ...) are let through for the application
// object to take.
TCommandLine ReadCommandLine(const QStringList& arguments, std::ostream& out, std::ostream& err);

}  // namespace velmoria
