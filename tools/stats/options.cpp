#include "tools/stats/options.h"

#include <charconv>
#include <system_error>
#include <utility>

namespace velmoria::stats {

const std::string_view kUsage =
    "usage: velmoria-stats [--deals N] [--seed S] [--threads T] [--player greedy|solver|both]\n"
    "                      [--memory MiB] [--json]\n"
    "       velmoria-stats --solve [--seed S] [--memory MiB]\n"
    "Plays N deals (default 100000), one per seed from S on (default: the current time), each\n"
    "the first game of a window built with that seed, by a player who lays every card at once\n"
    "and by a solver that knows the deck's order, and prints how often each wins. T threads\n"
    "(default: all cores) give the same figures as one. The solver's tables share MiB mebibytes\n"
    "(default 1024); when they are full it forgets old states and searches them again.\n"
    "--json prints the figures as one JSON object.\n"
    "--solve says whether the deal of seed S can be won and prints a winning script for\n"
    "velmoria-replay --seed S.\n"
    "Exit status: 0 when every winning line won in the game, 1 when one did not, 2 for bad\n"
    "arguments. --help prints this text.\n";

namespace {

// Each deal keeps a few bytes of outcome until the end of the run.
constexpr std::int64_t kMostDeals = 100000000;
constexpr int kMostThreads = 1024;
constexpr std::int64_t kLeastMemoryMiB = 16;
constexpr std::int64_t kMostMemoryMiB = 1048576;

template <typename T>
bool ParseNumber(std::string_view text, T& value) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && ptr == end;
}

bool Fail(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

// An argument as the one-line message shows it: cut short, control characters as '?'.
std::string Shown(std::string_view text) {
  constexpr std::size_t kShownLength = 40;
  std::string shown;
  for (char c : text.substr(0, kShownLength)) {
    const auto byte = static_cast<unsigned char>(c);
    shown += (byte < 0x20 || byte == 0x7F) ? '?' : c;
  }
  if (text.size() > kShownLength) shown += "...";
  return shown;
}

}  // namespace

bool ParseOptions(const std::vector<std::string_view>& arguments, TOptions& options,
                  std::string& error) {
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    const std::string value = hasValue ? Shown(arguments[i + 1]) : std::string();
    if (argument == "--help") {
      options.Help = true;
    } else if (argument == "--json") {
      options.Json = true;
    } else if (argument == "--solve") {
      options.Solve = true;
    } else if (argument == "--deals") {
      if (!hasValue) return Fail(error, "--deals needs a number");
      if (!ParseNumber(arguments[++i], options.Deals) || options.Deals < 1 ||
          options.Deals > kMostDeals) {
        return Fail(error, "bad deal count '" + value + "': use 1...100000000");
      }
    } else if (argument == "--seed") {
      if (!hasValue) return Fail(error, "--seed needs a number");
      if (!ParseNumber(arguments[++i], options.Seed)) {
        return Fail(error, "bad seed '" + value + "': use 0...4294967295");
      }
      options.SeedGiven = true;
    } else if (argument == "--threads") {
      if (!hasValue) return Fail(error, "--threads needs a number");
      if (!ParseNumber(arguments[++i], options.Threads) || options.Threads < 1 ||
          options.Threads > kMostThreads) {
        return Fail(error, "bad thread count '" + value + "': use 1...1024");
      }
    } else if (argument == "--memory") {
      if (!hasValue) return Fail(error, "--memory needs a number of MiB");
      if (!ParseNumber(arguments[++i], options.MemoryMiB) || options.MemoryMiB < kLeastMemoryMiB ||
          options.MemoryMiB > kMostMemoryMiB) {
        return Fail(error, "bad memory size '" + value + "': use 16...1048576 MiB");
      }
    } else if (argument == "--player") {
      if (!hasValue) return Fail(error, "--player needs greedy, solver or both");
      const std::string_view player = arguments[++i];
      if (player != "greedy" && player != "solver" && player != "both") {
        return Fail(error, "bad player '" + value + "': use greedy, solver or both");
      }
      options.Greedy = player != "solver";
      options.Solver = player != "greedy";
    } else {
      return Fail(error, "unknown argument '" + Shown(argument) + "'");
    }
  }
  return true;
}

}  // namespace velmoria::stats
