#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace velmoria::solver {

// A search state packed into three words.
using TStateKey = std::array<std::uint64_t, 3>;

// The states a search has already been through. Emptying it only starts a new generation, so
// a set used for thousands of small searches is not wiped each time. It grows up to
// `mostEntries` and then forgets old states to take new ones: a search that meets a state
// again after it was forgotten only searches it twice, and memory stays bounded.
class TStateSet {
 public:
  explicit TStateSet(std::size_t mostEntries);

  // True when the key was not in the set yet (or was forgotten); it is in the set afterwards.
  bool Insert(const TStateKey& key);
  void Clear();
  // Clear, and give back what a large search took.
  void Release();

 private:
  struct TEntry {
    TStateKey Key;
    std::uint32_t Generation = 0;
  };

  void Grow();
  std::size_t Slot(const TStateKey& key) const;

  std::vector<TEntry> Entries;
  std::size_t MostEntries;
  std::size_t Count = 0;
  std::uint32_t Generation = 1;
};

}  // namespace velmoria::solver
