// What a checkpoint holds: a byte changed anywhere in it is refused on resume, and a part's
// checkpoint resumes into the report of that part.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/stats/played_runs.h"
#include "tools/stats/checkpoint.h"
#include "tools/stats/merge.h"

namespace velmoria::stats {
namespace {

std::string Text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(CheckpointContents, EveryDigitChangedIsRefused) {
  const std::string path = ::testing::TempDir() + "checkpoint_contents.json";
  const TReport done = Report(1, 40, true, true);
  const TCheckpointPlan plan{1, 100, true, true};
  std::string error;
  ASSERT_TRUE(WriteCheckpoint(path, done, plan, error)) << error;
  const std::string written = Text(path);
  TReport read;
  ASSERT_TRUE(ReadCheckpoint(path, plan, read, error)) << error;
  int changed = 0;
  for (std::size_t at = 0; at < written.size(); ++at) {
    // A digit turned into another keeps the JSON whole and its kinds right: only the
    // checksum, or the counts it breaks, tell it from the checkpoint written.
    if (written[at] < '0' || written[at] > '9') continue;
    std::string flipped = written;
    flipped[at] = written[at] == '9' ? '0' : static_cast<char>(written[at] + 1);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << flipped;
    EXPECT_FALSE(ReadCheckpoint(path, plan, read, error)) << "byte " << at << ": " << flipped;
    ++changed;
  }
  EXPECT_GT(changed, 100);
  // Nor does one without its checksum resume.
  const std::size_t checksum = written.find(",\"checksum\":");
  ASSERT_NE(checksum, std::string::npos);
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      << written.substr(0, checksum) << written.substr(written.rfind('}'));
  EXPECT_FALSE(ReadCheckpoint(path, plan, read, error));
  EXPECT_EQ(error, "'" + path + "': it has no \"checksum\"");
}

TEST(CheckpointContents, APartsCheckpointResumesIntoThatPart) {
  const std::string path = ::testing::TempDir() + "checkpoint_part.json";
  TReport done = Report(11, 4, true, false);
  done.Part = TPart{1, 3, 1, 30};
  const TCheckpointPlan plan{11, 10, true, false};
  std::string error;
  ASSERT_TRUE(WriteCheckpoint(path, done, plan, error)) << error;
  TReport read;
  ASSERT_TRUE(ReadCheckpoint(path, plan, read, error)) << error;
  ASSERT_TRUE(read.Part.has_value());
  TReport rest = Report(15, 6, true, false);
  rest.Part = read.Part;
  TReport whole;
  ASSERT_TRUE(MergeReports({read, rest}, {path, "this run"}, whole, error)) << error;
  ASSERT_TRUE(whole.Part.has_value()) << "the pieces of one part are that part";
  EXPECT_EQ(whole.Part->Index, 1);
  EXPECT_EQ(whole.Deals(), 10);
}

}  // namespace
}  // namespace velmoria::stats
