#include "solver/state_set.h"

#include <sys/mman.h>

#include <new>

namespace velmoria::solver {

namespace {

constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;
// Slots looked at before a full set gives up an old state.
constexpr std::size_t kLongestProbe = 8;

bool SameKey(const TStateKey& a, const TStateKey& b) {
  return a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3];
}

}  // namespace

TStateSet::TEntry* TStateSet::MapSlots(std::size_t count) {
  void* pages = mmap(nullptr, count * kEntryBytes, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED) throw std::bad_alloc();
  // A hard deal's set takes tens of mebibytes at once: in pages of 2 MiB, where the system
  // offers them, it faults a few hundred times instead of some ten thousand.
  if (count * kEntryBytes >= kHugePageBytes) madvise(pages, count * kEntryBytes, MADV_HUGEPAGE);
  return static_cast<TEntry*>(pages);
}

void TStateSet::UnmapSlots(TEntry* entries, std::size_t count) {
  if (entries != nullptr) munmap(entries, count * kEntryBytes);
}

TStateSet::TStateSet(TMemoryBudget& budget, std::size_t firstEntries, std::size_t mostEntries)
    : Budget(budget),
      Entries(MapSlots(firstEntries)),
      SlotCount(firstEntries),
      FirstEntries(firstEntries),
      MostEntries(mostEntries) {
  Budget.Charge(firstEntries * kEntryBytes);
}

TStateSet::~TStateSet() {
  UnmapSlots(Entries, SlotCount);
  Budget.Give(SlotCount * kEntryBytes);
}

std::size_t TStateSet::Slot(const TStateKey& key) const {
  // Keys of one search differ in a few bits anywhere in the four words: every bit must reach
  // the low bits that pick the slot.
  auto mix = [](std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9u;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBu;
    return x ^ (x >> 31);
  };
  const std::uint64_t h = mix(key[0] ^ mix(key[1] ^ mix(key[2] ^ mix(key[3]))));
  return static_cast<std::size_t>(h) & (SlotCount - 1);
}

bool TStateSet::Insert(const TStateKey& key) {
  if (2 * (Count + 1) > SlotCount && !Refused && !Grow()) Refused = true;
  const std::size_t mask = SlotCount - 1;
  const std::size_t home = Slot(key);
  for (std::size_t probe = 0; probe < kLongestProbe; ++probe) {
    TEntry& entry = Entries[(home + probe) & mask];
    if (entry.Generation != Generation) {
      entry.Key = key;
      entry.Generation = Generation;
      ++Count;
      return true;
    }
    if (SameKey(entry.Key, key)) return false;
  }
  // Full around here: a set that may still grow does, else the state in the home slot is
  // forgotten.
  if (!Refused && Grow()) return Insert(key);
  Refused = true;
  Entries[home].Key = key;
  return true;
}

void TStateSet::StartGeneration() {
  Count = 0;
  Refused = false;
  if (++Generation == 0) {
    // After four billion generations the stamps would come round again.
    for (std::size_t slot = 0; slot < SlotCount; ++slot) Entries[slot].Generation = 0;
    Generation = 1;
  }
}

void TStateSet::Clear() {
  StartGeneration();
}

void TStateSet::ShrinkTo(std::size_t slots) {
  if (slots < FirstEntries) slots = FirstEntries;
  if (SlotCount > slots) {
    UnmapSlots(Entries, SlotCount);
    Budget.Give((SlotCount - slots) * kEntryBytes);
    Entries = MapSlots(slots);
    SlotCount = slots;
    Generation = 0;
  }
  StartGeneration();
}

bool TStateSet::Grow() {
  const std::size_t slots = SlotCount * 2;
  if (slots > MostEntries || !Budget.Take((slots - SlotCount) * kEntryBytes)) return false;
  TEntry* old = Entries;
  const std::size_t oldSlots = SlotCount;
  Entries = MapSlots(slots);
  SlotCount = slots;
  const std::uint32_t generation = Generation;
  Generation = 1;
  Count = 0;
  const std::size_t mask = SlotCount - 1;
  for (std::size_t i = 0; i < oldSlots; ++i) {
    if (old[i].Generation != generation) continue;
    const std::size_t home = Slot(old[i].Key);
    for (std::size_t probe = 0; probe < kLongestProbe; ++probe) {
      TEntry& slot = Entries[(home + probe) & mask];
      if (slot.Generation != Generation) {
        slot = {old[i].Key, Generation};
        ++Count;
        break;
      }
    }
  }
  UnmapSlots(old, oldSlots);
  return true;
}

}  // namespace velmoria::solver
