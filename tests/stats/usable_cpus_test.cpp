/*
 * Checks UsableCpus against small cgroup trees written under the test's temporary folder. Each
 * case writes the process's own cgroup line and up to three cpu.max files, then compares the
 * answer with the affinity mask's count or a smaller number.
 */
#include "toolkit/usable_cpus.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace velmoria::toolkit {
namespace {

namespace fs = std::filesystem;

// Pid 0 asks for the calling thread's own mask, so the expected values follow the machine the test
// runs on.
int AffinityCount() {
  cpu_set_t set;
  CPU_ZERO(&set);
  EXPECT_EQ(::sched_getaffinity(0, sizeof set, &set), 0);
  return CPU_COUNT(&set);
}

// The folders come first: an ofstream makes none and would fail without a word.
void WriteFile(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path) << text;
}

// A cgroup tree of the test's own: the process in /a/b, each level with its cpu.max or none.
TEST(UsableCpus, TheAffinityMaskLessTheTightestQuotaFromTheOwnCgroupUp) {
  const int mask = AffinityCount();
  const fs::path root = fs::path(::testing::TempDir()) / "usable_cpus";
  struct TCase {
    const char* What;
    const char* OwnCgroup;
    // Empty text in a Max field means no cpu.max at that level, not an empty file.
    const char* RootMax;
    const char* AMax;
    const char* BMax;
    int Expected;
  };
  // Quota, then period: 150000 over 100000 is 1.5 CPUs, so 2, or 1 under a one-CPU mask.
  const TCase cases[] = {
      {"no quota anywhere", "0::/a/b\n", "", "", "", mask},
      {"no limit written as max", "0::/a/b\n", "max 100000\n", "max 100000\n", "max 100000\n",
       mask},
      {"one CPU's time in the own cgroup", "0::/a/b\n", "", "", "100000 100000\n", 1},
      {"one and a half, rounded up", "0::/a/b\n", "", "", "150000 100000\n", std::min(mask, 2)},
      {"a tighter quota above", "0::/a/b\n", "", "50000 100000\n", "300000 100000\n", 1},
      {"a quota of a cgroup the process is not in", "0::/a\n", "", "", "50000 100000\n", mask},
      {"cgroup v1 lines only", "4:cpu:/a/b\n", "", "", "50000 100000\n", mask},
      {"a quota past the mask", "0::/a/b\n", "", "", "100000000 1000\n", mask},
      {"a malformed cpu.max", "0::/a/b\n", "", "", "half 100000\n", mask},
  };
  for (const TCase& c : cases) {
    // A cpu.max left by the case before would still limit this one.
    fs::remove_all(root);
    WriteFile(root / "self_cgroup", c.OwnCgroup);
    const std::pair<fs::path, const char*> levels[] = {
        {root / "tree", c.RootMax}, {root / "tree" / "a", c.AMax}, {root / "tree/a/b", c.BMax}};
    for (const auto& [folder, max] : levels) {
      fs::create_directories(folder);
      if (*max != '\0') WriteFile(folder / "cpu.max", max);
    }
    EXPECT_EQ(UsableCpus({(root / "self_cgroup").string(), (root / "tree").string()}), c.Expected)
        << c.What;
  }
}

}  // namespace
}  // namespace velmoria::toolkit
