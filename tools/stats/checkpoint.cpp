/*
 * Saves the progress of a statistics run and loads it back only when it fits the run now asked
 * for. A checkpoint is a report with one more JSON member, which holds the layout's number and the
 * plan: first seed, deals and players. WriteCheckpoint puts the file in place through a temporary
 * one. ReadCheckpoint compares that member with the plan first, then checks that the report's own
 * figures and seeds agree with it.
 */
#include "tools/stats/checkpoint.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "tools/stats/merge.h"

namespace velmoria::stats {

namespace {

// Marks the part of a report that makes it a checkpoint, and its layout.
constexpr const char* kCheckpointKey = "checkpoint";
constexpr int kCheckpointFormat = 1;

// Expects at least one flag to be set, as neither would also give "solver".
std::string PlayersName(bool greedy, bool solver) {
  if (greedy && solver) return "both";
  return greedy ? "greedy" : "solver";
}

std::string RunText(std::uint32_t first, std::int64_t deals, bool greedy, bool solver) {
  return fmt::format("{} deals from seed {}, player {}", deals, first, PlayersName(greedy, solver));
}

std::string SystemError() {
  return std::strerror(errno);
}

// Writes `text` to a new file at `path`, every byte, and to the disc.
bool WriteNew(const std::string& path, const std::string& text, std::string& reason) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    reason = SystemError();
    return false;
  }
  bool written = true;
  // A write may take only part of the text, so `at` counts the bytes taken so far; an interrupted
  // call is repeated from the same place.
  for (std::size_t at = 0; written && at < text.size();) {
    const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
    if (n < 0 && errno == EINTR) continue;
    written = n > 0;
    if (written) at += static_cast<std::size_t>(n);
  }
  if (!written) reason = SystemError();
  // The data must reach the disc before the caller renames the file, or a crash could leave the
  // final name on incomplete contents.
  if (written && ::fsync(fd) != 0) {
    written = false;
    reason = SystemError();
  }
  // The descriptor is closed after a failure too, but an error from close does not replace an
  // earlier reason.
  if (::close(fd) != 0 && written) {
    written = false;
    reason = SystemError();
  }
  return written;
}

}  // namespace

bool WriteCheckpoint(const std::string& path, const TReport& done, const TCheckpointPlan& plan,
                     std::string& error) {
  nlohmann::ordered_json json = ReportJson(done);
  json[kCheckpointKey] = {{"format", kCheckpointFormat},
                          {"first_seed", plan.FirstSeed},
                          {"deals", plan.Deals},
                          {"player", PlayersName(plan.Greedy, plan.Solver)}};
  // The process id keeps two programs saving to one path from writing into the same partial file.
  // For run.json and process 812 the name is run.json.812.partial, in the same directory, so that
  // the rename can replace the old file in one step.
  const std::string partial = fmt::format("{}.{}.partial", path, ::getpid());
  std::string reason;
  if (!WriteNew(partial, json.dump() + "\n", reason)) {
    ::unlink(partial.c_str());
    error = fmt::format("cannot write the checkpoint {}: {}", path, reason);
    return false;
  }
  if (std::rename(partial.c_str(), path.c_str()) != 0) {
    // The reason is taken before unlink, which may change errno.
    error = fmt::format("cannot write the checkpoint {}: {}", path, SystemError());
    ::unlink(partial.c_str());
    return false;
  }
  return true;
}

bool ReadCheckpoint(const std::string& path, const TCheckpointPlan& plan, TReport& done,
                    std::string& error) {
  nlohmann::json object;
  // `done` is filled here, before the checks below, so a caller may use it only when the result is
  // true.
  if (!ReadReportAt(path, done, object, error)) return false;
  auto refuse = [&](const std::string& why) {
    error = fmt::format("{}: {}", path, why);
    return false;
  };
  if (!object.contains(kCheckpointKey) || !object[kCheckpointKey].is_object()) {
    return refuse("a report, not a checkpoint of velmoria-stats --checkpoint");
  }
  const nlohmann::json& mark = object[kCheckpointKey];
  // The format comes first because the other members have a known meaning only within it.
  if (!mark.contains("format") || !mark["format"].is_number_integer() ||
      mark["format"] != kCheckpointFormat) {
    return refuse(
        fmt::format("its checkpoint format is not {}, this program's", kCheckpointFormat));
  }
  // Types are tested before values, so that get<std::string>() below cannot throw. A negative seed
  // is not stored as unsigned and is refused here.
  const bool known = mark.contains("first_seed") && mark["first_seed"].is_number_unsigned() &&
                     mark.contains("deals") && mark["deals"].is_number_integer() &&
                     mark.contains("player") && mark["player"].is_string();
  if (!known) return refuse("its checkpoint does not say the run it belongs to");
  const std::string wanted = RunText(plan.FirstSeed, plan.Deals, plan.Greedy, plan.Solver);
  const std::string player = PlayersName(plan.Greedy, plan.Solver);
  if (mark["first_seed"] != plan.FirstSeed || mark["deals"] != plan.Deals ||
      mark["player"] != player) {
    return refuse(fmt::format("a checkpoint of {} deals from seed {}, player {}, not of {}",
                              mark["deals"].dump(), mark["first_seed"].dump(),
                              mark["player"].get<std::string>(), wanted));
  }
  // The mark may name the right players while the report holds figures for others, so both are
  // compared with the plan.
  if (done.Greedy.has_value() != plan.Greedy || done.Solver.has_value() != plan.Solver) {
    return refuse("its figures are not those of player " + player);
  }
  // The seeds finished are those from the first on, each run following the one before.
  std::vector<TSeedRun> runs = done.Runs;
  // Orders runs by their distance from the first seed in 32-bit arithmetic, because seeds go on
  // from 0 after the highest one. With a first seed of 4294967290, seed 2 lies 8 further on and so
  // sorts after 4294967295, which lies 5 further on.
  std::sort(runs.begin(), runs.end(), [&plan](const TSeedRun& a, const TSeedRun& b) {
    return static_cast<std::uint32_t>(a.FirstSeed - plan.FirstSeed) <
           static_cast<std::uint32_t>(b.FirstSeed - plan.FirstSeed);
  });
  std::int64_t finished = 0;
  for (const TSeedRun& run : runs) {
    // Each run must start just where the ones before it end, so a gap or an overlap is refused.
    // From seed 100, runs of 50 at 100 and 30 at 150 pass and make 80; a second run at 160 would
    // not.
    if (run.FirstSeed != static_cast<std::uint32_t>(plan.FirstSeed + finished)) {
      return refuse(
          fmt::format("its seeds are not those from {} on, one after the other", plan.FirstSeed));
    }
    finished += run.Deals;
  }
  // Fewer deals than planned is the usual case of an unfinished run, and a report with no runs
  // passes with 0.
  if (finished > plan.Deals) return refuse("it holds more deals than its run");
  return true;
}

}  // namespace velmoria::stats
