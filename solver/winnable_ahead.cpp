#include "solver/winnable_ahead.h"

#include <exception>
#include <limits>
#include <memory>
#include <system_error>

#include "game/game.h"
#include "game/quiet_view.h"
#include "solver/winnable_deals.h"

namespace velmoria::solver {

namespace {

constexpr std::size_t kOffLine = std::numeric_limits<std::size_t>::max();

int LineOf(bool strict) {
  return strict ? 0 : 1;
}

// A game of the worker's own, only ever dealt, that lays out the same deals as the player's
// game: the same seed, and as many shuffles. It never goes back, so a deal behind it is laid
// out by a new one.
class TShadow {
 public:
  TShadow(std::uint32_t seed, bool strict) : Seed(seed), Strict(strict) { Rebuild(); }
  // Its game reports to its view.
  TShadow(const TShadow&) = delete;
  TShadow& operator=(const TShadow&) = delete;

  // Lays out the deal of shuffle `shuffle` and shows it.
  const TGame& DealOf(std::uint64_t shuffle) {
    if (shuffle < Shuffle) Rebuild();
    while (Shuffle < shuffle) {
      Game->NewDeal();
      ++Shuffle;
    }
    return *Game;
  }

 private:
  void Rebuild() {
    Game = std::make_unique<TGame>(View, Seed);
    Shuffle = 1;
    // Choosing the random deal deals anew: shuffle 2, which no game can show in that mode
    // before, since every game starts strict.
    if (!Strict) {
      Game->ChooseRandomDeal();
      Shuffle = 2;
    }
  }

  TQuietView View;
  const std::uint32_t Seed;
  const bool Strict;
  std::unique_ptr<TGame> Game;
  std::uint64_t Shuffle = 0;
};

}  // namespace

TWinnableDealsAhead::TWinnableDealsAhead(std::uint32_t seed, TTakes takes)
    : Seed(seed), Takes(takes != nullptr ? takes : IsWinnableDeal) {
  Restart(0, true);
  // The first deal is strict.
  Lines[LineOf(false)].Finished = true;
  try {
    Worker = std::thread([this] { Work(); });
  } catch (const std::system_error&) {
    // No thread to be had (a memory limit): every deal is searched here.
    WorkerGone = true;
  }
}

TWinnableDealsAhead::~TWinnableDealsAhead() {
  {
    const std::lock_guard lock(Mutex);
    Stopping = true;
  }
  Changed.notify_all();
  if (Worker.joinable()) Worker.join();
}

void TWinnableDealsAhead::Restart(std::uint64_t taken, bool strictFirst) {
  ++Generation;
  TakenShuffle = taken;
  StrictFirst = strictFirst;
  for (TLine& line : Lines) line = TLine{};
  Asked = {};
}

int TWinnableDealsAhead::LineToExtend() const {
  if (Wanted >= 0 && !Lines[Wanted].Finished) return Wanted;
  const int first = LineOf(StrictFirst);
  if (!Lines[first].Finished) return first;
  if (!Lines[1 - first].Finished) return 1 - first;
  return -1;
}

void TWinnableDealsAhead::Work() {
  try {
    Search();
  } catch (const std::exception&) {
    // Out of memory here, most likely, where the game's own thread may still have some: the
    // deals are searched there from now on.
    const std::lock_guard lock(Mutex);
    WorkerGone = true;
    Changed.notify_all();
  }
}

void TWinnableDealsAhead::Search() {
  std::array<TShadow, 2> shadows = {TShadow(Seed, true), TShadow(Seed, false)};
  std::unique_lock lock(Mutex);
  for (;;) {
    Changed.wait(lock, [this] { return Stopping || LineToExtend() >= 0; });
    if (Stopping) return;
    const int index = LineToExtend();
    const std::uint64_t generation = Generation;
    const std::uint64_t shuffle = TakenShuffle + 1 + Lines[index].Verdicts.size();
    lock.unlock();
    const TGame& game = shadows[index].DealOf(shuffle);
    const TVerdict verdict{game.GetDeck().Cards, Takes(game)};
    lock.lock();
    if (generation != Generation) continue;
    TLine& line = Lines[index];
    line.Verdicts.push_back(verdict);
    line.Finished = verdict.Taken;
    Changed.notify_all();
  }
}

const TWinnableDealsAhead::TVerdict* TWinnableDealsAhead::FindVerdict(
    std::unique_lock<std::mutex>& lock, const TGame& game) {
  const int index = LineOf(game.GetStrictDeal());
  TLine& line = Lines[index];
  const std::size_t asked = Asked[index];
  Wanted = index;
  Changed.notify_all();
  Changed.wait(lock, [&] { return line.Verdicts.size() > asked || line.Finished || WorkerGone; });
  Wanted = -1;
  if (asked < line.Verdicts.size() && line.Verdicts[asked].Cards == game.GetDeck().Cards)
    return &line.Verdicts[asked];
  // Not the deal the line foresaw: the rest of this new deal is searched here.
  line.Finished = true;
  Asked[index] = kOffLine;
  return nullptr;
}

bool TWinnableDealsAhead::Accepts(const TGame& game) {
  std::unique_lock lock(Mutex);
  const int index = LineOf(game.GetStrictDeal());
  // Every deal laid out is one shuffle and is asked about once.
  const std::uint64_t shuffle = TakenShuffle + 1 + Asked[index];
  const TVerdict* ready = Asked[index] == kOffLine ? nullptr : FindVerdict(lock, game);
  bool taken = false;
  if (ready != nullptr) {
    taken = ready->Taken;
    ++Ready;
    ++Asked[index];
  } else {
    lock.unlock();
    taken = Takes(game);
    lock.lock();
    ++SearchedHere;
  }
  // A game that left the lines is not followed further: the verdicts are all searched here.
  if (taken && Asked[index] != kOffLine) Restart(shuffle, game.GetStrictDeal());
  Changed.notify_all();
  return taken;
}

int TWinnableDealsAhead::ReadyVerdicts() const {
  const std::lock_guard lock(Mutex);
  return Ready;
}

void TWinnableDealsAhead::WaitUntilAhead() {
  std::unique_lock lock(Mutex);
  Changed.wait(lock, [this] { return LineToExtend() < 0 || WorkerGone; });
}

int TWinnableDealsAhead::VerdictsSearchedHere() const {
  const std::lock_guard lock(Mutex);
  return SearchedHere;
}

}  // namespace velmoria::solver
