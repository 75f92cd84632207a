#include "tools/stats/options.h"

#include <fmt/format.h>

#include <array>
#include <optional>
#include <utility>

#include "cli/argument_reader.h"
#include "cli/number.h"
#include "script/message_text.h"
#include "tools/stats/progress_line.h"

namespace velmoria::stats {

std::string Usage() {
  return fmt::format(
      "usage: velmoria-stats [--deals N] [--seed S] [--threads T] [--player greedy|solver|both]\n"
      "                      [--memory MiB] [--json | --list]\n"
      "                      [--checkpoint FILE [--checkpoint-seconds C]] [--resume FILE]\n"
      "                      [--progress]\n"
      "       velmoria-stats --solve [--seed S] [--memory MiB] [--json]\n"
      "       velmoria-stats --merge FILE... [--json]\n"
      "Plays N deals (default {0}), one per seed from S on (default: the current time), each\n"
      "the first game of a window built with that seed, by a player who lays every card at once\n"
      "and by a solver that knows the deck's order, and prints how often each wins. T threads\n"
      "(default: one a CPU it may use); the solver's tables share MiB of memory (default {1}). "
      "Every count\n"
      "(games, wins, cards not laid, won seeds, lines checked and failed) is exact: the same at\n"
      "any T and MiB, and for a run added up from parts with --merge. The times and the states\n"
      "searched measure the run: they vary with T, MiB and the machine. --json prints the\n"
      "figures as one JSON object, --list one JSON object a line per deal instead.\n"
      "Seeds past 4294967295 wrap round to 0. The greedy player alone (--player greedy) plays\n"
      "up to {5} deals in one run, every seed once, in a few MiB of memory; with the\n"
      "solver a run takes at most {6}.\n"
      "--solve says whether the deal of seed S can be won and prints a winning script for\n"
      "velmoria-replay --seed S; with --json as one JSON object.\n"
      "--merge adds up the --json reports of runs over separate seeds into one report.\n"
      "Exit status: 0 when every won line won in the game, 1 when one did not or the results\n"
      "could not be written, 2 for bad arguments, 129, 130 or 143 when SIGHUP, SIGINT or SIGTERM\n"
      "stopped the run: the deals finished from S on are then reported, marked partial.\n"
      "--checkpoint keeps the figures so far in FILE, written whole every C seconds (default\n"
      "{2}, at most {3}), after the last deal and when a signal stops the run; FILE is checked\n"
      "before the first deal, and a device, FIFO, folder or symbolic link there is refused, never\n"
      "replaced or written through. An option given twice is refused. --resume FILE,\n"
      "given with the options of the run that wrote it, plays the deals it has not finished and\n"
      "reports the whole run, checkpointing into FILE too unless --checkpoint says otherwise.\n"
      "On a terminal, standard error shows the deals done, the rate, the wins so far and the\n"
      "time left, at most {4} times a second; --progress writes it there, a line each time, when\n"
      "it is a pipe or a file. --help prints this text.\n",
      kDefaultDeals, kDefaultMemoryMiB, kCheckpointSeconds, kMostCheckpointSeconds,
      TProgressLine::kTimesPerSecond, kMostDeals, kMostSolverDeals);
}

namespace {

bool Refuse(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

// A count from `least` to `most`, or false with "bad WHAT 'TEXT': use LEAST...MOST" in `error`.
template <typename T>
bool ReadCount(const std::optional<std::string>& text, T least, T most, std::string_view what,
               std::string_view unit, T& value, std::string& error) {
  if (!text) return true;
  const std::optional<T> read = cli::ParseNumber(*text, least, most);
  if (!read) {
    return Refuse(error, fmt::format("bad {} {}: use {}{}", what, replay::Excerpt(*text),
                                     cli::Range(least, most), unit));
  }
  value = *read;
  return true;
}

// An option of a run, whether it was given, and whether --solve reads it too (--merge reads
// none of them).
struct TGiven {
  std::string_view Name;
  bool Given;
  bool ReadBySolve;
};

// The first option given that means nothing beside --solve (or --merge), or an empty view.
template <std::size_t N>
std::string_view Stray(const std::array<TGiven, N>& options, bool solve) {
  for (const TGiven& option : options) {
    if (option.Given && !(solve && option.ReadBySolve)) return option.Name;
  }
  return {};
}

}  // namespace

bool ParseOptions(const std::vector<std::string_view>& arguments, TOptions& options,
                  std::string& error) {
  std::optional<std::string> deals, seed, threads, memory, player, checkpoint, checkpointSeconds,
      resume;
  cli::TArgumentReader reader;
  reader.Flag("help", options.Help);
  reader.Flag("json", options.Json);
  reader.Flag("list", options.List);
  reader.Flag("solve", options.Solve);
  reader.Values("merge", options.MergeFiles, "--merge needs the reports to add up");
  reader.Value("deals", deals, "--deals needs a number");
  reader.Value("seed", seed, "--seed needs a number");
  reader.Value("threads", threads, "--threads needs a number");
  reader.Value("memory", memory, "--memory needs a number of MiB");
  reader.Value("player", player, "--player needs greedy, solver or both");
  reader.Value("checkpoint", checkpoint, "--checkpoint needs a file");
  reader.Value("checkpoint-seconds", checkpointSeconds, "--checkpoint-seconds needs a number");
  reader.Value("resume", resume, "--resume needs a file");
  reader.Flag("progress", options.Progress);
  if (const auto bad = reader.Read(std::vector<std::string>(arguments.begin(), arguments.end())))
    return Refuse(error, *bad);
  options.Merge = !options.MergeFiles.empty();

  if (!ReadCount(deals, std::int64_t{1}, kMostDeals, "deal count", "", options.Deals, error) ||
      !ReadCount(threads, 1, kMostThreads, "thread count", "", options.Threads, error) ||
      !ReadCount(memory, kLeastMemoryMiB, kMostMemoryMiB, "memory size", " (MiB)",
                 options.MemoryMiB, error) ||
      !ReadCount(checkpointSeconds, 1, kMostCheckpointSeconds, "checkpoint interval", " (seconds)",
                 options.CheckpointSeconds, error)) {
    return false;
  }
  if (checkpoint) options.Checkpoint = *checkpoint;
  if (resume) options.Resume = *resume;
  if (seed) {
    const std::optional<cli::TSeed> read = cli::ParseSeed(*seed);
    if (!read) return Refuse(error, cli::BadSeed(*seed));
    options.Seed = *read;
    options.SeedGiven = true;
  }
  if (player) {
    if (*player != "greedy" && *player != "solver" && *player != "both") {
      return Refuse(error,
                    "bad player " + replay::Excerpt(*player) + ": use greedy, solver or both");
    }
    options.Greedy = *player != "solver";
    options.Solver = *player != "greedy";
  }
  if (options.Solver && options.Deals > kMostSolverDeals && !options.Merge && !options.Solve) {
    return Refuse(error, fmt::format("too many deals for one run of the solver: {}; each of its "
                                     "deals' outcome is kept until the end, so play at most {} at "
                                     "a time and add the --json reports up with --merge (the "
                                     "greedy player alone, --player greedy, takes every seed)",
                                     replay::Excerpt(*deals), kMostSolverDeals));
  }

  if (options.Help) return true;
  if (options.Solve && options.Merge)
    return Refuse(error, "--solve and --merge exclude each other");
  if (options.Solve || options.Merge) {
    const std::string_view stray = Stray(
        std::array<TGiven, 10>{{{"--deals", deals.has_value(), false},
                                {"--seed", seed.has_value(), true},
                                {"--threads", threads.has_value(), false},
                                {"--memory", memory.has_value(), true},
                                {"--player", player.has_value(), false},
                                {"--list", options.List, false},
                                {"--checkpoint", checkpoint.has_value(), false},
                                {"--checkpoint-seconds", checkpointSeconds.has_value(), false},
                                {"--resume", resume.has_value(), false},
                                {"--progress", options.Progress, false}}},
        options.Solve);
    if (!stray.empty()) {
      return Refuse(error, std::string(stray) + " means nothing with " +
                               (options.Solve ? "--solve" : "--merge"));
    }
  }
  const bool checkpointed = checkpoint || resume;
  if (checkpointSeconds && !checkpointed) {
    return Refuse(error, "--checkpoint-seconds means nothing without --checkpoint or --resume");
  }
  if (checkpointed && options.List) {
    return Refuse(error, "--list cannot be checkpointed: the list goes out as the run goes");
  }
  if (options.Checkpoint.empty()) options.Checkpoint = options.Resume;
  if (options.List && options.Json) {
    return Refuse(error, "--list and --json exclude each other: the list is JSON already");
  }
  return true;
}

}  // namespace velmoria::stats
