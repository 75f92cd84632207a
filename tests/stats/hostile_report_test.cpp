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
#include "tools/stats/options.h"
#include "tools/stats/part.h"
#include "tools/stats/report.h"
#include "tools/stats/report_fields.h"
#include "tools/stats/report_file.h"
#include "tools/stats/report_format.h"

namespace velmoria::stats {
namespace {

using nlohmann::json;

// Seeds 1 ... 30: 7, 14, 21 and 28 are won, 21 did not win in the game.
json Good() {
  return json::parse(ReportJson(Report(1, 30, true, true, true)).dump());
}

std::string Edited(const std::function<void(json&)>& edit) {
  json report = Good();
  edit(report);
  return report.dump();
}

constexpr std::int64_t kMost = INT64_MAX;

// The wins of the made-up runs: a seed that is a multiple of 7.
bool MadeUpWins(std::uint32_t seed, bool /*solver*/) {
  return seed % 7 == 0;
}

// A player's time and the rate that goes with it.
void Timed(json& player, double seconds) {
  TPlayerRun run;
  run.Tally = TPlayerTally(player["games"].get<std::int64_t>(), 0, {}, {});
  run.Seconds = seconds;
  player["seconds"] = Rounded(seconds, 3);
  player["deals_per_second"] = Rounded(PerSecond(run), 1);
}

// A file for the table below: its text, or a folder in its place.
const std::string kFolder = "<a folder>";

class HostileReportTest : public ::testing::Test {
 protected:
  std::string Written(const std::string& name, const std::string& text) {
    std::string path = ::testing::TempDir() + "hostile_report_" + name;
    // What an earlier run left there, a folder or a file.
    ::rmdir(path.c_str());
    ::unlink(path.c_str());
    if (text == kFolder) {
      ::mkdir(path.c_str(), 0700);
    } else {
      std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    }
    return path;
  }
};

TEST_F(HostileReportTest, EachIsRefusedWithOneLineNamingTheFileAndTheField) {
  const std::string good = Good().dump();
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
         r["greedy"]["games_by_cards_not_laid"][20] = kMost;
         r["greedy"]["games_by_cards_not_laid"][21] = kMost;
       })},
       notReport + "\"games_by_cards_not_laid\" does not match its games and wins"},
      {"a histogram of fewer games than the run's",
       {Edited([](json& r) {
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
         r["greedy"]["lines_failed"] = {1, 2, 3, 4, 5};
       })},
       notReport + "\"lines_failed\" holds 5 seeds, more than its 4 wins"},
      {"a failed line outside the run",
       {Edited([](json& r) { r["solver"]["lines_failed"] = {0}; })},
       notReport + "\"lines_failed\" holds 0, a seed outside its runs"},
      {"no thread",
       {Edited([](json& r) { r["runs"][0]["threads"] = 0; })},
       notReport + "\"threads\" is not a count of 1 ... 1024"},
      {"format 1.0",
       {Edited([](json& r) { r["format"] = 1.0; })},
       notReport + "its format is not 1, this program's"},
      {"more deals than there are seeds",
       {Edited([](json& r) {
         r["runs"] = {r["runs"][0], r["runs"][0], r["runs"][0]};
         for (json& run : r["runs"]) run["deals"] = 2000000000;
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
      // The file named is the one whose figure does not fit beside the others', wherever it
      // stands.
      {"states searched that add up past 2^63 - 1",
       {second, Edited([](json& r) { r["solver"]["states_searched"] = kMost; })},
       "@1: \"states_searched\" 9223372036854775807, with the other reports', add up to more "
       "than 9223372036854775807"},
      {"states searched that add up past 2^63 - 1, the large one first",
       {Edited([](json& r) { r["solver"]["states_searched"] = kMost; }), second},
       "@0: \"states_searched\" 9223372036854775807, with the other reports', add up to more "
       "than 9223372036854775807"},
      {"times that add up to more than fits",
       {Edited([](json& r) { Timed(r["solver"], 9e14); }), Edited([&](json& r) {
          r = json::parse(second);
          Timed(r["solver"], 9.9e14);
        })},
       "@1: \"seconds\" 9.9e+14, with the other reports', add up to more than 1e+15 s"},
      // Figures worked out from the counts, changed by hand.
      {"a fraction that is not the wins'",
       {Edited([](json& r) { r["greedy"]["fraction"] = 0.2; })},
       notReport + "\"fraction\" does not match the counts it is worked out from"},
      {"an interval in its last digits",
       {Edited([](json& r) {
         r["solver"]["interval95"][1] = r["solver"]["interval95"][1].get<double>() * (1 + 1e-9);
       })},
       notReport + "\"interval95\" does not match the counts it is worked out from"},
      {"an interval of one figure",
       {Edited([](json& r) { r["solver"]["interval95"].erase(1); })},
       notReport + "\"interval95\" does not match the counts it is worked out from"},
      // Written to four decimals: more than half of the fourth off.
      {"a mean of cards laid past its rounding",
       {Edited([](json& r) {
         r["greedy"]["mean_cards_laid"] = r["greedy"]["mean_cards_laid"].get<double>() + 0.6e-4;
       })},
       notReport + "\"mean_cards_laid\" does not match the counts it is worked out from"},
      {"a histogram row moved",
       {Edited([](json& r) {
         r["greedy"]["cards_not_laid"][1]["games"] = 1;
         r["greedy"]["cards_not_laid"][2]["games"] =
             r["greedy"]["cards_not_laid"][2]["games"].get<int>() - 1;
       })},
       notReport + "\"cards_not_laid\" does not match the counts it is worked out from"},
      {"a histogram of 88 counts",
       {Edited([](json& r) { r["greedy"]["games_by_cards_not_laid"].erase(88); })},
       notReport + "\"games_by_cards_not_laid\" is not 89 counts"},
      {"eleven first won seeds",
       {Edited(
           [](json& r) { r["greedy"]["first_won_seeds"] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}; })},
       notReport + "\"first_won_seeds\" is not a list of at most 10 seeds"},
      // 30 deals in 1.5 s, the time to a thousandth: 19.993 ... 20.007 deals a second, written
      // to a tenth.
      {"a rate past half a tenth off",
       {Edited([](json& r) { r["greedy"]["deals_per_second"] = 20.06; })},
       notReport + "\"deals_per_second\" does not match the counts it is worked out from"},
      // 30 deals in 0.003 s to a thousandth: 8571.4 ... 12000 deals a second.
      {"a rate below its time's rounding",
       {Edited([](json& r) {
         r["greedy"]["seconds"] = 0.003;
         r["greedy"]["deals_per_second"] = 8500.0;
       })},
       notReport + "\"deals_per_second\" does not match the counts it is worked out from"},
      {"a rate above its time's rounding",
       {Edited([](json& r) {
         r["greedy"]["seconds"] = 0.003;
         r["greedy"]["deals_per_second"] = 12100.0;
       })},
       notReport + "\"deals_per_second\" does not match the counts it is worked out from"},
      {"a rate for a time changed by hand",
       {Edited([](json& r) { r["greedy"]["seconds"] = 3.0; })},
       notReport + "\"deals_per_second\" does not match the counts it is worked out from"},
      {"a mean where the solver does not count the cards",
       {Edited([](json& r) { r["solver"]["mean_cards_laid"] = 88; })},
       notReport + "\"mean_cards_laid\" is given where its figures have none"},
      {"the greedy player's states searched",
       {Edited([](json& r) { r["greedy"]["states_searched"] = 5; })},
       notReport + "\"states_searched\" is given where its figures have none"},
      {"a key of no report",
       {Edited([](json& r) { r["greedy"]["note"] = "edited"; })},
       notReport + "\"note\" is no field of a report"},
      {"a rate missing",
       {Edited([](json& r) { r["greedy"].erase("deals_per_second"); })},
       notReport + "it has no \"deals_per_second\""},
      {"a won seed that is not won",
       {Edited([](json& r) { r["greedy"]["first_won_seeds"][2] = 22; })},
       notReport + "\"first_won_seeds\" holds 22, a seed the greedy player does not win"},
      {"a won seed that the solver does not win",
       {Edited([](json& r) { r["solver"]["first_won_seeds"][0] = 2; })},
       notReport + "\"first_won_seeds\" holds 2, a seed the solver does not win"},
      {"both players without the deals only the greedy player won",
       {Edited([](json& r) { r.erase("greedy_won_solver_lost"); })},
       notReport + "it has no \"greedy_won_solver_lost\""},
      {"more deals only the greedy player won than its wins",
       {Edited([](json& r) {
         r["greedy_won_solver_lost"] = {{"deals", 5}, {"first_seeds", {7, 14, 21, 28, 35}}};
       })},
       notReport + "\"deals\" is not a count of 0 ... 4"},
      {"deals only the greedy player won, their seeds not listed",
       {Edited([](json& r) {
         r["greedy_won_solver_lost"] = {{"deals", 1}, {"first_seeds", json::array()}};
       })},
       notReport + "\"greedy_won_solver_lost\" does not list its first seeds"},
      {"a deal only the greedy player won outside the run",
       {Edited([](json& r) {
         r["greedy_won_solver_lost"] = {{"deals", 1}, {"first_seeds", {31}}};
       })},
       notReport + "\"first_seeds\" holds 31, a seed outside its runs"},
      {"deals only the greedy player won without the solver",
       {Edited([](json& r) {
         r.erase("solver");
         r["greedy_won_solver_lost"] = {{"deals", 0}, {"first_seeds", json::array()}};
       })},
       notReport + "\"greedy_won_solver_lost\" without both players"},
      {"a run stopped with more deals than it planned",
       {Edited([](json& r) {
         r["partial"] = {{"signal", "SIGINT"}, {"planned_first_seed", 1}, {"planned_deals", 29}};
       })},
       notReport + "\"partial\" plans fewer deals than it holds"},
      {"a signal that stops no run",
       {Edited([](json& r) {
         r["partial"] = {{"signal", "SIGKILL"}, {"planned_first_seed", 1}, {"planned_deals", 40}};
       })},
       notReport + "\"signal\" is not SIGINT or SIGTERM or SIGHUP"},
      {"a folder", {kFolder}, "cannot read @0: Is a directory"},
      {"a file larger than any report",
       {std::string(kMostReportBytes + 1, ' ')},
       fmt::format("@0: larger than any report (more than {} MiB)", kMostReportBytes >> 20)},
  };
  for (const TCase& c : cases) {
    std::vector<std::string> paths;
    std::string expected = c.Error;
    for (std::size_t i = 0; i < c.Files.size(); ++i) {
      paths.push_back(
          Written(std::to_string(paths.size()) + "_" + std::to_string(&c - cases), c.Files[i]));
      const std::string mark = "@" + std::to_string(i);
      if (const std::size_t at = expected.find(mark); at != std::string::npos) {
        expected.replace(at, mark.size(), "'" + paths.back() + "'");
      }
    }
    TReport merged;
    std::string error;
    EXPECT_FALSE(MergeReportFiles(paths, merged, error, MadeUpWins)) << c.What;
    EXPECT_EQ(error, expected) << c.What;
  }
}

// What a merge writes reads back, whatever times the reports it took held.
TEST_F(HostileReportTest, EveryMergedReportReadsBack) {
  for (const double seconds : {0.0, 5e-324, 1e-7, 1e15}) {
    const std::string path = Written("seconds", Edited([seconds](json& r) {
                                       Timed(r["greedy"], seconds);
                                       Timed(r["solver"], seconds);
                                     }));
    TReport merged;
    std::string error;
    ASSERT_TRUE(MergeReportFiles({path}, merged, error)) << seconds << ": " << error;
    const std::string text = ReportJson(merged).dump();
    EXPECT_EQ(text.find("null"), std::string::npos) << text;
    TReport again;
    EXPECT_TRUE(ReadReport(json::parse(text), again, error)) << seconds << ": " << error;
  }
}

TEST_F(HostileReportTest, AReadErrorSaysWhatItIs) {
  // Reading this process's memory from address 0 fails with an I/O error.
  TReport merged;
  std::string error;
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
  ASSERT_TRUE(MergeReportFiles({high, low}, merged, error)) << error;
  EXPECT_EQ(merged.Deals(), 60);
}

TEST_F(HostileReportTest, AFifoIsReadLikeAFile) {
  const std::string path = ::testing::TempDir() + "hostile_report_fifo";
  ::unlink(path.c_str());
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  std::thread writer([&] { std::ofstream(path) << Good().dump() << "\n"; });
  TReport merged;
  std::string error;
  EXPECT_TRUE(MergeReportFiles({path}, merged, error)) << error;
  writer.join();
  EXPECT_EQ(merged.Deals(), 30);
}

// The whole run 4294967290 ... 13, past the last seed, against its two parts merged.
TEST_F(HostileReportTest, PartsPastTheLastSeedMergeInTheOrderOfTheWholeRun) {
  const TReport whole = Report(4294967290u, 20, true, true, true);
  const std::string last =
      Written("wrap_last", ReportJson(Report(4294967290u, 6, true, true, true)).dump());
  const std::string first =
      Written("wrap_first", ReportJson(Report(0, 14, true, true, true)).dump());
  TReport merged;
  std::string error;
  ASSERT_TRUE(MergeReportFiles({first, last}, merged, error)) << error;
  for (auto [a, b] :
       {std::pair{&merged.Greedy, &whole.Greedy}, std::pair{&merged.Solver, &whole.Solver}}) {
    EXPECT_EQ((*a)->Tally.FirstWins(), (*b)->Tally.FirstWins());
    EXPECT_EQ((*a)->LinesFailed, (*b)->LinesFailed);
  }
  // One run past the last seed, as the whole run wrote it.
  ASSERT_EQ(merged.Runs.size(), 1u);
  EXPECT_EQ(merged.Runs[0].FirstSeed, 4294967290u);
  EXPECT_EQ(merged.Runs[0].Deals, 20);
  // The text still says what was added up.
  EXPECT_NE(ReportText(merged).find("seeds 4294967290 ... 13, 2 runs added up"), std::string::npos)
      << ReportText(merged);
  EXPECT_NE(ReportText(merged).find(fmt::format("first won seeds: {}\n",
                                                fmt::join(whole.Greedy->Tally.FirstWins(), ", "))),
            std::string::npos)
      << ReportText(merged);
  // Merged again with a run of its own, the order holds.
  const std::string again = Written("wrap_again", ReportJson(merged).dump());
  const std::string more =
      Written("wrap_more", ReportJson(Report(14, 20, true, true, true)).dump());
  ASSERT_TRUE(MergeReportFiles({more, again}, merged, error)) << error;
  EXPECT_EQ(merged.Greedy->Tally.FirstWins(),
            Report(4294967290u, 40, true, true, true).Greedy->Tally.FirstWins());
}

}  // namespace
}  // namespace velmoria::stats

