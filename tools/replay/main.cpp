// velmoria-replay: plays a script of clicks and menu commands through the game and prints
// every operation the game performs on its view, one line each.
#include <charconv>
#include <cstdint>
#include <ctime>
#include <iostream>
#include <string_view>
#include <system_error>

#include "tools/replay/replay_run.h"

namespace {

constexpr std::string_view kUsage =
    "usage: velmoria-replay [--seed N] < SCRIPT\n"
    "Plays SCRIPT (one command a line: click X Y left|middle|right, paint,\n"
    "menu new|strict|random|undo|rules|author|exit) on a new game and prints every\n"
    "view operation. N is 0...4294967295; without it the seed is the current time.\n";

bool ParseSeed(std::string_view text, std::uint32_t& seed) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, seed);
  return error == std::errc() && ptr == end;
}

int BadArguments(std::string_view message) {
  std::cerr << "velmoria-replay: " << message << " (try --help)\n";
  return velmoria::replay::kExitBadInput;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  auto seed = static_cast<std::uint32_t>(std::time(nullptr));
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (argument == "--help") {
      std::cout << kUsage;
      return velmoria::replay::kExitOk;
    }
    if (argument != "--seed")
      return BadArguments("unknown argument '" + std::string(argument) + "'");
    if (i + 1 == argc) return BadArguments("--seed needs a number");
    if (!ParseSeed(argv[++i], seed)) {
      return BadArguments("bad seed '" + std::string(argv[i]) + "': use 0...4294967295");
    }
  }
  return velmoria::replay::RunReplay(std::cin, std::cout, std::cerr, seed);
}
