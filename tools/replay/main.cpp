// velmoria-replay: plays a script of clicks and menu commands through the game and prints
// every operation the game performs on its view, one line each.
#include <unistd.h>

#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "cli/argument_reader.h"
#include "cli/exit_status.h"
#include "cli/seed.h"
#include "script/replay_run.h"
#include "toolkit/tool_main.h"
#include "tools/replay/descriptor_buf.h"

namespace {

using namespace velmoria;
using namespace velmoria::replay;

// The seed range and the line limit are put in from the code's own values, so the text follows
// when they change.
std::string Usage() {
  return "usage: velmoria-replay [--seed N] < SCRIPT\n"
         "Plays SCRIPT on a new game, as the window would, and prints every view operation.\n"
         "\n"
         "Options:\n"
         "  --seed N  deal with seed N (" +
         cli::SeedRange() +
         "); without it the seed is the current time\n"
         "  --help    print this help and exit\n"
         "\n"
         "SCRIPT has one command a line; blank lines and lines starting with # are skipped:\n"
         "  click X Y left|middle|right  a click at client pixel (X, Y) of the table\n"
         "  paint                        a repaint of the window\n"
         "  menu new|strict|random|undo|rules|author|exit\n"
         "\n"
         "Each command is echoed as '> COMMAND', then one line per view operation:\n"
         "panel I \"TEXT\", undo 0|1, settings 0|1, checks S R, draw P0 ... P17, note \"TEXT\",\n"
         "box \"CAPTION\" \"TEXT\", terminate. Message boxes are answered OK at once.\n"
         "\n"
         "Exit status: 0 at the end of SCRIPT or after 'menu exit'; 1 when SCRIPT cannot be read,\n"
         "the output cannot be written or memory runs out; 2 for a bad argument, a malformed line "
         "or\n"
         "a line longer than " +
         std::to_string(kMaxLineBytes) +
         " bytes. Each failure prints one line on standard error.\n";
}

// The usage text and the out-of-memory message in main spell this name out themselves, so a rename
// has to touch them too.
constexpr std::string_view kProgram = "velmoria-replay";

// How a run ends, as every program's status says it.
int Status(TReplayEnd end) {
  switch (end) {
    case TReplayEnd::Finished:
      return cli::kExitOk;
    case TReplayEnd::CannotReadOrWrite:
      return cli::kExitFailure;
    case TReplayEnd::BadLine:
      return cli::kExitBadArguments;
  }
  // Reached only by a value that none of the enumerators has; it counts as a failure, not as
  // success.
  return cli::kExitFailure;
}

int BadArguments(std::string_view message) {
  return toolkit::BadArguments(kProgram, message);
}

}  // namespace

int main(int argc, char** argv) {
  toolkit::StartTool();
  // Standard input and output through buffers that say why a read or a write failed.
  TDescriptorWriter standardOutput(STDOUT_FILENO);
  // The stream keeps only a pointer to the buffer, so the buffer is declared first and outlives
  // it.
  std::ostream out(&standardOutput);
  bool help = false;
  std::optional<std::string> seedText;
  cli::TArgumentReader reader;
  reader.Flag("help", help);
  reader.Value("seed", seedText, "--seed needs a number");
  // Read fills help and seedText, so neither means anything before it has succeeded.
  if (const auto bad = reader.Read(std::vector<std::string>(argv + 1, argv + argc)))
    return BadArguments(*bad);
  // Comes before the seed is parsed, so --help is answered even beside a --seed whose text is no
  // seed.
  if (help) return toolkit::PrintUsage(kProgram, Usage());
  cli::TSeed seed = cli::ClockSeed();
  if (seedText) {
    // A seed that does not parse ends the run; keeping the clock's instead would play a deal
    // nobody asked for.
    const std::optional<cli::TSeed> given = cli::ParseSeed(*seedText);
    if (!given) return BadArguments(cli::BadSeed(*seedText));
    seed = *given;
  }
  // The input buffer is allocated inside the try, so that running out of memory there is reported
  // like running out during the game.
  try {
    TDescriptorReader standardInput(STDIN_FILENO);
    std::istream in(&standardInput);
    // Nothing after this call flushes out, and the writer's destructor writes nothing, so
    // RunReplay has to flush before it returns.
    return Status(RunReplay(in, out, std::cerr, seed, kProgram));
  } catch (const std::bad_alloc&) {
    // Under a tight memory limit even the game itself may not fit.
    std::cerr << "velmoria-replay: out of memory\n";
    return cli::kExitFailure;
  }
}
