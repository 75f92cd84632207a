#include <gtest/gtest.h>

#include <string>

#include "tools/stats/progress_line.h"

namespace velmoria::stats {
namespace {

struct TProgressCase {
  const char* What;
  TProgress Progress;
  const char* Text;
};

TEST(ProgressText, SaysDealsRateWinsAndTheTimeLeftAtThatRate) {
  const TProgressCase cases[] = {
      {"nothing done yet: no rate to tell the time left by",
       {"solver", 0, 5000, 0, 0.5},
       "solver 0/5000 deals (0%), 0 deals/s, 0 won, ETA ?"},
      {"a quarter in a second",
       {"greedy", 250, 1000, 3, 1.0},
       "greedy 250/1000 deals (25%), 250 deals/s, 3 won, ETA 0:00:03"},
      // 7262 s left: hours, minutes and seconds each carried.
      {"hours left",
       {"solver", 2, 7264, 1, 2.0},
       "solver 2/7264 deals (0%), 1 deals/s, 1 won, ETA 2:01:02"},
      // A part of a second left is a second, never 0 before the end.
      {"under a second left",
       {"greedy", 999, 1000, 9, 1.0},
       "greedy 999/1000 deals (99%), 999 deals/s, 9 won, ETA 0:00:01"},
      {"the end",
       {"greedy", 1000, 1000, 9, 2.0},
       "greedy 1000/1000 deals (100%), 500 deals/s, 9 won, ETA 0:00:00"},
  };
  for (const TProgressCase& c : cases) {
    EXPECT_EQ(ProgressText(c.Progress), c.Text) << c.What;
  }
}

}  // namespace
}  // namespace velmoria::stats
