#include "solver/state_set.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>

#include <new>

#include "solver/linear_probe.h"

namespace velmoria::solver {

namespace {

constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;
// Slots ahead of a growing set's walk whose memory is fetched in advance.
constexpr std::size_t kGrowFetchAhead = 32;

bool SameKey(const TStateKey& a, const TStateKey& b) {
  return a[0] == b[0] && a[1] == b[1] && a[2] == b[2] && a[3] == b[3];
}

constexpr std::uint64_t kKeyBits = (std::uint64_t{1} << kStateStampShift) - 1;

}  // namespace

TStateKey TStateSet::Stamped(const TStateKey& key, std::uint32_t generation) {
  return {key[0], key[1], (key[2] & kKeyBits) | std::uint64_t{generation} << kStateStampShift,
          key[3]};
}

TStateSet::TEntry* TStateSet::MapSlots(std::size_t count) {
  // Only address space: a page takes memory when first written.
  void* pages = mmap(nullptr, count * kEntryBytes, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (pages == MAP_FAILED) throw std::bad_alloc();
  // A hard deal's set takes tens of mebibytes at once: in pages of 2 MiB, where the system
  // offers them, it faults a few hundred times instead of some ten thousand.
  if (count * kEntryBytes >= kHugePageBytes) madvise(pages, count * kEntryBytes, MADV_HUGEPAGE);
  return static_cast<TEntry*>(pages);
}

void TStateSet::UnmapSlots(TEntry* entries, std::size_t count) {
  if (entries != nullptr) munmap(entries, count * kEntryBytes);
}

void TStateSet::TakeSlots(TEntry* entries, std::size_t from, std::size_t to) {
  // Pages are faulted in writable before the set reads them. A page first read is the
  // system's shared page of zeros, and the write that follows replaces it, which makes every
  // processor running the program forget its mapping: with many threads that costs more than
  // the zeroing. A system that cannot populate the pages gets a slot of each page emptied
  // instead (slots past those held are not in use).
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(entries + from) / page * page;
  const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(entries + to);
  if (madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE) == 0) return;
  const std::size_t slotsPerPage = std::max<std::size_t>(1, page / kEntryBytes);
  for (std::size_t slot = from; slot < to; slot = (slot / slotsPerPage + 1) * slotsPerPage) {
    entries[slot].Key = {};
  }
}

void TStateSet::ForgetSlotsFrom(std::size_t slot) {
  // The pages wholly past `slot` go back to the system, and read as zeros (empty slots of
  // generation 0) when next touched.
  const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
  const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(Entries + slot);
  const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(Entries + HeldSlots);
  const std::uintptr_t first = (begin + page - 1) / page * page;
  if (end > first) madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
}

TStateSet::TStateSet(TMemoryBudget& budget, std::size_t firstEntries, std::size_t mostEntries,
                     std::size_t sharedFrom)
    : Budget(budget),
      ReservedSlots(std::max(firstEntries, mostEntries)),
      Entries(MapSlots(ReservedSlots)),
      SlotCount(firstEntries),
      HeldSlots(firstEntries),
      FirstEntries(firstEntries),
      MostEntries(mostEntries),
      SharedFrom(sharedFrom) {
  Budget.Charge(firstEntries * kEntryBytes);
  TakeSlots(Entries, 0, firstEntries);
}

TStateSet::~TStateSet() {
  if (OnShared) LeaveShared();
  UnmapSlots(Entries, ReservedSlots);
  Budget.Give(HeldSlots * kEntryBytes);
}

std::uint64_t TStateSet::Hash(const TStateKey& key) {
  // Keys of one search differ in a few bits anywhere in the four words: every bit must reach
  // the low bits that pick the slot. Each word is multiplied by its own odd constant (which
  // carries its low bits up), the four products are folded into one word, and a last mix
  // brings the high bits down; the four products do not wait for one another.
  std::uint64_t h = key[0] * 0x9E3779B97F4A7C15u ^ key[1] * 0xC2B2AE3D27D4EB4Fu ^
                    key[2] * 0x165667B19E3779F9u ^ key[3] * 0xD6E8FEB86659FD93u;
  h ^= h >> 32;
  h *= 0xBF58476D1CE4E5B9u;
  h ^= h >> 29;
  return h;
}

bool TStateSet::Insert(const TStateKey& key, std::uint64_t hash) {
  if (2 * (Count + 1) > SlotCount && !Refused && !Grow()) Refused = true;
  const std::size_t mask = SlotCount - 1;
  const std::size_t home = static_cast<std::size_t>(hash) & mask;
  const TStateKey stamped = Stamped(key, Generation);
  // A slot of another generation is free; one of this generation holds the key only stamped
  // alike.
  const std::ptrdiff_t found = ProbeSlots(home, mask, [&](std::size_t slot) {
    return Entries[slot].Generation() != Generation || SameKey(Entries[slot].Key, stamped);
  });
  if (found >= 0) {
    TEntry& entry = Entries[found];
    if (entry.Generation() == Generation) return false;
    entry.Key = stamped;
    ++Count;
    return true;
  }
  // Full around here: a set that may still grow does, else the state in the home slot is
  // forgotten.
  if (!Refused && Grow()) return Insert(key, hash);
  Refused = true;
  Entries[home].Key = stamped;
  return true;
}

std::uint32_t TStateSet::NextGeneration(TEntry* entries, std::size_t held, std::uint32_t last) {
  if (last < kLastGeneration) return last + 1;
  // After 65,535 generations the stamps would come round again. Slots past those held were
  // never written or were given back, and read as generation 0.
  for (std::size_t slot = 0; slot < held; ++slot) entries[slot].Key = Stamped(entries[slot].Key, 0);
  return 1;
}

void TStateSet::StartGeneration() {
  Count = 0;
  Refused = false;
  Generation = NextGeneration(Entries, HeldSlots, Generation);
}

void TStateSet::Clear() {
  StartGeneration();
}

void TStateSet::ShrinkTo(std::size_t slots) {
  // The slots past the new size keep their memory for the next hard deal: they hold only
  // states of old generations, so growing into them again costs no fresh pages.
  if (OnShared) LeaveShared();
  if (slots < FirstEntries) slots = FirstEntries;
  if (SlotCount > slots) SlotCount = slots;
  StartGeneration();
}

void TStateSet::LeaveShared() {
  // The pages go back with the last generation stamped in them, so that the next set to
  // take them starts a later one.
  Budget.Park({Entries, ReservedSlots * kEntryBytes, HeldSlots * kEntryBytes, Generation});
  Entries = OwnEntries;
  HeldSlots = OwnHeldSlots;
  Generation = OwnGeneration;
  OnShared = false;
  SlotCount = std::min(SlotCount, HeldSlots);
}

bool TStateSet::MoveToShared(std::size_t slots) {
  TMemoryBudget::TParkedPages pages;
  const bool parked = Budget.Unpark(ReservedSlots * kEntryBytes, pages);
  if (!parked) pages = {MapSlots(ReservedSlots), ReservedSlots * kEntryBytes, 0, 0};
  TEntry* const shared = static_cast<TEntry*>(pages.Pages);
  std::size_t held = pages.HeldBytes / kEntryBytes;
  if (slots > held) {
    if (!Budget.Take((slots - held) * kEntryBytes)) {
      if (parked) {
        Budget.Park(pages);
      } else {
        UnmapSlots(shared, ReservedSlots);
      }
      return false;
    }
    TakeSlots(shared, held, slots);
    held = slots;
  }
  // The pages hold states of other sets, all of generations up to the one they were parked
  // with: this set's states move in under a later one.
  const std::uint32_t generation = NextGeneration(shared, held, pages.Tag);
  const std::size_t mask = slots - 1;
  std::size_t moved = 0;
  for (std::size_t i = 0; i < SlotCount; ++i) {
    if (Entries[i].Generation() != Generation) continue;
    const TStateKey key = Stamped(Entries[i].Key, 0);
    const std::size_t home = static_cast<std::size_t>(Hash(key)) & mask;
    const std::ptrdiff_t free = ProbeSlots(
        home, mask, [&](std::size_t slot) { return shared[slot].Generation() != generation; });
    if (free >= 0) {
      shared[free].Key = Stamped(key, generation);
      ++moved;
    }
  }
  OwnEntries = Entries;
  OwnHeldSlots = HeldSlots;
  OwnGeneration = Generation;
  Entries = shared;
  HeldSlots = held;
  Generation = generation;
  SlotCount = slots;
  Count = moved;
  Refused = false;
  OnShared = true;
  return true;
}

void TStateSet::Release() {
  ShrinkTo(FirstEntries);
  ForgetSlotsFrom(FirstEntries);
  Budget.Give((HeldSlots - FirstEntries) * kEntryBytes);
  HeldSlots = FirstEntries;
}

bool TStateSet::Grow() {
  const std::size_t slots = SlotCount * 2;
  if (slots > MostEntries) return false;
  if (SharedFrom != 0 && !OnShared && slots > SharedFrom) return MoveToShared(slots);
  if (slots > HeldSlots) {
    if (!Budget.Take((slots - HeldSlots) * kEntryBytes)) return false;
    TakeSlots(Entries, HeldSlots, slots);
    HeldSlots = slots;
  }
  // The states move within the same slots, now twice as many, into a new generation: the new
  // half holds only older ones. Each state leaves its slot empty and takes the first free one
  // from its new home that no state still to move holds; one that finds none is forgotten. A
  // state left behind an emptied slot may be stored again, which only costs a search twice.
  const std::uint32_t old = Generation;
  const std::size_t oldSlots = SlotCount;
  StartGeneration();
  if (Generation < old) {
    // The stamps came round: every state was forgotten.
    SlotCount = slots;
    return true;
  }
  SlotCount = slots;
  const std::size_t mask = SlotCount - 1;
  for (std::size_t i = 0; i < oldSlots; ++i) {
    // A state moves to its slot or to the one as far past it as the old size (the home is the
    // hash's low bits), both walked in order: the far half's memory, cold since an earlier
    // deal, is fetched ahead of the walk.
    __builtin_prefetch(&Entries[(i + oldSlots + kGrowFetchAhead) & mask], 1);
    if (Entries[i].Generation() != old) continue;
    const TStateKey key = Stamped(Entries[i].Key, 0);
    Entries[i].Key = key;
    const std::size_t home = static_cast<std::size_t>(Hash(key)) & mask;
    const std::ptrdiff_t free = ProbeSlots(home, mask, [&](std::size_t slot) {
      return Entries[slot].Generation() != old && Entries[slot].Generation() != Generation;
    });
    if (free >= 0) {
      Entries[free].Key = Stamped(key, Generation);
      ++Count;
    }
  }
  return true;
}

}  // namespace velmoria::solver
