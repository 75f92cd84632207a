/*
 * Turns the command line into a checked TOptions and words the help text. Arguments are first
 * collected, flags into the options and most values as optional texts; the texts are then
 * converted within their ranges, the range of seeds is cut for --part, and combinations that mean
 * nothing are refused last. The order matters: the deal count and the seed must be settled before
 * the cut, and the optional texts stay at hand so that later checks can tell an option given from
 * one left at its default. The first refusal ends the parse with its reason in `error`.
 */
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
  // The placeholders are numbered, so the text may name them in any order: {5} stands before {2}.
  // A number is a position in the argument list at the end, so a new argument goes last there, or
  // the numbers after it shift.
  return fmt::format(
      "usage: velmoria-stats [--deals N] [--seed S] [--threads T] [--player greedy|solver|both]\n"
      "                      [--memory MiB] [--json | --list]\n"
      "                      [--checkpoint FILE [--checkpoint-seconds C]] [--resume FILE]\n"
      "                      [--progress] [--part I/N] [--check-only | --done FILE]\n"
      "       velmoria-stats --solve [--seed S] [--memory MiB] [--json]\n"
      "       velmoria-stats --merge FILE... [--json]\n"
      "Plays N deals (default {0}), one per seed from S on (default: the current time), each\n"
      "the first game of a window built with that seed, by a player who lays every card at once\n"
      "and by a solver that knows the deck's order, and prints how often each wins. T threads\n"
      "(default: SLURM_CPUS_PER_TASK when set, else one a CPU it may use); the solver's tables\n"
      "share MiB of memory (default {1}). With both players, a deal that the greedy player wins\n"
      "and the solver does not is a fault, counted and said. Every count (games, wins, cards\n"
      "not laid, won seeds, lines checked and failed) is exact: the same at any T and MiB, and\n"
      "for a run added up from parts with --merge. The times and the states searched measure\n"
      "the run: they vary with T, MiB and the machine. --json prints the figures as one JSON\n"
      "object, --list one JSON object a line per deal instead.\n"
      "Seeds past 4294967295 wrap round to 0. A run takes up to {5} deals, every seed\n"
      "once, in a few MiB of memory beside the solver's tables.\n"
      "--part I/N plays only part I (0 to N-1) of the N parts the deals are cut into, each\n"
      "seed in exactly one part, parts of sizes that differ by one deal at most; --seed is\n"
      "then needed, so that every part cuts the same range. --check-only reads the command\n"
      "line and plays nothing: status 0 when it is good. --done FILE plays nothing either, and\n"
      "says whether FILE is the whole --json report of the run the other options ask for\n"
      "(status 0) or not (status 1, with the reason).\n"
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
      TProgressLine::kTimesPerSecond, kMostDeals);
}

namespace {

// Returns false whatever the message, so that a caller sets the reason and leaves in one
// statement.
bool Refuse(std::string& error, std::string message) {
  error = std::move(message);
  return false;
}

// A count from `least` to `most`, or false with "bad WHAT 'TEXT': use LEAST...MOST" in `error`.
template <typename T>
bool ReadCount(const std::optional<std::string>& text, T least, T most, std::string_view what,
               std::string_view unit, T& value, std::string& error) {
  // An option not given is no error and leaves `value` alone, so the default in TOptions stands.
  // That is how Threads keeps its 0 although the range asked of a typed count begins at 1.
  if (!text) return true;
  const std::optional<T> read = cli::ParseNumber(*text, least, most);
  if (!read) {
    return Refuse(error, fmt::format("bad {} {}: use {}{}", what, replay::Excerpt(*text),
                                     cli::Range(least, most), unit));
  }
  // Written only once the text has been read, so a refused text does not disturb the default.
  value = *read;
  return true;
}

// An option of a run, whether it was given, and whether --solve reads it too (--merge reads
// none of them).
struct TGiven {
  // Spelled with its dashes, as the refusal prints it.
  std::string_view Name;
  bool Given;
  bool ReadBySolve;
};

// The first option given that means nothing beside --solve (or --merge), or an empty view.
template <std::size_t N>
std::string_view Stray(const std::array<TGiven, N>& options, bool solve) {
  // The order of the array decides which option is named: with --solve --list --deals 5 it is
  // --deals, whose row comes first.
  for (const TGiven& option : options) {
    // ReadBySolve counts only when `solve` is true. So --seed passes beside --solve, but is
    // returned as stray beside --merge.
    if (option.Given && !(solve && option.ReadBySolve)) return option.Name;
  }
  return {};
}

// "I/N": part I of N parts of `deals` deals, or false with the reason in `error`.
bool ReadPart(const std::string& text, std::int64_t deals, TPart& part, std::string& error) {
  const std::size_t slash = text.find('/');
  // The count is read before the index because it bounds it. No part may be empty, so the count
  // goes up to `deals`: of 10 deals, 3/4 is good, 4/4 has an index past 3, and 0/11 has too many
  // parts.
  const std::optional<std::int64_t> count =
      slash == std::string::npos
          ? std::nullopt
          : cli::ParseNumber(std::string_view(text).substr(slash + 1), std::int64_t{1}, deals);
  // A missing slash or a bad count leaves no index either, so the one test below covers every
  // failure. The text before the slash is cut out only when there was a slash.
  const std::optional<std::int64_t> index =
      count ? cli::ParseNumber(std::string_view(text).substr(0, slash), std::int64_t{0}, *count - 1)
            : std::nullopt;
  if (!index) {
    return Refuse(error, fmt::format("bad part {}: use I/N, N parts of the {} deals ({}) and I "
                                     "one of them ({})",
                                     replay::Excerpt(text), deals,
                                     cli::Range(std::int64_t{1}, deals), "0...N-1"));
  }
  // Only the place among the parts is set here; the caller fills in the range that was cut.
  part.Index = *index;
  part.Count = *count;
  return true;
}

}  // namespace

