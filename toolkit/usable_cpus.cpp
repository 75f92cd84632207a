#include "toolkit/usable_cpus.h"

#include <sched.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace velmoria::toolkit {

namespace {

int AffinityCpus() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
  // More CPUs than a cpu_set_t holds, or no answer: all of the machine's.
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// The cgroup v2 path of this process ("0::/PATH"), or empty.
std::string OwnCgroupPath(const std::string& file) {
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.starts_with("0::")) return line.substr(3);
  }
  return {};
}

// The CPUs' worth of time cpu.max in `folder` allows, rounded up; 0 for no limit.
long QuotaCpus(const std::filesystem::path& folder) {
  std::ifstream in(folder / "cpu.max");
  std::string quota;
  long period = 0;
  if (!(in >> quota >> period) || quota == "max" || period <= 0) return 0;
  long allowed = 0;
  std::istringstream number(quota);
  if (!(number >> allowed) || allowed <= 0) return 0;
  return (allowed + period - 1) / period;
}

}  // namespace

int UsableCpus(const TCpuLimits& limits) {
  long cpus = AffinityCpus();
  const std::string own = OwnCgroupPath(limits.OwnCgroup);
  if (own.starts_with("/")) {
    // The tightest quota from the process's own cgroup up to the root.
    std::filesystem::path folder = std::filesystem::path(limits.CgroupRoot) / own.substr(1);
    const std::filesystem::path root = limits.CgroupRoot;
    for (;;) {
      if (const long quota = QuotaCpus(folder); quota > 0) cpus = std::min(cpus, quota);
      if (folder.lexically_normal() == root.lexically_normal() || !folder.has_parent_path() ||
          folder.parent_path() == folder)
        break;
      folder = folder.parent_path();
    }
  }
  return static_cast<int>(std::max(1L, cpus));
}

}  // namespace velmoria::toolkit