namespace velmoria::stats {
namespace {

// Part `index` of 3 parts of the 30 deals from seed 1, as --part writes it.
TReport PartReport(std::int64_t index, std::int64_t count = 3, std::int64_t deals = 30) {
  const TSlice slice = PartSlice(deals, index, count);
  TReport report = Report(static_cast<std::uint32_t>(1 + slice.Offset), slice.Deals, true, true);
  report.Part = TPart{index, count, 1, deals};
  return report;
}

std::string PartText(std::int64_t index, std::int64_t count = 3, std::int64_t deals = 30) {
  return ReportJson(PartReport(index, count, deals)).dump();
}

// A part's report edited, its checksum made again so that only the edit is refused.
std::string Resealed(std::int64_t index, const std::function<void(json&)>& edit) {
  json report = json::parse(PartText(index));
  edit(report);
  report.erase("checksum");
  nlohmann::ordered_json sealed = nlohmann::ordered_json::parse(report.dump());
  fields::Seal(sealed);
  return sealed.dump();
}

// A part's report written before parts said so is taken as the part whose seeds it holds: here
// parts 3 and 4 of 5 parts of 14 deals (slices of 3, 3, 3, 3 and 2 deals), seeds 10 ... 12 and
// 13 ... 14.
TEST_F(HostileReportTest, AReportOfNoPartOverAPartsSeedsIsThatPart) {
  std::vector<std::string> paths;
  for (const std::int64_t index : {0, 1, 2}) {
    paths.push_back(Written("partless_" + std::to_string(index), PartText(index, 5, 14)));
  }
  paths.push_back(Written("partless_3", ReportJson(Report(10, 3, true, true)).dump()));
  paths.push_back(Written("partless_4", ReportJson(Report(13, 2, true, true)).dump()));
  TReport merged;
  std::string error;
  ASSERT_TRUE(MergeReportFiles(paths, merged, error, MadeUpWins)) << error;
  EXPECT_EQ(merged.Deals(), 14);
  EXPECT_FALSE(merged.Part.has_value());
}

TEST_F(HostileReportTest, ThePartsOfARunMergeToTheWholeRun) {
  std::vector<std::string> paths;
  for (const std::int64_t index : {2, 0, 1}) {
    paths.push_back(Written("part_" + std::to_string(index), PartText(index)));
  }
  TReport merged;
  std::string error;
  ASSERT_TRUE(MergeReportFiles(paths, merged, error, MadeUpWins)) << error;
  TReport whole = Report(1, 30, true, true);
  ExpectSamePlayer(*merged.Greedy, *whole.Greedy);
  ExpectSamePlayer(*merged.Solver, *whole.Solver);
  // As small as the unbroken run's, one run, with the times of the three parts added up.
  whole.Greedy->Seconds = whole.Solver->Seconds = 3 * 1.5;
  EXPECT_EQ(ReportJson(merged).dump(), ReportJson(whole).dump());
}

TEST_F(HostileReportTest, AnythingButThePartsOfOneRunIsRefusedNamingTheStrayFile) {
  struct TCase {
    const char* What;
    std::vector<std::string> Files;
    // "@0" ... stand for the paths of the files.
    std::string Error;
  };
  const std::string part = "part {}/3 of 30 deals from seed 1, player both";
  const std::string notReport = ": not a velmoria-stats report: ";
  const TCase cases[] = {
      {"one part twice",
       {PartText(0), PartText(1), PartText(1)},
       "@2 is " + fmt::format(fmt::runtime(part), 1) + " again, as @1 is"},
      {"a part missing",
       {PartText(0), PartText(2)},
       "2 of the 3 parts are given: part 1/3 is missing"},
      {"a part of another range",
       {PartText(0), PartText(1), PartText(2, 3, 31)},
       "@2 is part 2/3 of 31 deals from seed 1, player both, @0 " +
           fmt::format(fmt::runtime(part), 0) + ": parts of different runs do not add up"},
      {"a part of another count",
       {PartText(0), PartText(1, 4), PartText(2)},
       "@1 is part 1/4 of 30 deals from seed 1, player both, @0 " +
           fmt::format(fmt::runtime(part), 0) + ": parts of different runs do not add up"},
      {"a report of no part among the parts, over no part's seeds",
       {PartText(0), ReportJson(Report(12, 10, true, true)).dump(), PartText(2)},
       "@1 is the report of no part, and its seeds are not those of a part of the run @0 belongs "
       "to (" +
           fmt::format(fmt::runtime(part), 0) + "): a run's parts add up with nothing else"},
      {"a report of no part among the parts, over a part's seeds and more",
       {PartText(0), ReportJson(Report(11, 11, true, true)).dump()},
       "@1 is the report of no part, and its seeds are not those of a part of the run @0 belongs "
       "to (" +
           fmt::format(fmt::runtime(part), 0) + "): a run's parts add up with nothing else"},
      {"a report of no part over the seeds of a part given too",
       {PartText(0), PartText(1), ReportJson(Report(11, 10, true, true)).dump()},
       "@2 is " + fmt::format(fmt::runtime(part), 1) + " again, as @1 is"},
      {"a part stopped by a signal",
       {PartText(0),
        Resealed(1,
                 [](json& r) {
                   r["partial"] = {
                       {"signal", "SIGTERM"}, {"planned_first_seed", 11}, {"planned_deals", 12}};
                 }),
        PartText(2)},
       "@1: " + fmt::format(fmt::runtime(part), 1) +
           " was stopped by SIGTERM before its end; run it again"},
      {"a part over another part's seeds",
       {PartText(0), Resealed(1, [](json& r) { r["part"]["index"] = 2; }), PartText(1)},
       "@1: its seeds are not those of " + fmt::format(fmt::runtime(part), 2) +
           ", 10 deals from seed 21"},
      {"a part edited by hand",
       {PartText(0), Edited([](json& r) {
          r = json::parse(PartText(1));
          r["greedy"]["lines_failed"] = {14};
        }),
        PartText(2)},
       "@1" + notReport +
           "its \"checksum\" is not that of its contents: it was changed after it was written"},
      {"a part without its checksum",
       {PartText(0), Edited([](json& r) {
          r = json::parse(PartText(1));
          r.erase("checksum");
        }),
        PartText(2)},
       "@1" + notReport + "it has no \"checksum\", which the report of a part ends in"},
      {"a part of another build's format",
       {PartText(0), Resealed(1, [](json& r) { r["format"] = 2; }), PartText(2)},
       "@1" + notReport + "its format is not 1, this program's"},
      {"a part naming another player",
       {PartText(0), Resealed(1, [](json& r) { r["part"]["player"] = "greedy"; }), PartText(2)},
       "@1" + notReport + "\"part\" says player greedy, its figures are of player both"},
      {"a part past its count",
       {PartText(0), Resealed(1, [](json& r) { r["part"]["index"] = 3; }), PartText(2)},
       "@1" + notReport + "\"part\" 3/3 is no part of a run of 30 deals"},
  };
  for (const TCase& c : cases) {
    std::vector<std::string> paths;
    std::string expected = c.Error;
    for (std::size_t i = 0; i < c.Files.size(); ++i) {
      paths.push_back(
          Written("parts_" + std::to_string(i) + "_" + std::to_string(&c - cases), c.Files[i]));
      const std::string mark = "@" + std::to_string(i);
      for (std::size_t at; (at = expected.find(mark)) != std::string::npos;) {
        expected.replace(at, mark.size(), "'" + paths.back() + "'");
      }
    }
    TReport merged;
    std::string error;
    EXPECT_FALSE(MergeReportFiles(paths, merged, error, MadeUpWins)) << c.What;
    EXPECT_EQ(error, expected) << c.What;
  }
}

}  // namespace
}  // namespace velmoria::stats

