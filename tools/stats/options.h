#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace velmoria::stats {

inline constexpr int kExitOk = 0;
inline constexpr int kExitBadArguments = 2;

extern const std::string_view kUsage;

struct TOptions {
  std::int64_t Deals = 100000;
  std::uint32_t Seed = 0;
  bool SeedGiven = false;
  // 0: all cores.
  int Threads = 0;
  // The memory the solver's tables may take, all threads together.
  std::int64_t MemoryMiB = 1024;
  bool Json = false;
  bool Solve = false;
  bool Greedy = true;
  bool Solver = true;
  bool Help = false;
};

// Reads the command line (without the program's name). On a bad argument returns false and
// says why in `error`, one line.
bool ParseOptions(const std::vector<std::string_view>& arguments, TOptions& options,
                  std::string& error);

}  // namespace velmoria::stats
