// velmoria-replay: plays a script of clicks and menu commands through the game and prints
// every operation the game performs on its view, one line each.
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <ctime>
#include <iostream>
#include <new>
#include <string>
#include <string_view>
#include <system_error>

#include "script/message_text.h"
#include "script/replay_run.h"
#include "tools/replay/descriptor_buf.h"

namespace {

using namespace velmoria::replay;

static_assert(kMaxLineBytes == 64 * 1024, "the usage below names the longest line");
constexpr std::string_view kUsage =
    "usage: velmoria-replay [--seed N] < SCRIPT\n"
    "Plays SCRIPT on a new game, as the window would, and prints every view operation.\n"
    "\n"
    "Options:\n"
    "  --seed N  deal with seed N (0...4294967295); without it the seed is the current time\n"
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
    "the output cannot be written or memory runs out; 2 for a bad argument, a malformed line or\n"
    "a line longer than 65536 bytes. Each failure prints one line on standard error.\n";

bool ParseSeed(std::string_view text, std::uint32_t& seed) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, seed);
  return error == std::errc() && ptr == end;
}

int BadArguments(std::string_view message) {
  std::cerr << "velmoria-replay: " << message << " (try --help)\n";
  return kExitBadInput;
}

int PrintUsage(std::ostream& out) {
  out.exceptions(std::ios::badbit);
  try {
    out << kUsage << std::flush;
  } catch (const std::system_error& error) {
    std::cerr << "velmoria-replay: cannot write the help: " << error.code().message() << '\n';
    return kExitInputOutput;
  }
  return kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
  // Standard input and output through buffers that say why a read or a write failed.
  TDescriptorWriter standardOutput(STDOUT_FILENO);
  std::ostream out(&standardOutput);
  auto seed = static_cast<std::uint32_t>(std::time(nullptr));
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help") return PrintUsage(out);
    if (argument != "--seed") return BadArguments("unknown argument " + Excerpt(argument));
    if (i + 1 == argc) return BadArguments("--seed needs a number");
    if (!ParseSeed(argv[++i], seed)) {
      return BadArguments("bad seed " + Excerpt(argv[i]) + ": use 0...4294967295");
    }
  }
  try {
    TDescriptorReader standardInput(STDIN_FILENO);
    std::istream in(&standardInput);
    return RunReplay(in, out, std::cerr, seed);
  } catch (const std::bad_alloc&) {
    // Under a tight memory limit even the game itself may not fit.
    std::cerr << "velmoria-replay: out of memory\n";
    return kExitInputOutput;
  }
}