namespace velmoria::stats {
namespace {

// The largest report there can be, `runs` runs of one deal apart, every deal won and each won
// line failed, at seeds and counts of the most digits: its text fits the read limit (with the
// white space allowed for to spare) and reads back.
TReport LargestReport(std::int64_t runs) {
  TReport report;
  TPlayerRun greedy;
  for (std::int64_t i = 0; i < runs; ++i) {
    const auto seed = static_cast<std::uint32_t>(4000000000u + 2 * i);
    report.Runs.push_back({seed, 1, kMostThreads});
    greedy.Tally.Add(seed, true, kDealtCards);
    greedy.LinesFailed.push_back(seed);
  }
  greedy.LinesChecked = runs;
  greedy.Seconds = 123456789.123;
  TPlayerRun solver = greedy;
  solver.StatesSearched = INT64_MAX;
  report.Greedy = greedy;
  report.Solver = solver;
  report.GreedyOnly.emplace();
  return report;
}

TEST_F(HostileReportTest, WhatTheMergeWritesTheMergeReads) {
  const TReport largest = LargestReport(kMostRuns);
  ASSERT_EQ(largest.Solver->LinesFailed.size(), static_cast<std::size_t>(kMostFailedLines));
  const std::string text = ReportJson(largest).dump();
  EXPECT_LE(text.size(), kMostReportBytes / 4);
  const std::string path = Written("largest", text);
  TReport merged;
  std::string error;
  ASSERT_TRUE(MergeReportFiles({path}, merged, error)) << error;
  EXPECT_EQ(ReportJson(merged).dump(), text);

  // One run more apart than a report holds is refused as it is read,
  json tooMany = json::parse(text);
  tooMany["runs"].push_back({{"first_seed", 5}, {"deals", 1}, {"threads", 1}});
  tooMany["deals"] = kMostRuns + 1;
  EXPECT_FALSE(ReadReport(tooMany, merged, error));
  EXPECT_EQ(error, "not a velmoria-stats report: \"runs\" is not a list of runs");
  // and as the merge adds up, not only when the merged report is read again.
  TReport more = Report(4000000000u + 2 * kMostRuns, 1, true, true);
  more.GreedyOnly.emplace();
  TReport plain = LargestReport(kMostRuns);
  for (TPlayerRun* player : {&*plain.Greedy, &*plain.Solver}) {
    player->LinesFailed.clear();
    player->StatesSearched = 0;
  }
  EXPECT_FALSE(MergeReports({plain, more}, {"largest.json", "more.json"}, merged, error));
  EXPECT_EQ(error, fmt::format("the reports leave {} runs apart, more than a report holds ({}): "
                               "add up fewer at a time",
                               kMostRuns + 1, kMostRuns));
}

// Reports of which some count the deals the greedy player won and perfect play lost and some do
// not: their sum would pass for that of them all.
TEST_F(HostileReportTest, ReportsThatCountTheGreedyOnlyWinsAddUpOnlyWithSuch) {
  TReport counting = Report(1, 30, true, true);
  counting.GreedyOnly.emplace();
  TReport other = Report(31, 30, true, true);
  other.GreedyOnly.reset();
  TReport merged;
  std::string error;
  EXPECT_FALSE(MergeReports({counting, other}, {"counting.json", "other.json"}, merged, error));
  EXPECT_EQ(error,
            "other.json does not count the deals the greedy player won and perfect play "
            "lost, counting.json does: they do not add up");
  other.GreedyOnly.emplace();
  EXPECT_TRUE(MergeReports({counting, other}, {"counting.json", "other.json"}, merged, error))
      << error;
}

// A run cut into many parts merges to a report the size of the unbroken run's.
TEST_F(HostileReportTest, AMergeOfManyPartsIsAsSmallAsTheUnbrokenRun) {
  std::vector<TReport> parts;
  std::vector<std::string> names;
  for (std::uint32_t first = 0; first < 20000; first += 10) {
    parts.push_back(Report(first, 10, true, true));
    names.push_back(std::to_string(first));
  }
  TReport merged;
  std::string error;
  ASSERT_TRUE(MergeReports(parts, names, merged, error)) << error;
  TReport whole = Report(0, 20000, true, true);
  whole.Greedy->Seconds = whole.Solver->Seconds = 1.5 * static_cast<double>(parts.size());
  EXPECT_EQ(ReportJson(merged).dump(), ReportJson(whole).dump());
}

}  // namespace
}  // namespace velmoria::stats
