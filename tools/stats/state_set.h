#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace velmoria::stats {

// A search state packed into three words.
using TStateKey = std::array<std::uint64_t, 3>;

// The states a search has already been through. Emptying it only starts a
// new generation, so a set used for thousands of small searches is not wiped each time.
class TStateSet {
 public:
  TStateSet();

  // True when the key was not in the set yet; it is in the set afterwards.
  bool Insert(const TStateKey& key);
  void Clear();
  std::size_t Size() const { return Count; }

 private:
  struct TEntry {
    TStateKey Key;
    std::uint32_t Generation = 0;
  };

  void Grow();
  std::size_t Slot(const TStateKey& key) const;

  std::vector<TEntry> Entries;
  std::size_t Count = 0;
  std::uint32_t Generation = 1;
};

}  // namespace velmoria::stats
