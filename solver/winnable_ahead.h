#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "cards/deck.h"
#include "game/deal_check.h"

namespace velmoria::solver {

// Takes the same deals as TWinnableDeals, in the same order, but searches them ahead: while a
// game is played, a worker thread lays out the deals that would follow it, in both deal modes,
// and searches each until one is taken. The next new deal, whatever the mode, then finds its
// verdicts ready. A deal the worker has not reached yet is waited for while the worker is on
// its way to it, and searched here otherwise, so the verdicts are the ones a search in place
// would give. The worker stops when the check is destroyed. Without a worker (no thread to be
// had, or an exception in its search, out of memory most likely) every deal not ready yet is
// searched here.
//
// It serves one game, from that game's first deal: the deals follow from the seed and from how
// many shuffles came before, whatever the mode, and the check counts them as it is asked.
class TWinnableDealsAhead final : public TDealCheck {
 public:
  // Whether a deal just laid out is taken; called on the worker thread.
  using TTakes = bool (*)(const TGame& game);

  // Starts searching at once the first deals of a game seeded with `seed`. `takes` is
  // IsWinnableDeal but for tests.
  explicit TWinnableDealsAhead(std::uint32_t seed, TTakes takes = nullptr);
  ~TWinnableDealsAhead();
  TWinnableDealsAhead(const TWinnableDealsAhead&) = delete;
  TWinnableDealsAhead& operator=(const TWinnableDealsAhead&) = delete;

  bool Accepts(const TGame& game) override;

  // How many verdicts were found ready or waited for, and how many were searched in place.
  int ReadyVerdicts() const;
  int VerdictsSearchedHere() const;
  // Waits until the worker has searched as far ahead as it goes, each line to its next deal
  // taken, or is gone: the next new deal then finds its verdicts ready, not waited for.
  void WaitUntilAhead();

 private:
  // One deal as laid out, and whether it was taken.
  struct TVerdict {
    std::array<TCard, kDeckSize> Cards{};
    bool Taken = false;
  };
  // The deals that follow the last one taken, in one deal mode, up to the one taken next.
  struct TLine {
    std::vector<TVerdict> Verdicts;
    bool Finished = false;
  };

  // The worker's body: Search, and the fall-back to searching here when it throws.
  void Work();
  void Search();
  // Begins both lines anew after the deal of shuffle `taken`, the mode in force first.
  void Restart(std::uint64_t taken, bool strictFirst);
  // The line the worker extends next, or -1 when both are finished.
  int LineToExtend() const;
  // The verdict of the deal `game` shows, if it is the next one of its mode's line: ready, or
  // waited for while the worker is still on that line. Called with the lock held.
  const TVerdict* FindVerdict(std::unique_lock<std::mutex>& lock, const TGame& game);

  const std::uint32_t Seed;
  const TTakes Takes;
  mutable std::mutex Mutex;
  std::condition_variable Changed;
  // The shuffle of the last deal taken: the lines start with the one after it. The first
  // deal is shuffle 1.
  std::uint64_t TakenShuffle = 0;
  // Bumped by every restart, so the worker drops a verdict of a line begun before it.
  std::uint64_t Generation = 0;
  bool StrictFirst = true;
  bool Stopping = false;
  // The worker could not start, or ran out of memory: it searches no more.
  bool WorkerGone = false;
  // The line a new deal waits on, -1 for none.
  int Wanted = -1;
  // Index 0 the strict deal, 1 the random deal.
  std::array<TLine, 2> Lines;
  // The deals of the current new deal asked about so far, in each mode.
  std::array<std::size_t, 2> Asked{};
  int Ready = 0;
  int SearchedHere = 0;
  std::thread Worker;
};

}  // namespace velmoria::solver
