#include "solver/winnable_ahead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "game/game.h"
#include "game/geometry.h"
#include "game/quiet_view.h"

namespace velmoria::solver {
namespace {

// A quick, fixed verdict that turns down about two deals in three and, in the random deal,
// depends on the columns the mode lays out: a worker that laid out the wrong mode or shuffled
// from the wrong start would give other deals.
bool TakesSomeDeals(const TGame& game) {
  const int firstFive = game.PileCards(kTopRow, 0).front().Suit;
  const int lastSix = game.PileCards(kBottomRow, kColumnCount - 1).front().Suit;
  return (game.GetDeck().Cards[kDeckSize - 1].Rank + firstFive + lastSix) % 3 == 0;
}

class TInPlace final : public TDealCheck {
 public:
  bool Accepts(const TGame& game) override { return TakesSomeDeals(game); }
};

// What a player does between deals, each followed by a new deal.
const std::vector<std::pair<const char*, std::function<void(TGame&)>>> kCommands = {
    {"new game", [](TGame& g) { g.NewGame(); }},
    {"new game", [](TGame& g) { g.NewGame(); }},
    {"random deal", [](TGame& g) { g.ChooseRandomDeal(); }},
    {"new game", [](TGame& g) { g.NewGame(); }},
    {"random deal again", [](TGame& g) { g.ChooseRandomDeal(); }},
    {"strict deal", [](TGame& g) { g.ChooseStrictDeal(); }},
    {"new game", [](TGame& g) { g.NewGame(); }},
};

struct TAheadCase {
  std::uint32_t GameSeed;
  // The seed the check searches ahead from; with another one than the game's, no deal is the
  // one the worker foresaw, and every one is searched in place.
  std::uint32_t CheckSeed;
  bool Foreseen;
};

TEST(WinnableAhead, DealsWhatASearchInPlaceDealsAndFindsItsVerdictsReady) {
  const std::vector<TAheadCase> cases = {
      {1, 1, true}, {42, 42, true}, {20261219, 20261219, true}, {5, 6, false}};
  for (const TAheadCase& c : cases) {
    const std::string name =
        "game seed " + std::to_string(c.GameSeed) + ", check seed " + std::to_string(c.CheckSeed);
    TQuietView view;
    TInPlace inPlace;
    TWinnableDealsAhead aheadCheck(c.CheckSeed, TakesSomeDeals);
    const auto expected = std::make_unique<TGame>(view, c.GameSeed, &inPlace);
    const auto game = std::make_unique<TGame>(view, c.GameSeed, &aheadCheck);
    ASSERT_EQ(game->TablePictures(), expected->TablePictures()) << name << ", first deal";
    for (std::size_t i = 0; i < kCommands.size(); ++i) {
      const auto& [what, command] = kCommands[i];
      // Every other command comes once the worker has searched ahead, the rest while it may be
      // searching still: both must deal the same.
      if (i % 2 == 0) aheadCheck.WaitUntilAhead();
      command(*expected);
      command(*game);
      ASSERT_EQ(game->TablePictures(), expected->TablePictures()) << name << ", " << what;
      ASSERT_EQ(game->GetDeck().Cards, expected->GetDeck().Cards) << name << ", " << what;
      ASSERT_EQ(game->GetStrictDeal(), expected->GetStrictDeal()) << name << ", " << what;
    }
    if (c.Foreseen) {
      EXPECT_EQ(aheadCheck.VerdictsSearchedHere(), 0) << name;
      EXPECT_GT(aheadCheck.ReadyVerdicts(), static_cast<int>(kCommands.size())) << name;
    } else {
      EXPECT_EQ(aheadCheck.ReadyVerdicts(), 0) << name;
      EXPECT_GT(aheadCheck.VerdictsSearchedHere(), static_cast<int>(kCommands.size())) << name;
    }
  }
}

// The worker's searches run out of memory after its first `WorkerSearchesBeforeFailing`; the
// game's own thread has memory enough.
std::thread::id GameThread;
std::atomic<int> WorkerSearchesBeforeFailing{0};

bool TakesUntilTheWorkerRunsOut(const TGame& game) {
  if (std::this_thread::get_id() != GameThread && WorkerSearchesBeforeFailing.fetch_sub(1) <= 0)
    throw std::bad_alloc();
  return TakesSomeDeals(game);
}

TEST(WinnableAhead, AWorkerOutOfMemoryLeavesTheSearchesToTheGamesThread) {
  GameThread = std::this_thread::get_id();
  for (const int searches : {0, 1, 3, 12}) {
    WorkerSearchesBeforeFailing = searches;
    TQuietView view;
    TInPlace inPlace;
    TWinnableDealsAhead ahead(7, TakesUntilTheWorkerRunsOut);
    const auto expected = std::make_unique<TGame>(view, 7, &inPlace);
    const auto game = std::make_unique<TGame>(view, 7, &ahead);
    const std::string name = "worker out of memory after " + std::to_string(searches);
    ASSERT_EQ(game->GetDeck().Cards, expected->GetDeck().Cards) << name << ", first deal";
    for (const auto& [what, command] : kCommands) {
      command(*expected);
      command(*game);
      ASSERT_EQ(game->GetDeck().Cards, expected->GetDeck().Cards) << name << ", " << what;
    }
    EXPECT_GT(ahead.VerdictsSearchedHere(), 0) << name;
  }
}

// The searches the worker has begun, counted for the test below.
std::atomic<int> gSearchesBegun{0};

bool TakesCounted(const TGame& game) {
  gSearchesBegun.fetch_add(1);
  gSearchesBegun.notify_all();
  return TakesSomeDeals(game);
}

// The window closes at any moment: as the worker starts, once it has begun a search, or long
// after it has searched all it can for a game.
TEST(WinnableAhead, StopsItsWorkerWhenDestroyed) {
  enum class TWhen { AtOnce, SearchBegun, WorkerAhead };
  for (const TWhen when : {TWhen::AtOnce, TWhen::SearchBegun, TWhen::WorkerAhead}) {
    gSearchesBegun.store(0);
    TQuietView view;
    auto ahead = std::make_unique<TWinnableDealsAhead>(3, TakesCounted);
    std::unique_ptr<TGame> game;
    if (when == TWhen::SearchBegun) gSearchesBegun.wait(0);
    if (when == TWhen::WorkerAhead) {
      game = std::make_unique<TGame>(view, 3, ahead.get());
      ahead->WaitUntilAhead();
    }
    game.reset();
    ahead.reset();
  }
}

}  // namespace
}  // namespace velmoria::solver
