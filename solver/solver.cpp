#include "solver/solver.h"

#include <algorithm>
#include <bit>

namespace velmoria::solver {

// The rules as the search sees them. A card fits a pile of its pair whose height is one below
// its own. The player's only choice is whether to lay the waste's top card now or to deal over
// it: a card never fits two piles at different heights, and two piles at the same height are
// alike. Undo adds nothing: it puts back the card just dealt, and the next deal brings the
// same card again. Once the deck is empty a pass cannot end while the top card fits, so from
// there the lays are forced until it fits nowhere; then the waste is turned over, or after the
// second pass the game is judged. A deal is won when all 88 cards have been laid.
//
// What the search leaves out, and why nothing is lost. Let X be the waste's top card, fitting
// pile P; X' is the other card of its kind, P2 the other pile of the pair, k X's height. Each
// proof takes a line B that does not lay X now and builds a line A' that lays X now and then
// does what B does; A' does no worse. A' has laid strictly earlier than B, so among the lines
// that win there is one that no cut removes (the one that lays earliest at each first
// difference), and the search finds it.
//
// The mirror. Suppose that until B lays X, nothing can go on P in B (P is "frozen"). Then A'
// deals what B deals and lays what B lays, and its waste is B's less X: every card B lays from
// the top of its waste is on top of A's too and fits the same pile; when B's top is X, B's
// only useful move is to lay it, after which both tables are the same. Once the deck is empty,
// a card that fits A's table but not B's can only be one of the kind after X, going on X; if
// none comes up, A' makes B's forced lays less X and ends the pass where B does.
//
// Safe lays in the last pass: (a) X' lies on a pile, (b) X' lies on the waste under X, or (c)
// P2 shows what P shows. In (a) and (b) P is frozen: only X's kind fits it and X' is gone or
// under X. In (c) the first card of the kind that B lays, X or X', takes one of two alike piles;
// A' renames the piles so that X stands where that card went, and lays X' where B lays its
// second card of the kind. There is no later pass, so the forced lays at its end change
// nothing: all cards must be laid anyway.
//
// Reserved cards, in either pass. When X is dealt over although it fit, B lays X later or
// never. If B lays X before X', P is frozen until then (only X or X' fit it), so the mirror
// applies; hence X is not laid before X'. This also covers (b) in the first pass, where X'
// cannot come up while X lies over it.
//
// Kept cards, first pass, (a) or (c). If B lays X later in this pass, the mirror applies. If B
// keeps X until the turn-over, the mirror gives the same forced lays unless the card on top at
// B's turn-over is of the kind after X and fits A's table only: then A' would have to lay it.
// Otherwise A' turns over B's waste less X, and in the second pass the last-pass proof for (a)
// or (c) applies with X already laid. So a card kept for the turn-over must end under such a
// top card: all kept cards are of one kind, a card of the next kind must remain that can still
// end above them (not laid, not under the floor, and with every card dealt after it laid by
// the turn-over: KeptCanPay), and the turn-over must come with one on top. Case (b) gets no such
// rule: if B keeps both cards of the kind, the second pass may lay its first one on P while P2 is
// low, and A', whose P already holds X, would have to hold that card back.
//
// The relaxed game. The search first plays a game in which the player may stop the forced
// lays before the turn-over; it allows everything the real game does, so a deal it loses is
// lost. In it the kept-card case vanishes (A' stops where B stops), so (a) and (c) are safe in
// the first pass too. A line it wins without stopping early is a line of the real game; when
// its line stopped early, the real game is searched.
//
// The small games of one, two or three pairs alone (pair_games.h) must each be clearable in the
// last pass for the whole game to be won, and each pair alone over both passes (pair_passes.h;
// C0, before the search). They cut at the turn-over (C1, C1', C1'': SecondPassCanClear), in the
// last pass (C3, C3': DeadEnd) and, through the heights each pair can still reach before the
// turn-over, in the first pass (C2, C2': PairCanReach, PairsCanReach). What a pair can reach is
// bounded by the floors, cards that stay on the waste until the turn-over (StaysForThePass,
// FloorAt); the first pass's state key forgets what lies under the floor (FirstPassKey). Each is
// argued where it is computed, and each holds in the relaxed game too: its last pass is the real
// one, and a floor stays there as well. None of these is a memo of the relaxed game's search: the
// small games' answers are facts about the deal, true in both games, while every set of states
// searched is emptied before the real game is searched (a state on the relaxed game's winning
// line is in its set, and read by the real game's search it would lose a win).

namespace {

// A click on the deck.
constexpr TMove kDealMove{TMove::TKind::Deal, 0, 0};

// Two bits per deck position in a pass's key.
constexpr std::uint64_t kLaidCode = 1;
constexpr std::uint64_t kKeptCode = 2;
constexpr std::uint64_t kReservedCode = 3;
// Two bits a position fill the first two words and the low bits of the third, below the bits
// a state set keeps for itself.
static_assert(2 * kDealtCards <= 128 + kStateStampShift);

// States a last pass searches before each move's pair is also checked against each other
// pair (DeadEnd).
constexpr std::int64_t kLastPassStatesBeforePairs = 512;

// Every three pairs, in increasing order.
constexpr auto kTrios = [] {
  std::array<std::array<int, 3>, kPairCount*(kPairCount - 1) * (kPairCount - 2) / 6> trios{};
  std::size_t n = 0;
  for (int p = 0; p < kPairCount; ++p) {
    for (int q = p + 1; q < kPairCount; ++q) {
      for (int r = q + 1; r < kPairCount; ++r) trios[n++] = {p, q, r};
    }
  }
  return trios;
}();

}  // namespace

namespace {

// Slots each set of states starts every deal with, and grows to at most. A set larger than
// the processor's caches costs a miss for nearly every state, so a deal uses only as many as
// its states need; the memory of a set that grew stays with it, and growing into it again
// costs no fresh pages (TStateSet::ShrinkTo).
constexpr std::size_t kFirstSlots = std::size_t{1} << 10;
constexpr std::size_t kMostSlots = std::size_t{1} << 21;
// A last pass searches some thousands of states, and a deal some thousands of remainders:
// their sets stay small enough for the processor's caches.
constexpr std::size_t kMostLastSlots = std::size_t{1} << 15;
// When memory runs low a set gives back what it holds beyond its first slots, but only when it
// holds more than this: giving back a small set gains the others little, and its next deal
// would fault every page of it in again. A first-pass set that grows past it moves into pages
// parked with the budget: few deals need that many slots, so the threads take turns with
// a few such sets rather than each faulting in its own.
constexpr std::size_t kKeptSlots = std::size_t{1} << 16;

}  // namespace

TSolver::TSolver(TMemoryBudget& budget, bool prune) : TSolver(nullptr, &budget, prune) {}

TSolver::TSolver(bool prune) : TSolver(std::make_unique<TMemoryBudget>(), nullptr, prune) {}

TSolver::TSolver(std::unique_ptr<TMemoryBudget> own, TMemoryBudget* shared, bool prune)
    : Prune(prune),
      OwnBudget(std::move(own)),
      Budget(shared != nullptr ? *shared : *OwnBudget),
      FirstSeen(Budget, kFirstSlots, kMostSlots, kKeptSlots),
      LastSeen(Budget, kFirstSlots, kMostLastSlots),
      LostRemainders(Budget, kFirstSlots, kMostLastSlots) {
  Budget.Charge(sizeof(TSolver) + TPairGames::kBytes + TPairPasses::kBytes);
}

TSolver::~TSolver() {
  Budget.Give(sizeof(TSolver) + TPairGames::kBytes + TPairPasses::kBytes);
}

bool TSolver::Solve(const TDeal& deal, std::vector<TMove>* line) {
  NodeCount = 0;
  TimedOut = false;
  ProvedLost = false;
  Deal = &deal;
  FirstNodeCount = 0;
  LastPassCount = 0;
  Table.emplace(deal);
  if (Prune) {
    Games.Reset(*Table);
    PairPasses.Reset(*Table);
  }
  if (++BoxStamp == (1u << 31)) {
    BoxAnswers.fill({});
    BoxStamp = 1;
  }
  // Cut C0: every pair alone, and every two pairs together, must be clearable over both
  // passes (pair_passes.h). More than half of all deals fail it for some pair, and half the
  // first-pass states of the rest lie under a state that fails it for two; it costs less than
  // the first states of the search, whose cuts see a pair's cards only through what its
  // piles can still reach.
  if (Prune && !Table->LastPass()) {
    // The bottom row's pairs first: with a card more each, they fail about three times as
    // often.
    for (int i = kPairCount - 1; i >= 0; --i) {
      if (!PairPasses.CanClear(*Table, {i}, Games)) return false;
    }
    for (int pair = 0; pair < kPairCount; ++pair) {
      for (int other = pair + 1; other < kPairCount; ++other) {
        if (!PairPasses.CanClear(*Table, {pair, other}, Games)) return false;
      }
    }
  }
  // First the relaxed game, which is quicker to search: a deal it loses is lost, and a line
  // it wins without stopping the forced lays early is a line of the real game.
  bool won = Search(deal, Prune);
  if (Prune && won && StoppedEarly) won = Search(deal, false);
  if (TimedOut) won = false;
  if (won && line != nullptr) *line = Moves;
  // A hard deal's sets would otherwise stay large for all the deals after it; their memory
  // goes back when the other threads may need it.
  for (TStateSet* set : {&FirstSeen, &LastSeen, &LostRemainders}) {
    if (Budget.Low() && set->HeldSlotCount() > kKeptSlots) {
      set->Release();
    } else {
      set->ShrinkTo(kFirstSlots);
    }
  }
  if (Budget.Low()) Budget.FreeParked();
  return won;
}

void TSolver::SetDeadline(std::chrono::steady_clock::time_point deadline) {
  Deadline = deadline;
  HasDeadline = true;
}

bool TSolver::TriosCanClear(const TDeal& deal) {
  // Cut C0 for every three pairs, asked only of a deal whose search has gone on for a while:
  // it costs more than most deals' whole search, and about as much as a few thousand states.
  const TTable start(deal);
  for (const auto& [p, q, r] : kTrios) {
    if (!PairPasses.CanClear(start, {p, q, r}, Games)) return false;
  }
  return true;
}

bool TSolver::Stopped() {
  // The clock is read once in a thousand states or so.
  if (ProvedLost) return true;
  if (!TimedOut && (NodeCount & 1023) == 0 && (HasDeadline || StopFlag != nullptr)) {
    TimedOut = (StopFlag != nullptr && StopFlag->load(std::memory_order_relaxed)) ||
               (HasDeadline && std::chrono::steady_clock::now() >= Deadline);
  }
  return TimedOut;
}

bool TSolver::Search(const TDeal& deal, bool relaxed) {
  Relaxed = relaxed;
  StoppedEarly = false;
  Table.emplace(deal);
  FirstSeen.Clear();
  LostRemainders.Clear();
  Moves.clear();
  Forced.clear();
  Marks.fill(TMark::None);
  Codes = {};
  KeptKind = -1;
  KeptCount = 0;
  KeptTop = -1;
  FloorPosition = -1;
  for (int pair = 0; pair < kPairCount; ++pair) Boxes[pair] = ReachBox(pair);
  if (!Table->LastPass()) return FirstPass();
  LastSeen.ShrinkTo(kFirstSlots);
  if (Prune) Games.NewLastPass(*Table);
  return LastPass();
}

void TSolver::SetCode(int position, std::uint64_t code) {
  std::uint64_t& word = Codes[position / 32];
  const int shift = 2 * (position % 32);
  word = (word & ~(std::uint64_t{3} << shift)) | (code << shift);
}

TStateKey TSolver::Key() const {
  // How far the deck is dealt and which dealt cards were laid, kept or reserved decide the
  // rest: the waste is the dealt cards not laid, and the piles follow from the cards laid of
  // each kind (two piles holding a and b cards of a pair hold both copies of its first
  // min(a, b) kinds and one of the next |a - b|). In the last pass the table the first pass
  // left is the same for all states of the set, which is emptied for each remainder.
  return {Codes[0], Codes[1], Codes[2], static_cast<std::uint64_t>(Table->Current().Dealt)};
}

TStateKey TSolver::FirstPassKey() const {
  // In the first pass the floor and every card under it stay until the turn-over, where only
  // the heights they leave count: so the key keeps the codes of the cards above the floor, the
  // floor, the heights of each pair (the higher pile first: which of the two is which does
  // not matter) and the kind kept back, whose card must end under the turn-over's top. Below
  // the floor, states that laid different cards to the same heights are one state.
  TStateKey key = {Codes[0], Codes[1], Codes[2], 0};
  const int below = FloorPosition + 1;
  for (int word = 0; word < 3; ++word) {
    const int first = word * 32;
    if (below >= first + 32) {
      key[word] = 0;
    } else if (below > first) {
      key[word] &= ~std::uint64_t{0} << (2 * (below - first));
    }
  }
  const TTable& table = *Table;
  std::uint64_t rest = static_cast<std::uint64_t>(table.Current().Dealt) |
                       static_cast<std::uint64_t>(below) << 7 |
                       static_cast<std::uint64_t>(KeptKind + 1) << 14 | table.HeightsCode() << 20;
  key[3] = rest;
  return key;
}

bool TSolver::TwinLaidOrLevel(int side) const {
  // Cases (a) and (c) above for the top card, which fits `side`.
  const TTable& table = *Table;
  const TPass& pass = table.Current();
  const int kind = pass.Kind[pass.Waste[pass.WasteSize - 1]];
  const int pair = PairOf(kind);
  return table.LaidOfKind(kind) == 1 || table.Height(pair, 1 - side) == table.Height(pair, side);
}

bool TSolver::LayIsSafe(int side) const {
  const TPass& pass = Table->Current();
  const int twin = pass.Twin[pass.Waste[pass.WasteSize - 1]];
  const bool twinUnder = twin >= 0 && twin < pass.Dealt && !pass.Laid.Has(twin);
  return TwinLaidOrLevel(side) || twinUnder;
}

TMove TSolver::LayMove(int side, int position) const {
  return {TMove::TKind::Lay, static_cast<std::int8_t>(PairOf(Table->Current().Kind[position])),
          static_cast<std::int8_t>(side)};
}

std::uint64_t TSolver::MarkCode(TMark mark) {
  switch (mark) {
    case TMark::None:
      return 0;
    case TMark::Kept:
      return kKeptCode;
    case TMark::Reserved:
      return kReservedCode;
  }
  return 0;
}

bool TSolver::MayLayTop() const {
  const TPass& pass = Table->Current();
  const int position = pass.Waste[pass.WasteSize - 1];
  switch (Marks[position]) {
    case TMark::None:
      return true;
    case TMark::Kept:
      return false;
    case TMark::Reserved:
      return Table->LaidOfKind(pass.Kind[position]) == 1;
  }
  return true;
}

bool TSolver::KeptCanPay() {
  // A kept card pays only if a card of the next kind ends the pass on top of the waste
  // (KeptPaid): one not laid yet, and not under the floor, since the floor and every card
  // under it stay until the turn-over.
  if (KeptCount == 0) return true;
  if (HeightOf(KeptKind) == LastHeight(PairOf(KeptKind))) return false;
  const TTable& table = *Table;
  const TPass& pass = table.Current();
  for (int position : table.FirstPositions(KeptKind + 1)) {
    if (position > KeptTop && position >= FloorPosition && !pass.Laid.Has(position) &&
        AllAfterCanBeLaid(position)) {
      return true;
    }
  }
  return false;
}

bool TSolver::AllAfterCanBeLaid(int top) {
  // For the card at `top` to be on top at the turn-over, every card dealt after it must be
  // laid in this pass. Each such card not laid yet raises the cards of its kind on the piles
  // at the turn-over by one: two piles of heights a >= b hold [a > k] + [b > k] cards of
  // index k, so a pair whose index-k cards must number at least one (two) ends with a (b)
  // above k. The box's lower corner rises so, and C2 must still hold in it.
  const TTable& table = *Table;
  const TPass& pass = table.Current();
  std::array<std::uint8_t, kKindCount> must{};
  unsigned pairs = 0;
  for (int p = top + 1; p < pass.Length; ++p) {
    if (pass.Laid.Has(p)) continue;
    ++must[pass.Kind[p]];
    pairs |= 1u << PairOf(pass.Kind[p]);
  }
  for (int pair = 0; pair < kPairCount; ++pair) {
    if (((pairs >> pair) & 1) == 0) continue;
    TBox box = Boxes[pair];
    for (int index = 0; index < LastHeight(pair); ++index) {
      const int kind = KindAt(pair, index + 1);
      const int onPiles = table.LaidOfKind(kind) + must[kind];
      const auto above = static_cast<std::int8_t>(index + 1);
      if (onPiles >= 1) box.High = std::max(box.High, above);
      if (onPiles >= 2) box.Low = std::max(box.Low, above);
    }
    if (!PairCanReach(pair, box)) return false;
  }
  return true;
}

bool TSolver::LayThen(int side, bool (TSolver::*next)()) {
  const int position = Table->Lay(side);
  const TMark mark = Marks[position];
  SetCode(position, kLaidCode);
  Moves.push_back(LayMove(side, position));
  if ((this->*next)()) return true;
  Moves.pop_back();
  SetCode(position, MarkCode(mark));
  Table->UndoLay(side, position);
  return false;
}

bool TSolver::DealThen(bool (TSolver::*next)()) {
  Table->Deal();
  Moves.push_back(kDealMove);
  if ((this->*next)()) return true;
  Moves.pop_back();
  Table->UndoDeal();
  return false;
}

bool TSolver::FirstPass() {
  // The boxes change with the lay just made and with the floor; as the search steps back
  // they come back with it.
  const std::array<TBox, kPairCount> boxes = Boxes;
  const bool won = FirstPassChoice();
  Boxes = boxes;
  return won;
}

bool TSolver::FirstPassChoice() {
  if (Stopped()) return false;
  const TTable& table = *Table;
  const TPass& pass = table.Current();
  const bool dealing = !table.DeckEmpty();
  // Only a state with a choice between laying the top card and dealing over it is
  // remembered. One whose only move is a deal or a lay leads to a single next state, so
  // meeting it again costs at most the moves to the next state with a choice, where it is
  // caught; its slot in the set, seldom in the processor's caches, would cost more.
  const int side = table.FitSide();
  const bool choice = side >= 0 && MayLayTop() && MayDealOver(side);
  const bool remember = dealing && (choice || !Prune);
  const TStateKey key = !remember ? TStateKey{} : Prune ? FirstPassKey() : Key();
  const std::uint64_t hash = remember ? TStateSet::Hash(key) : 0;
  if (remember) FirstSeen.Prefetch(hash);
  if (Prune && !Moves.empty() && Moves.back().Kind == TMove::TKind::Lay &&
      !MovedPairCanReach(Moves.back().Pair)) {
    return false;
  }
  if (!dealing) return EndOfFirstPass();
  if (!KeptCanPay()) return false;
  if (remember && !FirstSeen.Insert(key, hash)) return false;
  ++NodeCount;
  ++FirstNodeCount;
  if (Prune && FirstNodeCount == kTriosAfterStates && !TriosCanClear(*Deal)) {
    ProvedLost = true;
    return false;
  }
  // Every card dealt so far is laid: only a deal is left.
  if (pass.WasteSize == 0) return DealThen(&TSolver::FirstPass);
  const int position = pass.Waste[pass.WasteSize - 1];
  const int kind = pass.Kind[position];
  const int floorBefore = FloorPosition;
  if (side < 0 || !MayLayTop()) {
    bool won = false;
    if (!Prune || !StaysForThePass(position) || FloorAt(position)) {
      won = DealThen(&TSolver::FirstPass);
    }
    FloorPosition = floorBefore;
    return won;
  }
  if (LayThen(side, &TSolver::FirstPass)) return true;
  if (!Prune) return DealThen(&TSolver::FirstPass);

  if (!TwinLaidOrLevel(side)) {
    // A card reserved over its twin stays until the turn-over.
    const int twin = pass.Twin[position];
    bool won = false;
    if (twin > position || FloorAt(position)) {
      won = MarkThen(position, TMark::Reserved, &TSolver::FirstPass);
    }
    FloorPosition = floorBefore;
    return won;
  }
  if (Relaxed) return false;
  if (KeptCount > 0 && KeptKind != kind) return false;
  const int keptTopBefore = KeptTop;
  KeptKind = kind;
  ++KeptCount;
  KeptTop = position;
  // A kept card is not laid in this pass.
  const bool won = FloorAt(position) && MarkThen(position, TMark::Kept, &TSolver::FirstPass);
  FloorPosition = floorBefore;
  if (won) return true;
  KeptTop = keptTopBefore;
  if (--KeptCount == 0) KeptKind = -1;
  return false;
}

bool TSolver::MayDealOver(int side) const {
  // Whether the top card, which fits, may also be dealt over should its lay lose (as
  // FirstPassChoice tries it): reserved over its twin, or kept back in the real game when no
  // other kind is kept. Else the lay is the state's only move.
  if (!TwinLaidOrLevel(side)) return true;
  const TPass& pass = Table->Current();
  return !Relaxed && (KeptCount == 0 || KeptKind == pass.Kind[pass.Waste[pass.WasteSize - 1]]);
}

bool TSolver::StaysForThePass(int position) const {
  // The top card, which cannot be laid now: will it stay on the waste until the turn-over?
  // A kept card does by its commitment, and so does a reserved card whose twin lies under
  // it. A card that does not fit needs one more card of the kind before it on the piles (a
  // pile at its height can only be followed by its twin's, which does not help): when every
  // such card left lies under it, none can come before it, and it never fits in this pass.
  const TTable& table = *Table;
  const TPass& pass = table.Current();
  const int kind = pass.Kind[position];
  switch (Marks[position]) {
    case TMark::Kept:
      return true;
    case TMark::Reserved:
      if (table.LaidOfKind(kind) == 0) return pass.Twin[position] < position;
      break;
    case TMark::None:
      break;
  }
  if (table.FitSide() >= 0) return false;
  return !table.StillInFirstDeck(kind - 1);
}

bool TSolver::FloorAt(int position) {
  // The floor and every card under it stay until the turn-over, so for each pair only the
  // cards on its piles and those left in the deck or on the waste above the floor can still
  // be laid in this pass.
  if (position <= FloorPosition) return true;
  // Only the boxes of pairs with a card newly under the floor can change (the cards between
  // the old floor and the new one that are not laid), and of those only through the indices
  // of those cards: each such kind has one card fewer that can still reach the piles, and
  // the others' counts stay. A box's upper corner holds the first index at or above its lower
  // corner with no card to come, and the first with at most one (ReachBox); counts only
  // fall, so each can only come down, and only to one of those indices. An index below the
  // lower corner has both its cards on the piles and none under the floor.
  const TTable& table = *Table;
  const TPass& first = table.Pass(0);
  std::array<std::uint8_t, kPairCount> under{};
  static_assert(kMostCardsToLay <= 8);
  for (int p = FloorPosition + 1; p <= position; ++p) {
    if (!first.Laid.Has(p)) {
      under[PairOf(first.Kind[p])] |=
          static_cast<std::uint8_t>(1u << (HeightOf(first.Kind[p]) - 1));
    }
  }
  FloorPosition = position;
  unsigned changed = 0;
  for (int pair = 0; pair < kPairCount; ++pair) {
    if (under[pair] == 0) continue;
    TBox box = Boxes[pair];
    for (unsigned indices = under[pair]; indices != 0; indices &= indices - 1) {
      const int index = std::countr_zero(indices);
      if (index < box.Low) continue;
      const int kind = KindAt(pair, index + 1);
      int most = table.LaidOfKind(kind);
      for (int p : table.FirstPositions(kind)) {
        if (p > FloorPosition && !first.Laid.Has(p)) ++most;
      }
      if (most <= 1) box.MostLow = std::min(box.MostLow, static_cast<std::int8_t>(index));
      if (most == 0) box.MostHigh = std::min(box.MostHigh, static_cast<std::int8_t>(index));
    }
    if (box.MostHigh == Boxes[pair].MostHigh && box.MostLow == Boxes[pair].MostLow) continue;
    Boxes[pair] = box;
    changed |= 1u << pair;
    if (!PairCanReach(pair, box)) return false;
  }
  // Each two pairs of which one changed, in order: every pair after a changed one, and the
  // changed ones after one that did not.
  if (changed == 0) return true;
  constexpr unsigned kAllPairs = (1u << kPairCount) - 1;
  for (int pair = 0; pair < kPairCount; ++pair) {
    const unsigned after = kAllPairs & ~((2u << pair) - 1);
    for (unsigned others = (((changed >> pair) & 1) != 0 ? after : changed & after); others != 0;
         others &= others - 1) {
      const int other = std::countr_zero(others);
      if (!PairsCanReach(pair, Boxes[pair], other, Boxes[other])) return false;
    }
  }
  return true;
}

bool TSolver::MovedPairCanReach(int pair) {
  // A lay changes only its own pair's box. Only the pair alone is checked here: a lay only
  // raises the box's lower corner, which seldom leaves two pairs without heights they can be
  // cleared from, and the seven checks of every lay cost more than the states they cut
  // (the two pairs are checked again at the next floor that changes either box, and at the
  // turn-over).
  //
  // Nor is the box searched again (ReachBox): the lay raises its lower corner to the new
  // heights and leaves its upper one. The card laid lay above the floor, and was not laid:
  // now on a pile, it still counts once for its kind, so no kind's count of cards that can
  // reach the piles moves. Below the new lower height both cards of each index lie on the
  // piles, so the first index with at most one to come, and the first with none, are still
  // those found before.
  const TTable& table = *Table;
  TBox& box = Boxes[pair];
  box.High = static_cast<std::int8_t>(std::max(table.Height(pair, 0), table.Height(pair, 1)));
  box.Low = static_cast<std::int8_t>(std::min(table.Height(pair, 0), table.Height(pair, 1)));
  return PairCanReach(pair, box);
}

TBox TSolver::ReachBox(int pair) const {
  // In this pass heights only rise, and the cards of a kind on the piles can at most become
  // those there now plus those still in the deck or on the waste above the floor. With n_k
  // the cards of index k on the piles, heights a >= b put [a > k] + [b > k] of them there; so
  // the turn-over's heights (a', b') lie in a box: a' >= a, b' >= b, a' <= the first index
  // with none to come, b' <= the first with at most one. Below b both cards of an index lie
  // on the piles, and below a one: the first index with at most one is b or above, and
  // the first with none comes no earlier.
  const TTable& table = *Table;
  const TPass& first = table.Pass(0);
  const int last = LastHeight(pair);
  const int a = std::max(table.Height(pair, 0), table.Height(pair, 1));
  const int b = std::min(table.Height(pair, 0), table.Height(pair, 1));
  TBox box{static_cast<std::int8_t>(a), static_cast<std::int8_t>(b), static_cast<std::int8_t>(last),
           static_cast<std::int8_t>(last)};
  for (int index = b; index < last; ++index) {
    const int kind = KindAt(pair, index + 1);
    int most = table.LaidOfKind(kind);
    for (int position : table.FirstPositions(kind)) {
      if (position > FloorPosition && !first.Laid.Has(position)) ++most;
    }
    if (most <= 1 && box.MostLow == last) box.MostLow = static_cast<std::int8_t>(index);
    if (most == 0) {
      box.MostHigh = static_cast<std::int8_t>(index);
      break;
    }
  }
  return box;
}

bool TSolver::PairCanReach(int pair, const TBox& box) {
  // Cut C2. A line that wins reaches the turn-over with heights for this pair from which
  // the pair alone can be cleared in the last pass (Games.Alone), and those heights lie in
  // the pair's box (ReachBox). When no heights in the box can be cleared, no line from here
  // wins. The highest heights are asked first: they leave the fewest cards to search, and
  // are the most often cleared.
  for (int a = box.MostHigh; a >= box.High; --a) {
    for (int b = std::min<int>(a, box.MostLow); b >= box.Low; --b) {
      if (Games.Alone(pair, a, b)) return true;
    }
  }
  return false;
}

bool TSolver::PairsCanReach(int pair, const TBox& box, int other, const TBox& otherBox) {
  // Cut C2', the same for two pairs: their heights at the turn-over lie in both boxes, and
  // the two pairs together must be clearable from them (Games.Together). The answer depends
  // only on the two boxes, and is remembered for the deal.
  const std::uint32_t key = BoxPairKey(pair, box, other, otherBox);
  TBoxAnswer& answer = BoxAnswers[(key * 0x9E3779B1u) >> (32 - kBoxAnswerBits)];
  if (answer.Key == key && answer.Stamp >> 1 == BoxStamp) return (answer.Stamp & 1) != 0;
  const bool reach = TogetherCanReach(pair, box, other, otherBox);
  answer = {key, BoxStamp << 1 | (reach ? 1u : 0u)};
  return reach;
}

bool TSolver::TogetherCanReach(int pair, const TBox& box, int other, const TBox& otherBox) {
  // Only heights each pair alone can be cleared from can be cleared together. The highest
  // heights first: with fewer cards left for the last pass, a small game is more often
  // cleared, and one point that is ends the search.
  for (int a = box.MostHigh; a >= box.High; --a) {
    for (int b = std::min<int>(a, box.MostLow); b >= box.Low; --b) {
      if (!Games.Alone(pair, a, b)) continue;
      for (int c = otherBox.MostHigh; c >= otherBox.High; --c) {
        for (int d = std::min<int>(c, otherBox.MostLow); d >= otherBox.Low; --d) {
          if (Games.Alone(other, c, d) && Games.Together(pair, a, b, other, c, d)) return true;
        }
      }
    }
  }
  return false;
}

bool TSolver::MarkThen(int position, TMark mark, bool (TSolver::*next)()) {
  const TMark before = Marks[position];
  Marks[position] = mark;
  SetCode(position, MarkCode(mark));
  if (DealThen(next)) return true;
  Marks[position] = before;
  SetCode(position, MarkCode(before));
  return false;
}

bool TSolver::ForcedLays() {
  TTable& table = *Table;
  for (int side = table.FitSide(); side >= 0; side = table.FitSide()) {
    // A card held back that comes up and fits would have to be laid after all.
    if (!MayLayTop()) return false;
    const int position = table.Lay(side);
    Forced.emplace_back(side, position);
    Moves.push_back(LayMove(side, position));
  }
  return true;
}

void TSolver::UndoForcedLays(std::size_t movesBefore) {
  while (Moves.size() > movesBefore) {
    Moves.pop_back();
    const auto [side, position] = Forced.back();
    Forced.pop_back();
    Table->UndoLay(side, position);
  }
}

bool TSolver::EndOfFirstPass() {
  if (Relaxed) return RelaxedEndOfFirstPass();
  const std::size_t movesBefore = Moves.size();
  if (ForcedLays() && KeptPaid() && TurnOverThenLastPass()) return true;
  UndoForcedLays(movesBefore);
  return false;
}

bool TSolver::RelaxedEndOfFirstPass() {
  const int side = Table->FitSide();
  const bool stoppedBefore = StoppedEarly;
  // The real game would lay a card that fits here, kept back or not.
  StoppedEarly = side >= 0;
  if (TurnOverThenLastPass()) return true;
  StoppedEarly = stoppedBefore;
  if (side < 0 || !MayLayTop()) return false;
  const int position = Table->Lay(side);
  Moves.push_back(LayMove(side, position));
  if (RelaxedEndOfFirstPass()) return true;
  Moves.pop_back();
  Table->UndoLay(side, position);
  return false;
}

bool TSolver::TurnOverThenLastPass() {
  TTable& table = *Table;
  if (Prune && !SecondPassCanClear()) return false;
  if (!FreshRemainder()) return false;
  const std::array<std::uint64_t, 3> firstCodes = Codes;
  const std::array<TMark, kDealtCards> firstMarks = Marks;
  table.TurnOver();
  Codes = {};
  Marks.fill(TMark::None);
  // Most last passes search a few hundred states: each starts with a set small enough for the
  // processor's first caches, not as large as the largest last pass of the deal grew it.
  LastSeen.ShrinkTo(kFirstSlots);
  if (Prune) Games.NewLastPass(table);
  ++LastPassCount;
  LastPassNodes = 0;
  if (table.DeckEmpty()) {
    // Everything was laid in the first pass: one more click on the empty deck counts the
    // second pass off and brings the verdict.
    Moves.push_back(kDealMove);
    return true;
  }
  if (Prune && LastPassLaidAsItComes()) return true;
  if (LastPass()) return true;
  table.UndoTurnOver();
  Codes = firstCodes;
  Marks = firstMarks;
  return false;
}

bool TSolver::LastPassLaidAsItComes() {
  // A first try at a last pass that got past the turn-over's checks: lay the top card
  // whenever it fits, deal otherwise, with no checks on the way. It is a line of the game, and
  // most such last passes are won by it; the search's checks after every move (DeadEnd)
  // would cost more than the whole try. When it fails, it is undone and the search decides.
  TTable& table = *Table;
  const std::size_t movesBefore = Moves.size();
  for (;;) {
    const int side = table.FitSide();
    if (side >= 0) {
      const int position = table.Lay(side);
      Forced.emplace_back(side, position);
      Moves.push_back(LayMove(side, position));
    } else if (!table.DeckEmpty()) {
      table.Deal();
      Moves.push_back(kDealMove);
    } else {
      break;
    }
  }
  if (table.Complete()) return true;
  while (Moves.size() > movesBefore) {
    if (Moves.back().Kind == TMove::TKind::Deal) {
      table.UndoDeal();
    } else {
      const auto [side, position] = Forced.back();
      Forced.pop_back();
      table.UndoLay(side, position);
    }
    Moves.pop_back();
  }
  return false;
}

bool TSolver::FreshRemainder() {
  // The second pass depends only on what is left, so each remainder is searched once.
  const TBits left = Table->Remainder();
  return LostRemainders.Insert({left.Low, left.High, 0, 0});
}

bool TSolver::KeptPaid() const {
  // The card on top at the turn-over must be one that would have gone on the kept card.
  if (KeptCount == 0) return true;
  const int top = Table->TopKind();
  if (top != KeptKind + 1) return false;
  const int pair = PairOf(KeptKind);
  const int height = HeightOf(KeptKind);
  return Table->Height(pair, 0) != height && Table->Height(pair, 1) != height;
}

bool TSolver::DeadEnd() {
  // Cuts C3 and C3'. After each move of the last pass, the pair just moved (the card dealt,
  // or the card laid) must still be clearable alone from here, and together with each other
  // pair: a line that wins clears every pair, and its part for one pair or two is a line of
  // their small game (pair_games.h), whose state is their cards dealt and laid. A move changes
  // nothing in the small games its pair has no part in, and those passed when they last
  // changed (or at the turn-over, C1 and C1').
  const TPass& pass = Table->Current();
  int pair = -1;
  if (!Moves.empty() && Moves.back().Kind == TMove::TKind::Lay) {
    pair = Moves.back().Pair;
  } else if (pass.WasteSize > 0) {
    pair = PairOf(pass.Kind[pass.Waste[pass.WasteSize - 1]]);
  }
  // The checks against each other pair (C3') are asked only once the last pass has gone on
  // for a while: most last passes that get past the turn-over's checks are won, and for them
  // the seven two-pair checks of every move are most of the cost.
  return pair >= 0 &&
         !Games.MovedPairClearable(*Table, pair, LastPassNodes > kLastPassStatesBeforePairs);
}

bool TSolver::SecondPassCanClear() {
  // Cuts C1, C1' and C1''. The last pass depends only on the heights at the turn-over; a line
  // that wins from there clears every pair, every two pairs and every three pairs alone
  // (pair_games.h). Nearly every remainder of a deal that cannot be won fails one of the
  // first two; of those that pass them, most fail the third, which is asked only then.
  const TTable& table = *Table;
  std::array<TPairHeights, kPairCount> at{};
  for (int pair = 0; pair < kPairCount; ++pair) {
    at[pair] = {pair, std::max(table.Height(pair, 0), table.Height(pair, 1)),
                std::min(table.Height(pair, 0), table.Height(pair, 1))};
    if (!Games.Alone(pair, at[pair].High, at[pair].Low)) return false;
  }
  for (int pair = 0; pair < kPairCount; ++pair) {
    for (int other = pair + 1; other < kPairCount; ++other) {
      if (!Games.Together(pair, at[pair].High, at[pair].Low, other, at[other].High,
                          at[other].Low)) {
        return false;
      }
    }
  }
  // The three pairs that failed last are asked first: the remainders of a deal that get this
  // far tend to fail the same ones.
  for (std::size_t i = 0; i < kTrios.size(); ++i) {
    const std::size_t trio = (FirstTrio + i) % kTrios.size();
    const auto [p, q, r] = kTrios[trio];
    if (!Games.Together({at[p], at[q], at[r]})) {
      FirstTrio = trio;
      return false;
    }
  }
  return true;
}

bool TSolver::LastPass() {
  if (Stopped()) return false;
  if (Table->DeckEmpty()) return EndOfLastPass();
  const int side = Table->FitSide();
  const bool mayLay = side >= 0 && MayLayTop();
  const bool safe = mayLay && LayIsSafe(side);
  // As in the first pass, only a state with a choice is remembered: a safe lay is the only
  // move tried, and a card that fits nowhere leaves only a deal.
  const bool remember = (mayLay && !safe) || !Prune;
  const TStateKey key = remember ? Key() : TStateKey{};
  const std::uint64_t hash = remember ? TStateSet::Hash(key) : 0;
  if (remember) LastSeen.Prefetch(hash);
  // A card just dealt that is laid next, with no other choice, needs no check here: the lay
  // is a move of every small game of its pair, so one that cannot be cleared from here cannot
  // be cleared after it, and the state after the lay (the deck still holds cards) is checked
  // for the same pair.
  const bool layNext = safe && !Moves.empty() && Moves.back().Kind == TMove::TKind::Deal;
  if (Prune && !layNext && DeadEnd()) return false;
  if (remember && !LastSeen.Insert(key, hash)) return false;
  ++NodeCount;
  ++LastPassNodes;
  if (!mayLay) return DealThen(&TSolver::LastPass);
  if (LayThen(side, &TSolver::LastPass)) return true;
  if (!Prune) return DealThen(&TSolver::LastPass);
  if (safe) return false;
  const TPass& pass = Table->Current();
  return MarkThen(pass.Waste[pass.WasteSize - 1], TMark::Reserved, &TSolver::LastPass);
}

bool TSolver::EndOfLastPass() {
  const std::size_t movesBefore = Moves.size();
  ForcedLays();
  if (Table->Complete()) return true;
  UndoForcedLays(movesBefore);
  return false;
}

}  // namespace velmoria::solver
