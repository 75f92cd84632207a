/*
 * Checks how the figures of a run are written as JSON and as text, read back and merged. The
 * reports come from Report(first seed, deals, greedy, solver), where the seeds divisible by 7 are
 * the won ones, so the expected figures can be worked out by hand. They pass through ReportJson
 * and then ReadReport or a merge, and the result is compared with what went in; spoilt reports
 * must be refused with an exact reason. A run may pass seed 4294967295 and go on from 0, which
 * several cases use.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "tests/stats/played_runs.h"
#include "tools/stats/merge.h"
#include "tools/stats/report.h"

namespace velmoria::stats {
namespace {

using nlohmann::json;

// Through text, as another program reads it.
json Parsed(const TReport& report) {
  return json::parse(ReportJson(report).dump());
}

TEST(ReportJson, HoldsTheFiguresOfBothPlayers) {
  const json report = Parsed(Report(100, 50, true, true));
  EXPECT_EQ(report["program"], "velmoria-stats");
  EXPECT_EQ(report["deals"], 50);
  EXPECT_EQ(report["runs"][0]["first_seed"], 100);
  // Seeds 105, 112, ... 147 are won.
  EXPECT_EQ(report["greedy"]["won"], 7);
  EXPECT_EQ(report["greedy"]["first_won_seeds"][0], 105);
  EXPECT_DOUBLE_EQ(report["greedy"]["fraction"].get<double>(), 7.0 / 50);
  // The interval comes from the same 7 wins in 50 as the fraction, and index 1 holds its upper
  // end.
  const TInterval interval = WilsonInterval(7, 50);
  EXPECT_DOUBLE_EQ(report["greedy"]["interval95"][1].get<double>(), interval.High);
  EXPECT_TRUE(report["greedy"].contains("cards_not_laid"));
  EXPECT_FALSE(report["greedy"].contains("states_searched"));
  // The solver knows no cards laid for a lost deal: no histogram for a person, the exact
  // counts all the same.
  EXPECT_FALSE(report["solver"].contains("cards_not_laid"));
  // Index 0 counts the games with no card left over, which are the wins: the 7 won seeds again.
  EXPECT_EQ(report["solver"]["games_by_cards_not_laid"][0], 7);
  // 50 deals at 100 states each in these made-up reports.
  EXPECT_EQ(report["solver"]["states_searched"], 5000);
}

TEST(ReportJson, ReadsBackAsItWasWritten) {
  for (const auto& [greedy, solver] :
       {std::pair{true, false}, std::pair{false, true}, std::pair{true, true}}) {
    TReport written = Report(4294967000u, 200, greedy, solver);
    // The failed seed has to lie inside the run, here 4294967000 ... 4294967199, because
    // ReadReport refuses a seed outside its runs.
    if (solver) written.Solver->LinesFailed = {4294967007u};
    TReport read;
    std::string error;
    ASSERT_TRUE(ReadReport(Parsed(written), read, error)) << error;
    // These two stop the test on a mismatch, so the optionals dereferenced below do hold a player.
    ASSERT_EQ(read.Greedy.has_value(), greedy);
    ASSERT_EQ(read.Solver.has_value(), solver);
    if (greedy) ExpectSamePlayer(*read.Greedy, *written.Greedy);
    if (solver) ExpectSamePlayer(*read.Solver, *written.Solver);
    EXPECT_EQ(read.LineFailed(), solver);
    EXPECT_EQ(read.Deals(), 200);
  }
}

// The deals the greedy player won and perfect play did not read back, add up over parts in
// the order of the run, and are said in the text as the fault they are.
TEST(ReportJson, GreedyOnlyWinsReadBackAndAddUp) {
  // Six deals from 4294967290 end exactly at the last seed, 4294967295, and the other part goes on
  // from 0.
  TReport low = Report(4294967290u, 6, true, true);
  low.GreedyOnly->Add(4294967293u, true, false);
  TReport high = Report(0, 10, true, true);
  high.GreedyOnly->Add(0, true, false);
  high.GreedyOnly->Add(7, true, false);
  TReport read;
  std::string error;
  ASSERT_TRUE(ReadReport(Parsed(low), read, error)) << error;
  ASSERT_TRUE(read.GreedyOnly.has_value());
  EXPECT_EQ(read.GreedyOnly->Deals(), 1);
  EXPECT_TRUE(read.GreedyBeatSolver());
  TReport merged;
  ASSERT_TRUE(MergeReports({high, low}, {"high", "low"}, merged, error)) << error;
  EXPECT_EQ(merged.GreedyOnly->Deals(), 3);
  // The parts were passed high first, yet the seeds follow the run round the circle: 4294967293
  // comes before 0 and 7, though it is the largest number.
  EXPECT_EQ(merged.GreedyOnly->FirstSeeds(), (std::vector<std::uint32_t>{4294967293u, 0, 7}));
  EXPECT_NE(ReportText(merged).find("Won by the greedy player, lost by perfect play: 3 (a fault: "
                                    "seeds 4294967293, 0, 7)\n"),
            std::string::npos)
      << ReportText(merged);
  // With both players and no such deal the line is still printed, with a count of 0, and it is no
  // fault. With one player there is nothing to compare, so the JSON leaves the key out.
  EXPECT_NE(ReportText(Report(1, 5, true, true)).find("lost by perfect play: 0\n"),
            std::string::npos);
  EXPECT_FALSE(Report(1, 5, true, true).GreedyBeatSolver());
  EXPECT_FALSE(Parsed(Report(1, 5, true, false)).contains("greedy_won_solver_lost"));
}

TEST(ReadReport, RefusesWhatIsNoReport) {
  // Seeds 1 ... 30 hold four wins: 7, 14, 21 and 28. Each report edited below is a copy of this
  // one with a single thing spoilt.
  const json good = Parsed(Report(1, 30, true, false));
  struct TCase {
    const char* What;
    json Report;
    std::string Reason;
  };
  std::vector<TCase> cases;
  cases.push_back({"an array", json::array(), "it does not come from velmoria-stats --json"});
  json other = good;
  other["program"] = "other";
  cases.push_back({"another program's", other, "it does not come from velmoria-stats --json"});
  json format = good;
  format["format"] = 2;
  cases.push_back({"another format", format, "its format is not 1, this program's"});
  json deals = good;
  // The one run still has 30 deals. The player's 30 games no longer match either, so the reason
  // expected here also fixes which check speaks first.
  deals["deals"] = 31;
  cases.push_back({"deals not those of its runs", deals, "\"deals\" is not the sum of its runs"});
  json games = good;
  games["greedy"]["games"] = 29;
  cases.push_back({"games not its deals", games, "its games are not its deals"});
  json wins = good;
  // The histogram still has 4 games at index 0. The list of won seeds is one short of 5 too, but
  // the histogram is the reason given.
  wins["greedy"]["won"] = 5;
  cases.push_back({"wins not its histogram's", wins,
                   "\"games_by_cards_not_laid\" does not match its games and wins"});
  json firstWins = good;
  // Drops seed 7 and leaves three seeds for four wins.
  firstWins["greedy"]["first_won_seeds"].erase(0);
  cases.push_back({"a won seed missing", firstWins, "\"first_won_seeds\" does not match its wins"});
  json histogram = good;
  histogram["greedy"]["games_by_cards_not_laid"][3] = 1000;
  cases.push_back({"a histogram of more games", histogram,
                   "\"games_by_cards_not_laid\" does not match its games and wins"});
  json negative = good;
  // The upper bound in the message is the player's wins, 4, since a line is played again for a won
  // game.
  negative["greedy"]["lines_checked"] = -1;
  cases.push_back({"a negative count", negative, "\"lines_checked\" is not a count of 0 ... 4"});
  json fraction = good;
  // The bound 4294967296 is the number of different seeds, so a run may at most cover each of them
  // once.
  fraction["runs"][0]["deals"] = 30.5;
  cases.push_back(
      {"a fraction of a deal", fraction, "\"deals\" is not a count of 0 ... 4294967296"});
  json seed = good;
  // One more than the largest 32-bit seed; cut down to 32 bits it would pass as seed 0.
  seed["runs"][0]["first_seed"] = 4294967296;
  cases.push_back({"a seed too large", seed, "\"first_seed\" holds something other than a seed"});
  json players = good;
  // The solver did not play in this report, so without the greedy player none is left.
  players.erase("greedy");
  cases.push_back({"no player", players, "it has neither player"});
  for (const TCase& c : cases) {
    TReport read;
    std::string error;
    EXPECT_FALSE(ReadReport(c.Report, read, error)) << c.What;
    // Comparing the whole message shows that the report was refused for the value spoilt and not
    // for something else.
    EXPECT_EQ(error, "not a velmoria-stats report: " + c.Reason) << c.What;
  }
}

// Reports written to files, for MergeReportFiles.
class MergeTest : public ::testing::Test {
 protected:
  std::string Written(const std::string& name, const TReport& report) {
    const std::string path = ::testing::TempDir() + "merge_test_" + name + ".json";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before its path is handed out. A name used twice in a test would overwrite the first
    // file.
    std::ofstream(path) << ReportJson(report).dump() << "\n";
    return path;
  }
};

TEST_F(MergeTest, AddsUpRunsThatMeetAndRefusesOneSeedInCommon) {
  const TReport whole = Report(4294967000u, 300, true, true);
  const std::string low = Written("low", Report(4294967000u, 100, true, true));
  // This part itself passes the last seed: 196 deals up to 4294967295, then seeds 0 ... 3, as the
  // whole run of 300 does.
  const std::string high = Written("high", Report(4294967100u, 200, true, true));
  TReport merged;
  std::string error;
  ASSERT_TRUE(MergeReportFiles({high, low}, merged, error)) << error;
  ExpectSamePlayer(*merged.Greedy, *whole.Greedy);
  ExpectSamePlayer(*merged.Solver, *whole.Solver);
  ASSERT_EQ(merged.Runs.size(), 2u);
  EXPECT_EQ(merged.Runs[0].FirstSeed, 4294967000u) << "in the order of their seeds";
  EXPECT_DOUBLE_EQ(merged.Greedy->Seconds, 3.0);

  // A single deal on the last seed of the low part, 4294967000 + 99, so one shared seed is enough
  // to refuse the merge.
  const std::string touching = Written("touching", Report(4294967099u, 1, true, true));
  EXPECT_FALSE(MergeReportFiles({low, touching}, merged, error));
  // Each file named whole between quotes, as every message names a file.
  EXPECT_EQ(error, "seeds 4294967099 ... 4294967099 of '" + touching +
                       "' overlap seeds 4294967000 ... " + "4294967099 of '" + low +
                       "': the reports must cover separate seeds");
  // A run past the last seed goes on from seed 0.
  const std::string wrapping = Written("wrapping", Report(4294967290u, 10, true, true));
  const std::string start = Written("start", Report(3, 5, true, true));
  EXPECT_FALSE(MergeReportFiles({start, wrapping}, merged, error));
  // Ten deals from 4294967290 are six up to the last seed and then 0 ... 3. The message names just
  // that second stretch, which shares seed 3 with the other file; a run from seed 4 merely meets
  // it and is accepted below.
  EXPECT_NE(error.find("seeds 3 ... 7 of '" + start + "' overlap seeds 0 ... 3 of '" + wrapping),
            std::string::npos)
      << error;
  EXPECT_TRUE(
      MergeReportFiles({Written("after", Report(4, 5, true, true)), wrapping}, merged, error))
      << error;
}

TEST(ReportText, SaysWhatEachPlayerDid) {
  TReport report = Report(1, 40, true, true);
  // Two of the solver's five won seeds fail, while the greedy player has no failures, so both
  // wordings of the replay line appear in one text.
  report.Solver->LinesFailed = {7, 21};
  const std::string text = ReportText(report);
  EXPECT_NE(text.find("velmoria-stats: 40 deals, seeds 1 ... 40, 4 threads\n"), std::string::npos)
      << text;
  EXPECT_NE(text.find("  won: 5 of 40 = 12.500% (95% interval"), std::string::npos) << text;
  EXPECT_NE(text.find("  first won seeds: 7, 14, 21, 28, 35\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  states searched: 4000 (a measure of this run: it varies with the threads "
                      "and --memory)\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("winning lines played through the game: 5, 2 did not win: seeds 7, 21\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("won games played through the game: 5, every one won\n"), std::string::npos)
      << text;
}

TEST(DealJson, HoldsOnlyThePlayersThatPlayed) {
  const TDealRecord deal{134, false, 74, true, 172779, 19.4543};
  const json both = json::parse(DealJson(deal, true, true).dump());
  // Parsed values are compared, so key order and spacing do not matter. The time is written to
  // three decimals: 19.4543 becomes 19.454.
  EXPECT_EQ(both, json::parse(R"({"seed": 134, "greedy_won": false, "greedy_cards_laid": 74,
                                  "winnable": true, "solver_states": 172779,
                                  "milliseconds": 19.454})"));
  // The record still holds the solver's values; the flags passed in decide which fields are
  // written.
  const json greedy = json::parse(DealJson(deal, true, false).dump());
  EXPECT_FALSE(greedy.contains("winnable"));
  EXPECT_FALSE(greedy.contains("solver_states"));
  EXPECT_TRUE(greedy.contains("greedy_won"));
}

// Whether a deal is winnable follows from the script being there. Without one the key stays,
// holding null, so a reader finds the same keys either way.
TEST(SolveJson, GivesTheScriptOrNull) {
  EXPECT_EQ(json::parse(SolveJson(684, std::string("click 1 2 left\n")).dump()),
            json::parse(R"({"seed": 684, "winnable": true, "script": "click 1 2 left\n"})"));
  EXPECT_EQ(json::parse(SolveJson(1, std::nullopt).dump()),
            json::parse(R"({"seed": 1, "winnable": false, "script": null})"));
}

}  // namespace
}  // namespace velmoria::stats
