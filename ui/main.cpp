#include <QStringList>
#include <iostream>
#include <memory>

#include "ui/application.h"
#include "ui/display.h"
#include "ui/options.h"

// The program's own options are read before Qt starts, so that --help, --version and a bad
// option need no display; Qt then takes the options it knows (-platform ...).
int main(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  const velmoria::TCommandLine line = velmoria::ReadCommandLine(arguments, std::cout, std::cerr);
  if (line.ExitStatus) return *line.ExitStatus;
  if (!velmoria::DisplayNamed(line.Platform, line.Display, std::cerr))
    return velmoria::kExitNoDisplay;

  auto guard = std::make_unique<velmoria::TDisplayGuard>();
  velmoria::TVelmoriaApplication app(argc, argv);
  guard.reset();
  return velmoria::RunVelmoria(line.Options);
}
