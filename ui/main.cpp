#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "script/message_text.h"
#include "ui/application.h"
#include "ui/display.h"
#include "ui/options.h"
#include "ui/start_memory.h"

namespace {

std::string Reason(const std::exception& error) {
  if (dynamic_cast<const std::bad_alloc*>(&error)) return "out of memory";
  return velmoria::replay::Escaped(error.what());
}

// An exception from Qt's own start (a style sheet too big to read, say) ends the program with
// one line and status 1, not an abort. Qt's objects are left as the exception found them:
// destroying them then may crash.
[[noreturn]] void Abandon(const std::exception& error) {
  std::cerr << "velmoria: " << Reason(error) << std::endl;
  std::_Exit(velmoria::cli::kExitFailure);
}

}  // namespace

// The program's own options are read before Qt starts, so that --help, --version and a bad
// option need no display; Qt then takes the options it knows (-platform ...).
int main(int argc, char** argv) {
  using namespace velmoria;
  const TCommandLine line =
      ReadCommandLine(std::vector<std::string>(argv, argv + argc), std::cout, std::cerr);
  if (line.ExitStatus) return *line.ExitStatus;
  TPlatformChoice platform = ChosenPlatform(line.Platform);
  if (!PlatformKnown(platform, line.PlatformPluginPath, std::cerr)) return cli::kExitBadArguments;
  if (!DisplayReachable(platform, line.Display, std::cerr)) return cli::kExitFailure;

  if (line.Options.Winnable && !AddressRoomFor(kWinnableRoomBytes)) {
    std::cerr << "velmoria: out of memory: --winnable wants " << (kWinnableRoomBytes >> 20)
              << " MiB more address space than the limit leaves\n";
    return cli::kExitFailure;
  }
  WatchThreadStarts();
  try {
    auto guard = std::make_unique<TDisplayGuard>();
    TVelmoriaApplication app(argc, argv);
    guard->RequireScreen();
    guard.reset();
    try {
      // An exception the exception box cannot show either (it reads the same style sheet)
      // comes out of here.
      return RunVelmoria(line.Options);
    } catch (const std::exception& error) {
      Abandon(error);
    }
  } catch (const std::exception& error) {
    Abandon(error);
  }
}
