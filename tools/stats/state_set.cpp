#include "tools/stats/state_set.h"

namespace velmoria::stats {

namespace {

constexpr std::size_t kFirstCapacity = std::size_t{1} << 12;

}  // namespace

TStateSet::TStateSet() : Entries(kFirstCapacity) {}

std::size_t TStateSet::Slot(const TStateKey& key) const {
  // A multiplicative hash of both words; the table size is a power of two.
  std::uint64_t h = 0;
  for (std::uint64_t word : key) h = (h ^ (h >> 29) ^ word) * 0x9E3779B97F4A7C15u;
  h ^= h >> 32;
  return static_cast<std::size_t>(h) & (Entries.size() - 1);
}

bool TStateSet::Insert(const TStateKey& key) {
  if (2 * (Count + 1) > Entries.size()) Grow();
  for (std::size_t i = Slot(key);; i = (i + 1) & (Entries.size() - 1)) {
    TEntry& entry = Entries[i];
    if (entry.Generation != Generation) {
      entry.Key = key;
      entry.Generation = Generation;
      ++Count;
      return true;
    }
    if (entry.Key == key) return false;
  }
}

void TStateSet::Clear() {
  Count = 0;
  if (++Generation == 0) {
    // After four billion generations the stamps would come round again.
    for (TEntry& entry : Entries) entry.Generation = 0;
    Generation = 1;
  }
}

void TStateSet::Grow() {
  std::vector<TEntry> old(Entries.size() * 2);
  old.swap(Entries);
  const std::uint32_t live = Generation;
  Count = 0;
  for (const TEntry& entry : old) {
    if (entry.Generation == live) Insert(entry.Key);
  }
}

}  // namespace velmoria::stats
