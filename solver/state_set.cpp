#include "solver/state_set.h"

namespace velmoria::solver {

namespace {

constexpr std::size_t kFirstCapacity = std::size_t{1} << 12;
// Slots looked at before a full set gives up an old state.
constexpr std::size_t kLongestProbe = 8;

}  // namespace

TStateSet::TStateSet(std::size_t mostEntries)
    : Entries(kFirstCapacity),
      MostEntries(mostEntries < kFirstCapacity ? kFirstCapacity : mostEntries) {}

std::size_t TStateSet::Slot(const TStateKey& key) const {
  std::uint64_t h = 0;
  for (std::uint64_t word : key) h = (h ^ (h >> 29) ^ word) * 0x9E3779B97F4A7C15u;
  h ^= h >> 32;
  return static_cast<std::size_t>(h) & (Entries.size() - 1);
}

bool TStateSet::Insert(const TStateKey& key) {
  if (2 * (Count + 1) > Entries.size() && Entries.size() < MostEntries) Grow();
  const std::size_t mask = Entries.size() - 1;
  const std::size_t home = Slot(key);
  for (std::size_t probe = 0; probe < Entries.size(); ++probe) {
    TEntry& entry = Entries[(home + probe) & mask];
    if (entry.Generation != Generation) {
      entry = {key, Generation};
      ++Count;
      return true;
    }
    if (entry.Key == key) return false;
    if (probe + 1 == kLongestProbe && Entries.size() >= MostEntries) break;
  }
  // Full: the state in the home slot is forgotten.
  Entries[home] = {key, Generation};
  return true;
}

void TStateSet::Clear() {
  Count = 0;
  if (++Generation == 0) {
    // After four billion generations the stamps would come round again.
    for (TEntry& entry : Entries) entry.Generation = 0;
    Generation = 1;
  }
}

void TStateSet::Release() {
  if (Entries.size() > kFirstCapacity) std::vector<TEntry>(kFirstCapacity).swap(Entries);
  Clear();
  for (TEntry& entry : Entries) entry.Generation = 0;
}

void TStateSet::Grow() {
  std::vector<TEntry> old(Entries.size() * 2);
  old.swap(Entries);
  Count = 0;
  for (const TEntry& entry : old) {
    if (entry.Generation == Generation) Insert(entry.Key);
  }
}

}  // namespace velmoria::solver
