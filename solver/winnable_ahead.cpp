#include "solver/winnable_ahead.h"

#include <limits>
#include <memory>

#include "game/game.h"
#include "greedy/quiet_view.h"
#include "solver/winnable_deals.h"

namespace velmoria {

namespace {

constexpr std::size_t kOffLine = std::numeric_limits<std::size_t>::max();

int LineOf(bool strict) {
  return strict ? 0 : 1;
}

}  // namespace

TWinnableDealsAhead::TWinnableDealsAhead(std::uint32_t seed, TTakes takes)
    : Takes(takes != nullptr ? takes : IsWinnableDeal) {
  // As a game starts: the source seeded, the deck in its fixed order, the strict deal.
  TShuffleStart start;
  start.Random.SeedRandom(seed);
  start.Cards = TDeck().Cards;
  Restart(start, true);
  Worker = std::thread([this] { Work(); });
}

TWinnableDealsAhead::~TWinnableDealsAhead() {
  {
    const std::lock_guard lock(Mutex);
    Stopping = true;
  }
  Changed.notify_all();
  Worker.join();
}

void TWinnableDealsAhead::Restart(const TShuffleStart& start, bool strictFirst) {
  ++Generation;
  StrictFirst = strictFirst;
  for (TLine& line : Lines) line = TLine{{}, start, false};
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
  greedy::TQuietView view;
  // The worker's own game, only ever dealt: its deals are the ones the player's game will lay
  // out from the same shuffle start.
  const auto game = std::make_unique<TGame>(view, 0);
  std::unique_lock lock(Mutex);
  for (;;) {
    Changed.wait(lock, [this] { return Stopping || LineToExtend() >= 0; });
    if (Stopping) return;
    const int index = LineToExtend();
    const std::uint64_t generation = Generation;
    game->Random = Lines[index].Next.Random;
    game->Deck.Cards = Lines[index].Next.Cards;
    game->StrictDeal = index == LineOf(true);
    lock.unlock();
    game->NewDeal();
    TVerdict verdict{game->Deck.Cards, Takes(*game)};
    lock.lock();
    if (generation != Generation) continue;
    TLine& line = Lines[index];
    line.Verdicts.push_back(verdict);
    line.Next = {game->Random, game->Deck.Cards};
    line.Finished = verdict.Taken;
    Changed.notify_all();
  }
}

const TWinnableDealsAhead::TVerdict* TWinnableDealsAhead::FindVerdict(
    std::unique_lock<std::mutex>& lock, const TGame& game) {
  const int index = LineOf(game.StrictDeal);
  const TLine& line = Lines[index];
  const std::size_t asked = Asked[index];
  Wanted = index;
  Changed.notify_all();
  Changed.wait(lock, [&] { return line.Verdicts.size() > asked || line.Finished; });
  Wanted = -1;
  if (asked < line.Verdicts.size() && line.Verdicts[asked].Cards == game.Deck.Cards)
    return &line.Verdicts[asked];
  // The game left the line: the rest of this new deal is searched here.
  Lines[index].Finished = true;
  Asked[index] = kOffLine;
  return nullptr;
}

bool TWinnableDealsAhead::Accepts(const TGame& game) {
  std::unique_lock lock(Mutex);
  const TVerdict* ready = FindVerdict(lock, game);
  bool taken = false;
  if (ready != nullptr) {
    taken = ready->Taken;
    ++Ready;
    ++Asked[LineOf(game.StrictDeal)];
  } else {
    // Not a deal of the lines searched ahead: searched here, as without the worker.
    lock.unlock();
    taken = Takes(game);
    lock.lock();
    ++SearchedHere;
  }
  if (taken) Restart({game.Random, game.Deck.Cards}, game.StrictDeal);
  Changed.notify_all();
  return taken;
}

int TWinnableDealsAhead::ReadyVerdicts() const {
  const std::lock_guard lock(Mutex);
  return Ready;
}

int TWinnableDealsAhead::VerdictsSearchedHere() const {
  const std::lock_guard lock(Mutex);
  return SearchedHere;
}

}  // namespace velmoria
