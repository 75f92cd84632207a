/*
 * Keeps one atomic count of the bytes left for tables and, under a mutex, a list of mappings
 * waiting for reuse. Parked pages stay charged until FreeParked unmaps them.
 */
#include "solver/memory_budget.h"

#include <sys/mman.h>

#include <algorithm>

namespace velmoria::solver {

bool TMemoryBudget::Take(std::size_t bytes) {
  const auto wanted = static_cast<std::int64_t>(bytes);
  std::int64_t left = Left.load();
  while (left >= wanted) {
    // A failed exchange reloads left, so the loop tests again against what other threads have
    // left.
    if (Left.compare_exchange_weak(left, left - wanted)) return true;
  }
  return false;
}

void TMemoryBudget::Park(const TParkedPages& pages) {
  const std::lock_guard<std::mutex> lock(ParkedLock);
  Parked.push_back(pages);
}

bool TMemoryBudget::Unpark(std::size_t bytes, TParkedPages& pages) {
  const std::lock_guard<std::mutex> lock(ParkedLock);
  auto best = Parked.end();
  for (auto it = Parked.begin(); it != Parked.end(); ++it) {
    if (it->Bytes == bytes && (best == Parked.end() || it->HeldBytes > best->HeldBytes)) best = it;
  }
  if (best == Parked.end()) return false;
  pages = *best;
  *best = Parked.back();
  Parked.pop_back();
  return true;
}

void TMemoryBudget::FreeParked() {
  std::vector<TParkedPages> parked;
  {
    // Swapping the list out under the lock lets munmap run without holding up other threads.
    const std::lock_guard<std::mutex> lock(ParkedLock);
    parked.swap(Parked);
  }
  for (const TParkedPages& pages : parked) {
    munmap(pages.Pages, pages.Bytes);
    Give(pages.HeldBytes);
  }
}

}  // namespace velmoria::solver
