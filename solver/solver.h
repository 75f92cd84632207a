#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "solver/deal.h"
#include "solver/memory_budget.h"
#include "solver/pair_games.h"
#include "solver/pair_passes.h"
#include "solver/reach_box.h"
#include "solver/state_set.h"
#include "solver/table_model.h"

namespace velmoria::solver {

// One step of a line of play: a click on the deck, or the waste's top card laid on one of the
// two piles of its pair (side 0 the left column, 1 the right).
struct TMove {
  enum class TKind : std::uint8_t { Deal, Lay };
  TKind Kind = TKind::Deal;
  std::int8_t Pair = 0;
  std::int8_t Side = 0;
};

// Decides whether a deal can be won by a player who knows the order of the deck, by searching
// every choice between laying the waste's top card and dealing over it. Only the moves the
// proofs in solver.cpp show to be never worse are taken without trying the other choice; with
// `prune` off every choice is tried, which is slower and serves to check the proofs.
class TSolver {
 public:
  // The solver's tables grow within `budget`, which other solvers may share.
  explicit TSolver(TMemoryBudget& budget, bool prune = true);
  // With a budget of its own, of the default size.
  explicit TSolver(bool prune = true);
  ~TSolver();
  TSolver(const TSolver&) = delete;
  TSolver& operator=(const TSolver&) = delete;

  // With `line`, a winning line from the first click on is written there when there is one.
  bool Solve(const TDeal& deal, std::vector<TMove>* line = nullptr);
  // Makes every later Solve give up at `deadline`: it then returns false, and OutOfTime
  // says that the answer is not known.
  void SetDeadline(std::chrono::steady_clock::time_point deadline);
  bool OutOfTime() const { return TimedOut; }
  // Makes every later Solve give up, as at a deadline, once `stop` is set (by another thread
  // or a signal handler), within a thousand states or so.
  void SetStop(const std::atomic<bool>* stop) { StopFlag = stop; }
  // First-pass states a deal's search goes through before every three pairs alone are asked
  // whether they can be cleared over both passes (cut C0 for three pairs).
  static constexpr std::int64_t kTriosAfterStates = 8192;
  // States looked at by the last Solve.
  std::int64_t Nodes() const { return NodeCount; }
  // Of those, the states of the first pass, and the turn-overs whose last pass was searched.
  std::int64_t FirstPassNodes() const { return FirstNodeCount; }
  std::int64_t LastPassesSearched() const { return LastPassCount; }

 private:
  // Either a budget of its own (`own`) or one shared with others.
  TSolver(std::unique_ptr<TMemoryBudget> own, TMemoryBudget* shared, bool prune);

  // A card that fitted and was dealt over: Kept, not to be laid in this pass; Reserved, not
  // to be laid before its twin.
  enum class TMark : std::uint8_t { None, Kept, Reserved };
  static std::uint64_t MarkCode(TMark mark);

  bool Search(const TDeal& deal, bool relaxed);
  bool Stopped();
  bool TriosCanClear(const TDeal& deal);
  bool FirstPass();
  bool FirstPassChoice();
  bool EndOfFirstPass();
  bool RelaxedEndOfFirstPass();
  bool TurnOverThenLastPass();
  bool LastPass();
  bool LastPassLaidAsItComes();
  bool EndOfLastPass();
  bool LayThen(int side, bool (TSolver::*next)());
  bool DealThen(bool (TSolver::*next)());
  // The forced lays once the deck is empty; false when one of them is a card kept back.
  bool ForcedLays();
  void UndoForcedLays(std::size_t movesBefore);
  // Whether the top card, which fits `side`, has its twin on a pile or its pair's piles level.
  bool TwinLaidOrLevel(int side) const;
  bool LayIsSafe(int side) const;
  // The lay of the card at `position`, just laid on `side`, as a step of the line.
  TMove LayMove(int side, int position) const;
  bool MayLayTop() const;
  bool DeadEnd();
  bool SecondPassCanClear();
  TBox ReachBox(int pair) const;
  bool PairCanReach(int pair, const TBox& box);
  bool PairsCanReach(int pair, const TBox& box, int other, const TBox& otherBox);
  bool TogetherCanReach(int pair, const TBox& box, int other, const TBox& otherBox);
  bool MovedPairCanReach(int pair);
  bool MayDealOver(int side) const;
  bool StaysForThePass(int position) const;
  bool OnWatch() const;
  bool FloorAt(int position);
  bool MarkThen(int position, TMark mark, bool (TSolver::*next)());
  bool KeptCanPay();
  bool AllAfterCanBeLaid(int top);
  bool KeptPaid() const;
  bool FreshRemainder();
  void SetCode(int position, std::uint64_t code);
  TStateKey Key() const;
  TStateKey FirstPassKey() const;

  bool Prune;
  // The relaxed game: the player may stop the forced lays before the turn-over.
  bool Relaxed = false;
  // The line found stopped them early.
  bool StoppedEarly = false;
  std::optional<TTable> Table;
  std::unique_ptr<TMemoryBudget> OwnBudget;
  TMemoryBudget& Budget;
  // The states searched and lost, of the first pass and of the last; they grow to at most 64,
  // 1 and 1 MiB (kMostSlots and kMostLastSlots in solver.cpp), within the budget.
  TStateSet FirstSeen;
  TStateSet LastSeen;
  // The remainders whose second pass has been searched and lost.
  TStateSet LostRemainders;
  std::vector<TMove> Moves;
  // The forced lays in progress, and those of LastPassLaidAsItComes: side and deck position
  // of each.
  std::vector<std::pair<int, int>> Forced;
  std::int64_t NodeCount = 0;
  std::chrono::steady_clock::time_point Deadline;
  bool HasDeadline = false;
  const std::atomic<bool>* StopFlag = nullptr;
  bool TimedOut = false;
  // The deal being solved, and whether a cut asked during its search proved it lost.
  const TDeal* Deal = nullptr;
  bool ProvedLost = false;
  std::int64_t FirstNodeCount = 0;
  std::int64_t LastPassCount = 0;
  // States of the last pass being searched.
  std::int64_t LastPassNodes = 0;
  TPairGames Games;
  TPairPasses PairPasses;
  // PairsCanReach's answers for the deal being solved, by the two pairs and their boxes.
  struct TBoxAnswer {
    std::uint32_t Key = 0;
    std::uint32_t Stamp = 0;
  };
  static constexpr int kBoxAnswerBits = 13;
  std::array<TBoxAnswer, std::size_t{1} << kBoxAnswerBits> BoxAnswers{};
  std::uint32_t BoxStamp = 0;
  // The highest card of the first pass's waste known to stay there until the turn-over, and
  // with it every card under it; -1 while none is known.
  int FloorPosition = -1;
  // Where SecondPassCanClear starts asking about three pairs.
  std::size_t FirstTrio = 0;
  // Each pair's box (ReachBox) in the first pass's present state.
  std::array<TBox, kPairCount> Boxes{};

  // The marks of this pass's cards, and two bits per deck position (laid, kept, reserved)
  // that with the deal's progress make the state's key.
  std::array<TMark, kDealtCards> Marks{};
  std::array<std::uint64_t, 3> Codes{};
  // The cards kept in the first pass are all of this kind; the highest of them.
  int KeptKind = -1;
  int KeptCount = 0;
  int KeptTop = -1;
};

}  // namespace velmoria::solver
