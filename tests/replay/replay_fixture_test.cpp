/*
 * Replays recorded scripts and compares the driver's output with the traces stored beside them.
 * Each case gives a base name, which leads to one .script and one .trace file, and the seed for
 * the run. Recorded and produced text go through the same line splitter, so a missing line break
 * at the very end makes no difference.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "script/replay_run.h"

namespace velmoria::replay {
namespace {

// The author's wording belongs to this program, so the traces write that box as a
// placeholder; such a line matches any box with the same caption.
const std::string kAuthorPlaceholder = "box \"Пасьянс \\\"Velmoria\\\"\" \"<author text>\"";
// Ends with the quote that opens the box's text, so the caption must match in full while the text
// after it is free.
const std::string kAuthorPrefix = "box \"Пасьянс \\\"Velmoria\\\"\" \"";

std::vector<std::string> Lines(std::istream& in) {
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

struct TFixture {
  const char* Name;
  std::uint32_t Seed;
};

// GoogleTest finds this by argument-dependent lookup; without it a failure would show the struct's
// raw bytes.
void PrintTo(const TFixture& fixture, std::ostream* out) {
  *out << fixture.Name << " with seed " << fixture.Seed;
}

class ReplayFixtureTest : public ::testing::TestWithParam<TFixture> {};

TEST_P(ReplayFixtureTest, GivesTheRecordedTraceLineForLine) {
  const std::string base = std::string(VELMORIA_REPLAY_FIXTURES) + "/" + GetParam().Name;
  std::ifstream script(base + ".script");
  std::ifstream traceFile(base + ".trace");
  ASSERT_TRUE(script && traceFile) << base;
  const std::vector<std::string> expected = Lines(traceFile);

  std::ostringstream out;
  std::ostringstream err;
  ASSERT_EQ(RunReplay(script, out, err, GetParam().Seed, "velmoria-replay"), TReplayEnd::Finished)
      << err.str();
  std::istringstream produced(out.str());
  const std::vector<std::string> actual = Lines(produced);

  // Checked before the loop, which indexes both vectors by the expected length.
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    if (expected[i] == kAuthorPlaceholder) {
      EXPECT_EQ(actual[i].rfind(kAuthorPrefix, 0), 0u) << "line " << i + 1;
    } else {
      ASSERT_EQ(actual[i], expected[i]) << "line " << i + 1;
    }
  }
  EXPECT_TRUE(err.str().empty());
}

INSTANTIATE_TEST_SUITE_P(Examples, ReplayFixtureTest,
                         ::testing::Values(TFixture{"seed-60-won", 60}, TFixture{"seed-3-lost", 3},
                                           TFixture{"seed-20261218-mixed", 20261218}),
                         [](const auto& info) {
                           std::string name = info.param.Name;
                           // GoogleTest allows only letters, digits and underscores in these
                           // names: seed-60-won becomes seed_60_won.
                           for (char& c : name) c = c == '-' ? '_' : c;
                           return name;
                         });

}  // namespace
}  // namespace velmoria::replay
