#pragma once

#include <string>

namespace velmoria::toolkit {

// Where UsableCpus looks: the process's cgroup line and the cgroup v2 tree. A test points them
// at a tree of its own.
struct TCpuLimits {
  std::string OwnCgroup = "/proc/self/cgroup";
  std::string CgroupRoot = "/sys/fs/cgroup";
};

// The CPUs this process may use, as nproc counts them: those of its affinity mask (taskset,
// a batch system's CPU set), fewer where a cgroup v2 quota (cpu.max, of its cgroup or of one
// above it) allows less than that many CPUs' time, rounded up; at least 1.
int UsableCpus(const TCpuLimits& limits = {});

}  // namespace velmoria::toolkit