// An option with a value that is not given leaves its field as it came in, so the caller passes a
// freshly made TOptions to get the defaults. After a false return the options may be partly filled
// and are not to be used.
bool ParseOptions(const std::vector<std::string_view>& arguments, TOptions& options,
                  std::string& error) {
  // Kept as optional texts because being given matters apart from the value: --deals 100000 equals
  // the default, yet is refused beside --solve.
  std::optional<std::string> deals, seed, threads, memory, player, checkpoint, checkpointSeconds,
      resume, part, done;
  cli::TArgumentReader reader;
  // These calls tie each option to the place its value goes; nothing may look at those places
  // before Read has been through the arguments.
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
  reader.Value("part", part, "--part needs I/N");
  reader.Flag("check-only", options.CheckOnly);
  reader.Value("done", done, "--done needs a report");
  if (const auto bad = reader.Read(std::vector<std::string>(arguments.begin(), arguments.end())))
    return Refuse(error, *bad);
  // There is no flag of its own for --merge: it counts as asked for once it has brought a file.
  options.Merge = !options.MergeFiles.empty();

  // The chain stops at the first bad count, so `error` holds one reason. Both limits and the field
  // must have the same type for the template to resolve, hence std::int64_t{1} for the deals and a
  // plain 1 for the int fields.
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
    // Seed 0 is a seed like another, so the value alone cannot show that none was given.
    options.SeedGiven = true;
  }
  if (player) {
    if (*player != "greedy" && *player != "solver" && *player != "both") {
      return Refuse(error,
                    "bad player " + replay::Excerpt(*player) + ": use greedy, solver or both");
    }
    // Each player plays unless the other one alone was named: "greedy" turns off only the solver,
    // and "both" leaves the two on.
    options.Greedy = *player != "solver";
    options.Solver = *player != "greedy";
  }
  // Beside --merge or --solve, --part is refused below as meaning nothing.
  if (part && !options.Merge && !options.Solve) {
    TPart read;
    // Deals must still be the count of the whole range here, since it bounds N.
    if (!ReadPart(*part, options.Deals, read, error)) return false;
    if (!seed) return Refuse(error, "--part needs --seed: every part must cut the same range");
    // The whole range is recorded before Seed and Deals are overwritten with those of the slice;
    // the other way round, the part would describe its slice as the range.
    read.RangeSeed = options.Seed;
    read.RangeDeals = options.Deals;
    // For seed 100, 10 deals and part 1/3, the slice has offset 4 and 3 deals, so this run plays
    // seeds 104 to 106; part 0 has the 4 deals before it and part 2 the 3 after.
    const TSlice slice = PartSlice(options.Deals, read.Index, read.Count);
    options.Seed = static_cast<cli::TSeed>(options.Seed + static_cast<std::uint64_t>(slice.Offset));
    options.Deals = slice.Deals;
    options.Part = read;
  }
  if (done) options.Done = *done;

  // Help passes over the checks of combinations below, but not over the values above: --help
  // --deals 0 is still refused.
  if (options.Help) return true;
  if (options.Solve && options.Merge)
    return Refuse(error, "--solve and --merge exclude each other");
  if (options.Solve || options.Merge) {
    // --json and --check-only have no row, so they pass beside both modes. An option added to the
    // parser needs a row here to be refused beside --solve or --merge.
    const std::string_view stray = Stray(
        std::array<TGiven, 12>{{{"--deals", deals.has_value(), false},
                                {"--seed", seed.has_value(), true},
                                {"--threads", threads.has_value(), false},
                                {"--memory", memory.has_value(), true},
                                {"--player", player.has_value(), false},
                                {"--list", options.List, false},
                                {"--checkpoint", checkpoint.has_value(), false},
                                {"--checkpoint-seconds", checkpointSeconds.has_value(), false},
                                {"--resume", resume.has_value(), false},
                                {"--progress", options.Progress, false},
                                {"--part", part.has_value(), false},
                                {"--done", done.has_value(), false}}},
        options.Solve);
    if (!stray.empty()) {
      return Refuse(error, std::string(stray) + " means nothing with " +
                               (options.Solve ? "--solve" : "--merge"));
    }
  }
  // --resume counts as well, because a resumed run writes checkpoints too.
  const bool checkpointed = checkpoint || resume;
  if (checkpointSeconds && !checkpointed) {
    return Refuse(error, "--checkpoint-seconds means nothing without --checkpoint or --resume");
  }
  if (checkpointed && options.List) {
    return Refuse(error, "--list cannot be checkpointed: the list goes out as the run goes");
  }
  // A resumed run goes on writing into the file it read unless --checkpoint names another. With
  // neither given, the path stays empty.
  if (options.Checkpoint.empty()) options.Checkpoint = options.Resume;
  if (options.CheckOnly && done) return Refuse(error, "--check-only and --done exclude each other");
  if (done && options.List) return Refuse(error, "--done checks a --json report, not a list");
  // Only a run that plays deals, or checks one, gets here with --list: beside --solve or --merge
  // it was refused above.
  if (options.List && options.Json) {
    return Refuse(error, "--list and --json exclude each other: the list is JSON already");
  }
  return true;
}

}  // namespace velmoria::stats
