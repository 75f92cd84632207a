#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace velmoria::solver {

// The memory the searches of a whole run may take, shared by all its threads. A search asks
// before a table grows and makes do with the table it has when the answer is no.
class TMemoryBudget {
 public:
  static constexpr std::size_t kDefaultBytes = std::size_t{1} << 30;

  explicit TMemoryBudget(std::size_t bytes = kDefaultBytes)
      : Total(static_cast<std::int64_t>(bytes)), Left(Total) {}
  ~TMemoryBudget() { FreeParked(); }
  TMemoryBudget(const TMemoryBudget&) = delete;
  TMemoryBudget& operator=(const TMemoryBudget&) = delete;

  // Takes `bytes` when that many are left; false, taking nothing, otherwise.
  bool Take(std::size_t bytes);
  // Takes `bytes` that cannot be done without (a thread's smallest tables), even beyond the
  // budget: what is left for the tables that grow falls by as much.
  void Charge(std::size_t bytes) { Left.fetch_sub(static_cast<std::int64_t>(bytes)); }
  void Give(std::size_t bytes) { Left.fetch_add(static_cast<std::int64_t>(bytes)); }
  std::int64_t BytesLeft() const { return Left.load(); }
  // Less than a quarter is left: tables larger than they need to be should be given back.
  bool Low() const { return BytesLeft() < Total / 4; }

  // A large table's pages (a mapping of `Bytes`, the first `HeldBytes` of them in memory and
  // charged to the budget) that no search uses now, with a word of the table's own. Only a
  // few searches of a run need a large table at once: parked between them, the pages go from
  // one thread's search to another's instead of being faulted in by each thread.
  struct TParkedPages {
    void* Pages = nullptr;
    std::size_t Bytes = 0;
    std::size_t HeldBytes = 0;
    std::uint32_t Tag = 0;
  };
  // The budget outlives every table that parks pages with it: it frees them when it ends.
  void Park(const TParkedPages& pages);
  // Takes the parked mapping of `bytes` that holds the most; false when none is parked.
  bool Unpark(std::size_t bytes, TParkedPages& pages);
  // Gives every parked mapping back to the system and its memory back to the budget.
  void FreeParked();

 private:
  const std::int64_t Total;
  std::atomic<std::int64_t> Left;
  std::mutex ParkedLock;
  std::vector<TParkedPages> Parked;
};

}  // namespace velmoria::solver
