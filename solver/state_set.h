#pragma once

#include <array>
#include <cstdint>

#include "solver/memory_budget.h"

namespace velmoria::solver {

// A search state packed into four words. The top 16 bits of the third word stay zero: a set
// keeps its own stamp there.
using TStateKey = std::array<std::uint64_t, 4>;
inline constexpr int kStateStampShift = 48;

// The states a search has already been through and lost. Emptying it only starts a new
// generation, so a set used for thousands of small searches is not wiped each time. It grows
// while the memory budget allows and then forgets old states to take new ones: a search that
// meets a state again after it was forgotten only searches it twice, never answers wrongly.
class TStateSet {
 public:
  // Starts with `firstEntries` slots (a power of two), charged to the budget whatever is left,
  // and grows up to `mostEntries`. With `sharedFrom`, a set that grows past that many slots
  // moves into pages parked with the budget (TMemoryBudget::Park) and parks them again when
  // it shrinks: sets of several threads then take turns with the same pages.
  TStateSet(TMemoryBudget& budget, std::size_t firstEntries, std::size_t mostEntries,
            std::size_t sharedFrom = 0);
  ~TStateSet();
  TStateSet(const TStateSet&) = delete;
  TStateSet& operator=(const TStateSet&) = delete;

  // True when the key was not in the set yet (or was forgotten); it is in the set afterwards.
  bool Insert(const TStateKey& key) { return Insert(key, Hash(key)); }
  // The same with the key's Hash, worked out once for Prefetch and Insert.
  bool Insert(const TStateKey& key, std::uint64_t hash);
  // Mixes every bit of the key into the low bits, which pick its slot at any size.
  static std::uint64_t Hash(const TStateKey& key);
  // Starts fetching the memory that Insert will look at first for a key of this Hash: a
  // state's slot is seldom in the processor's caches, and the search has other work to do
  // before it inserts.
  void Prefetch(std::uint64_t hash) const {
    __builtin_prefetch(&Entries[hash & (SlotCount - 1)], 1);
  }
  void Clear();
  // Clear, and give back to the system and the budget what the set took beyond its first
  // slots.
  void Release();
  // Clear, and use at most `slots` (a power of two) until the set grows again. The memory
  // stays with the set, and charged to the budget, until Release.
  void ShrinkTo(std::size_t slots);

  std::size_t Slots() const { return SlotCount; }
  // The slots whose memory the set holds.
  std::size_t HeldSlotCount() const { return HeldSlots; }
  static constexpr std::size_t kEntryBytes = 32;
  // Generations are counted in 16 bits.
  static constexpr std::uint32_t kLastGeneration = 0xFFFF;

 private:
  // A key with the generation that stored it in the bits the key leaves free: two entries to
  // a cache line, none across two.
  struct TEntry {
    TStateKey Key;
    std::uint32_t Generation() const {
      return static_cast<std::uint32_t>(Key[2] >> kStateStampShift);
    }
  };
  static_assert(sizeof(TEntry) == kEntryBytes);
  static TStateKey Stamped(const TStateKey& key, std::uint32_t generation);
  // The generation after `last` for the slots [0, held): past the last stamp there is, every
  // slot is stamped 0 again and the count starts over at 1.
  static std::uint32_t NextGeneration(TEntry* entries, std::size_t held, std::uint32_t last);

  bool Grow();
  // Grow into parked pages (or new ones), and back into the set's own.
  bool MoveToShared(std::size_t slots);
  void LeaveShared();
  void StartGeneration();
  void ForgetSlotsFrom(std::size_t slot);
  // The slots live in address space of their own, room for the most slots reserved at once:
  // the set grows and shrinks within it, and memory given back goes back to the system at
  // once rather than into the allocator's free lists. Fresh pages hold zeros: empty slots of
  // generation 0.
  static TEntry* MapSlots(std::size_t count);
  // Makes the memory of slots [from, to) the set's own, ready to be written.
  static void TakeSlots(TEntry* entries, std::size_t from, std::size_t to);
  static void UnmapSlots(TEntry* entries, std::size_t count);

  TMemoryBudget& Budget;
  std::size_t ReservedSlots;
  TEntry* Entries = nullptr;
  // Slots in use, and slots whose memory the set holds (charged to the budget).
  std::size_t SlotCount = 0;
  std::size_t HeldSlots = 0;
  std::size_t FirstEntries;
  std::size_t MostEntries;
  std::size_t Count = 0;
  // Whether the budget refused to let the set grow in this generation.
  bool Refused = false;
  std::uint32_t Generation = 1;
  // Whether the slots are parked pages, and the set's own slots meanwhile.
  std::size_t SharedFrom = 0;
  bool OnShared = false;
  TEntry* OwnEntries = nullptr;
  std::size_t OwnHeldSlots = 0;
  std::uint32_t OwnGeneration = 0;

  friend class TStateSetProbe;
};

}  // namespace velmoria::solver
