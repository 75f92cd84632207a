#include "tools/stats/options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <system_error>
#include <utility>

#include "script/message_text.h"

namespace velmoria::stats {

const std::string_view kUsage =
    "usage: velmoria-stats [--deals N] [--seed S] [--threads T] [--player greedy|solver|both]\n"
    "                      [--memory MiB] [--json | --list]\n"
    "       velmoria-stats --solve [--seed S] [--memory MiB] [--json]\n"
    "       velmoria-stats --merge FILE... [--json]\n"
    "Plays N deals (default 100000), one per seed from S on (default: the current time), each\n"
    "the first game of a window built with that seed, by a player who lays every card at once\n"
    "and by a solver that knows the deck's order, and prints how often each wins. T threads\n"
    "(default: all cores) give the same figures as one; the solver's tables share MiB of\n"
    "memory (default 1024). --json prints the figures as one JSON object, --list one JSON\n"
    "object a line per deal instead. Seeds past 4294967295 wrap round to 0.\n"
    "--solve says whether the deal of seed S can be won and prints a winning script for\n"
    "velmoria-replay --seed S; with --json as one JSON object.\n"
    "--merge adds up the --json reports of runs over separate seeds into one report.\n"
    "Exit status: 0 when every won line won in the game, 1 when one did not or the results\n"
    "could not be written, 2 for bad arguments. --help prints this text.\n";

namespace {

// Each deal keeps a few bytes of outcome until the end of the run.
constexpr std::int64_t kMostDeals = 100000000;
constexpr int kMostThreads = 1024;
constexpr std::int64_t kLeastMemoryMiB = 64;
constexpr std::int64_t kMostMemoryMiB = 1048576;

template <typename T>
bool ParseNumber(std::string_view text, T& value) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  const char* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && ptr == end;
}

bool Refuse(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

// What each way of running takes besides its own option.
constexpr std::array<std::string_view, 4> kSolveTakes = {"--solve", "--seed", "--memory", "--json"};
constexpr std::array<std::string_view, 2> kMergeTakes = {"--merge", "--json"};

// The first option given that means nothing beside `mode`, or an empty view.
template <std::size_t N>
std::string_view Stray(const std::vector<std::string_view>& given,
                       const std::array<std::string_view, N>& takes) {
  for (std::string_view option : given) {
    if (std::find(takes.begin(), takes.end(), option) == takes.end()) return option;
  }
  return {};
}

}  // namespace

bool ParseOptions(const std::vector<std::string_view>& arguments, TOptions& options,
                  std::string& error) {
  std::vector<std::string_view> given;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    const bool hasValue = i + 1 < arguments.size();
    const std::string value = hasValue ? replay::Excerpt(arguments[i + 1]) : std::string();
    given.push_back(argument);
    if (argument == "--help") {
      options.Help = true;
    } else if (argument == "--json") {
      options.Json = true;
    } else if (argument == "--list") {
      options.List = true;
    } else if (argument == "--solve") {
      options.Solve = true;
    } else if (argument == "--merge") {
      options.Merge = true;
      while (i + 1 < arguments.size() && !arguments[i + 1].starts_with("--")) {
        options.MergeFiles.emplace_back(arguments[++i]);
      }
      if (options.MergeFiles.empty()) return Refuse(error, "--merge needs the reports to add up");
    } else if (argument == "--deals") {
      if (!hasValue) return Refuse(error, "--deals needs a number");
      if (!ParseNumber(arguments[++i], options.Deals) || options.Deals < 1) {
        return Refuse(error, "bad deal count " + value + ": use 1..." + std::to_string(kMostDeals));
      }
      if (options.Deals > kMostDeals) {
        return Refuse(error, "too many deals for one run: " + value +
                                 "; every deal's outcome is kept until the end, so play at most " +
                                 std::to_string(kMostDeals) +
                                 " at a time and add the --json reports up with --merge");
      }
    } else if (argument == "--seed") {
      if (!hasValue) return Refuse(error, "--seed needs a number");
      if (!ParseNumber(arguments[++i], options.Seed)) {
        return Refuse(error, "bad seed " + value + ": use 0...4294967295");
      }
      options.SeedGiven = true;
    } else if (argument == "--threads") {
      if (!hasValue) return Refuse(error, "--threads needs a number");
      if (!ParseNumber(arguments[++i], options.Threads) || options.Threads < 1 ||
          options.Threads > kMostThreads) {
        return Refuse(error, "bad thread count " + value + ": use 1...1024");
      }
    } else if (argument == "--memory") {
      if (!hasValue) return Refuse(error, "--memory needs a number of MiB");
      if (!ParseNumber(arguments[++i], options.MemoryMiB) || options.MemoryMiB < kLeastMemoryMiB ||
          options.MemoryMiB > kMostMemoryMiB) {
        return Refuse(error, "bad memory size " + value + ": use 64...1048576 (MiB)");
      }
    } else if (argument == "--player") {
      if (!hasValue) return Refuse(error, "--player needs greedy, solver or both");
      const std::string_view player = arguments[++i];
      if (player != "greedy" && player != "solver" && player != "both") {
        return Refuse(error, "bad player " + value + ": use greedy, solver or both");
      }
      options.Greedy = player != "solver";
      options.Solver = player != "greedy";
    } else {
      return Refuse(error, "unknown argument " + replay::Excerpt(argument));
    }
  }
  if (options.Help) return true;
  if (options.Solve && options.Merge)
    return Refuse(error, "--solve and --merge exclude each other");
  if (options.Solve) {
    const std::string_view stray = Stray(given, kSolveTakes);
    if (!stray.empty()) return Refuse(error, std::string(stray) + " means nothing with --solve");
  }
  if (options.Merge) {
    const std::string_view stray = Stray(given, kMergeTakes);
    if (!stray.empty()) return Refuse(error, std::string(stray) + " means nothing with --merge");
  }
  if (options.List && options.Json) {
    return Refuse(error, "--list and --json exclude each other: the list is JSON already");
  }
  return true;
}

}  // namespace velmoria::stats
