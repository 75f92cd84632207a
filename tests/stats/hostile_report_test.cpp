// Reports that do not add up, or are no reports at all, given to --merge: each is refused
// with one line that names the file and what is wrong, and the good ones merge as one run.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/stats/played_runs.h"
#include "tools/stats/merge.h"
#include "tools/stats/report.h"
#include "tools/stats/report_file.h"

namespace velmoria::stats {
namespace {

using nlohmann::json;

// Seeds 1 ... 30: 7, 14, 21 and 28 are won, 21 did not win in the game.
json Good() {
  // Dumped and parsed again, so an edit works on the same JSON value a reader would get from the
  // report's text.
  return json::parse(ReportJson(Report(1, 30, true, true, true)).dump());
}

// Starts from a fresh `Good()` on each call, so the edits of one case do not reach another. The
// edit gets the value by reference and may replace it whole; nothing here checks that the result
// still adds up.
std::string Edited(const std::function<void(json&)>& edit) {
  json report = Good();
  edit(report);
  return report.dump();
}

// The largest signed 64-bit count: it fits alone, but adding even 1 to it overflows.
constexpr std::int64_t kMost = INT64_MAX;

// A file for the table below: its text, or a folder in its place.
const std::string kFolder = "<a folder>";

class HostileReportTest : public ::testing::Test {
 protected:
  // Puts `text` under a path made from `name` and returns that path. Names must differ within a
  // test, as a second call with the same name removes what the first one wrote.
  std::string Written(const std::string& name, const std::string& text) {
    const std::string path = ::testing::TempDir() + "hostile_report_" + name;
    // What an earlier run of another table left under the name.
    std::filesystem::remove_all(path);
    if (text == kFolder) {
      ::mkdir(path.c_str(), 0700);
    } else {
      // The stream is a temporary, closed at the end of this statement, so the whole text is in
      // the file before the path is handed to a merge.
      std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    return path;
  }
};

TEST_F(HostileReportTest, EachIsRefusedWithOneLineNamingTheFileAndTheField) {
  const std::string good = Good().dump();
  // The good report moved to seeds 31 ... 60, with wins and failed lines that lie there. It shares
  // no seed with `Good()`, so a pair of the two can be refused for sums that grow too large rather
  // than for overlapping runs.
  const std::string second = Edited([](json& report) {
    report["runs"][0]["first_seed"] = 31;
    report["greedy"]["first_won_seeds"] = {35, 42, 49, 56};
    report["solver"]["first_won_seeds"] = {35, 42, 49, 56};
    report["greedy"]["lines_failed"] = report["solver"]["lines_failed"] = {42};
  });
  struct TCase {
    const char* What;
    std::vector<std::string> Files;
    // "@0" and "@1" stand for the paths of the files, quoted as every message quotes them.
    std::string Error;
  };
  const std::string notReport = "@0: not a velmoria-stats report: ";
  const TCase cases[] = {
      {"counts that overflow their sum",
       {Edited([](json& r) {
         // Two counts that each fit: their sum, 2^64 - 2, would come out as -2 if it wrapped round
         // in 64 bits, so the check has to notice the overflow itself.
         r["greedy"]["games_by_cards_not_laid"][20] = kMost;
         r["greedy"]["games_by_cards_not_laid"][21] = kMost;
       })},
       notReport + "\"games_by_cards_not_laid\" does not match its games and wins"},
      {"a histogram of fewer games than the run's",
       {Edited([](json& r) {
         // One game taken out of one count leaves a histogram of 29 games for a run of 30.
         json& count = r["greedy"]["games_by_cards_not_laid"][27];
         count = count.get<int>() - 1;
       })},
       notReport + "\"games_by_cards_not_laid\" does not match its games and wins"},
      {"the solver counting cards of a lost deal",
       {Edited([](json& r) { r["solver"]["games_by_cards_not_laid"][5] = 1; })},
       notReport + "\"games_by_cards_not_laid\" does not match its games and wins"},
      {"a won seed outside the run",
       {Edited([](json& r) { r["greedy"]["first_won_seeds"][3] = 35; })},
       notReport + "\"first_won_seeds\" holds 35, a seed outside its runs"},
      {"a won seed twice",
       {Edited([](json& r) { r["solver"]["first_won_seeds"][1] = 7; })},
       notReport + "\"first_won_seeds\" holds 7 twice"},
      {"fewer lines checked than wins",
       {Edited([](json& r) { r["greedy"]["lines_checked"] = 3; })},
       notReport + "\"lines_checked\" is not its wins"},
      {"more failed lines than wins",
       {Edited([](json& r) {
         // All five lie within seeds 1 ... 30, so the range check has nothing against them and
         // their number alone is refused.
         r["greedy"]["lines_failed"] = {1, 2, 3, 4, 5};
       })},
       notReport + "\"lines_failed\" holds 5 seeds, more than its 4 wins"},
      {"a failed line outside the run",
       {Edited([](json& r) { r["solver"]["lines_failed"] = {0}; })},
       notReport + "\"lines_failed\" holds 0, a seed outside its runs"},
      {"no thread",
       {Edited([](json& r) { r["runs"][0]["threads"] = 0; })},
       notReport + "\"threads\" is not a count of 1 ... 1048576"},
      {"format 1.0",
       {Edited([](json& r) { r["format"] = 1.0; })},
       notReport + "its format is not 1, this program's"},
      {"more deals than there are seeds",
       {Edited([](json& r) {
         // Seeds are 32-bit, 4294967296 in all. One run of 2000000000 deals fits and so do two,
         // with 4000000000; the third brings the sum to 6000000000.
         r["runs"] = {r["runs"][0], r["runs"][0], r["runs"][0]};
         for (json& run : r["runs"]) run["deals"] = 2000000000;
         // The total is kept equal to the sum of the runs, so the refusal cannot be for a total
         // that does not match.
         r["deals"] = 6000000000;
       })},
       notReport + "its runs hold more deals than there are seeds"},
      {"states searched past 2^63 - 1",
       {Edited([](json& r) { r["solver"]["states_searched"] = UINT64_MAX; })},
       notReport + "\"states_searched\" is not a count of 0 ... 9223372036854775807"},
      {"a time that does not fit",
       {Edited([](json& r) { r["greedy"]["seconds"] = 1.7e308; })},
       notReport + "\"seconds\" is not a time of 0 ... 1e+15 s"},
      {"a key given twice",
       {"{\"deals\": 30, " + good.substr(1)},
       notReport + "\"deals\" is given twice"},
      {"a NUL byte and garbage after the report",
       {good + std::string("\0garbage", 8)},
       notReport + "a NUL byte at byte " + std::to_string(good.size())},
      {"garbage after the report", {good + "\n{}"}, "@0: not JSON, or more than one JSON value"},
      {"states searched that add up past 2^63 - 1",
       {Edited([](json& r) { r["solver"]["states_searched"] = kMost; }), Edited([&](json& r) {
          // Replaces the whole value with the second report before the edit. Either file is within
          // the limit by itself, so the error appears when the second is added and names "@1".
          r = json::parse(second);
          r["solver"]["states_searched"] = kMost;
        })},
       "@1: \"states_searched\" add up to more than 9223372036854775807"},
      {"times that add up to more than fits",
       {Edited([](json& r) { r["solver"]["seconds"] = 9e14; }), Edited([&](json& r) {
          r = json::parse(second);
          // 9e14 is below the limit of 1e15 for one report; the two together make 1.8e15.
          r["solver"]["seconds"] = 9e14;
        })},
       "@1: \"seconds\" add up to more than 1e+15 s"},
      {"both players without the deals only the greedy player won",
       {Edited([](json& r) { r.erase("greedy_won_solver_lost"); })},
       notReport + "it has no \"greedy_won_solver_lost\""},
      {"more deals only the greedy player won than its wins",
       {Edited([](json& r) {
         // Seed 35 is outside the run too, but the expected message names the count: 5 deals
         // against the greedy player's 4 wins is found first.
         r["greedy_won_solver_lost"] = {{"deals", 5}, {"first_seeds", {7, 14, 21, 28, 35}}};
       })},
       notReport + "\"deals\" is not a count of 0 ... 4"},
      {"deals only the greedy player won, their seeds not listed",
       {Edited([](json& r) { r["greedy_won_solver_lost"]["deals"] = 1; })},
       notReport + "\"greedy_won_solver_lost\" does not list its first seeds"},
      {"a deal only the greedy player won outside the run",
       {Edited([](json& r) {
         // The count and the list agree on one deal, which leaves seed 31, one past the run's
         // last, as the fault.
         r["greedy_won_solver_lost"] = {{"deals", 1}, {"first_seeds", {31}}};
       })},
       notReport + "\"first_seeds\" holds 31, a seed outside its runs"},
      {"deals only the greedy player won without the solver",
       {Edited([](json& r) { r.erase("solver"); })},
       notReport + "\"greedy_won_solver_lost\" without both players"},
      {"a folder", {kFolder}, "cannot read @0: Is a directory"},
      {"a file larger than any report",
       {std::string(kMostReportBytes + 1, ' ')},
       "@0: larger than any report (more than 8 MiB)"},
  };
  for (const TCase& c : cases) {
    std::vector<std::string> paths;
    std::string expected = c.Error;
    for (std::size_t i = 0; i < c.Files.size(); ++i) {
      // The file's place in the case and the case's place in the table make the name, such as
      // "1_0" for the second file of the first case, so no two files of the table share a path.
      paths.push_back(
          Written(std::to_string(paths.size()) + "_" + std::to_string(&c - cases), c.Files[i]));
      const std::string mark = "@" + std::to_string(i);
      // A case may name just one of its files: with an error on "@1", the mark "@0" is not found
      // and the text stays as it is.
      if (const std::size_t at = expected.find(mark); at != std::string::npos) {
        expected.replace(at, mark.size(), "'" + paths.back() + "'");
      }
    }
    TReport merged;
    std::string error;
    EXPECT_FALSE(MergeReportFiles(paths, merged, error)) << c.What;
    // The whole message is compared, so a second line or another field named first would fail the
    // case as well.
    EXPECT_EQ(error, expected) << c.What;
  }
}

// What a merge writes reads back, whatever times the reports it took held.
TEST_F(HostileReportTest, EveryMergedReportReadsBack) {
  // The ends of the accepted range, 0 and 1e15, with the smallest positive double and a short time
  // between them.
  for (const double seconds : {0.0, 5e-324, 1e-7, 1e15}) {
    const std::string path = Written("seconds", Edited([seconds](json& r) {
                                       r["greedy"]["seconds"] = r["solver"]["seconds"] = seconds;
                                     }));
    TReport merged;
    std::string error;
    ASSERT_TRUE(MergeReportFiles({path}, merged, error)) << seconds << ": " << error;
    const std::string text = ReportJson(merged).dump();
    // The JSON library writes an infinite or undefined number as null. A figure divided by a time
    // of 0, or 30 divided by 5e-324, would be such a number, and the report would not read back.
    EXPECT_EQ(text.find("null"), std::string::npos) << text;
    TReport again;
    EXPECT_TRUE(ReadReport(json::parse(text), again, error)) << seconds << ": " << error;
  }
}

TEST_F(HostileReportTest, AReadErrorSaysWhatItIs) {
  // Reading this process's memory from address 0 fails with an I/O error.
  TReport merged;
  std::string error;
  // On Linux this file opens without trouble and fails at the first read, so the error comes from
  // reading and not from opening.
  EXPECT_FALSE(MergeReportFiles({"/proc/self/mem"}, merged, error));
  EXPECT_EQ(error, "cannot read '/proc/self/mem': Input/output error");
}

TEST_F(HostileReportTest, TheTwoReportsOfTheCheckAboveMergeWhenTheyAddUp) {
  // So that each refusal above is for its one edit.
  const std::string low = Written("good_low", Good().dump());
  const std::string high =
      Written("good_high", ReportJson(Report(31, 30, true, true, true)).dump());
  TReport merged;
  std::string error;
  // The later seeds are given first: the order of the paths must not matter.
  ASSERT_TRUE(MergeReportFiles({high, low}, merged, error)) << error;
  EXPECT_EQ(merged.Deals(), 60);
}

TEST_F(HostileReportTest, AFifoIsReadLikeAFile) {
  const std::string path = ::testing::TempDir() + "hostile_report_fifo";
  ::unlink(path.c_str());
  // `mkfifo` fails when the name exists, so a FIFO left by an earlier run has to be unlinked
  // first.
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  // Opening a FIFO for writing waits until someone opens it for reading, so the writer needs a
  // thread of its own while this one merges.
  std::thread writer([&] { std::ofstream(path) << Good().dump() << "\n"; });
  TReport merged;
  std::string error;
  // Not an ASSERT: returning from the test here would destroy a thread not yet joined, which ends
  // the whole program.
  EXPECT_TRUE(MergeReportFiles({path}, merged, error)) << error;
  writer.join();
  EXPECT_EQ(merged.Deals(), 30);
}

// The whole run 4294967290 ... 13, past the last seed, against its two parts merged.
TEST_F(HostileReportTest, PartsPastTheLastSeedMergeInTheOrderOfTheWholeRun) {
  // Six seeds, 4294967290 ... 4294967295, then fourteen more from 0 to 13, as the seeds wrap round
  // after the last.
  const TReport whole = Report(4294967290u, 20, true, true, true);
  const std::string last =
      Written("wrap_last", ReportJson(Report(4294967290u, 6, true, true, true)).dump());
  const std::string first =
      Written("wrap_first", ReportJson(Report(0, 14, true, true, true)).dump());
  TReport merged;
  std::string error;
  // The part from seed 0 is given first and has the smaller numbers, so neither the order of the
  // paths nor a plain sort by seed gives the whole run's order.
  ASSERT_TRUE(MergeReportFiles({first, last}, merged, error)) << error;
  for (auto [a, b] :
       {std::pair{&merged.Greedy, &whole.Greedy}, std::pair{&merged.Solver, &whole.Solver}}) {
    // Lists are compared in order, not as sets: wins before the wrap must come ahead of those
    // after it.
    EXPECT_EQ((*a)->Tally.FirstWins(), (*b)->Tally.FirstWins());
    EXPECT_EQ((*a)->LinesFailed, (*b)->LinesFailed);
  }
  ASSERT_EQ(merged.Runs.size(), 2u);
  EXPECT_EQ(merged.Runs[0].FirstSeed, 4294967290u);
  EXPECT_NE(ReportText(merged).find("seeds 4294967290 ... 13, 2 runs added up"), std::string::npos)
      << ReportText(merged);
  // The newline closes the pattern, so the line must end with the last of these seeds and hold no
  // more.
  EXPECT_NE(ReportText(merged).find(fmt::format("first won seeds: {}\n",
                                                fmt::join(whole.Greedy->Tally.FirstWins(), ", "))),
            std::string::npos)
      << ReportText(merged);
  // Merged again with a run of its own, the order holds.
  const std::string again = Written("wrap_again", ReportJson(merged).dump());
  // Seeds 14 ... 33 follow straight on from 13, so the three pieces make 6 + 14 + 20 = 40 deals
  // from 4294967290.
  const std::string more =
      Written("wrap_more", ReportJson(Report(14, 20, true, true, true)).dump());
  // `again` already holds two runs that cross the last seed, so a merged report has to keep its
  // place as input too. `merged` still has the earlier result here, which this merge must replace
  // and not add to.
  ASSERT_TRUE(MergeReportFiles({more, again}, merged, error)) << error;
  EXPECT_EQ(merged.Greedy->Tally.FirstWins(),
            Report(4294967290u, 40, true, true, true).Greedy->Tally.FirstWins());
}

}  // namespace
}  // namespace velmoria::stats
