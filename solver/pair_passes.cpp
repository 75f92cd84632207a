#include "solver/pair_passes.h"

#include <algorithm>

#include "solver/linear_probe.h"

namespace velmoria::solver {

namespace {

constexpr std::size_t kSeenSlots = std::size_t{1} << 12;
// A state of the game: its cards dealt, and a bit for each card laid.
constexpr int kDealtBits = 6;
static_assert(kMostSmallGameCards < 1 << kDealtBits);
static_assert(kDealtBits + kMostSmallGameCards <= 64);

}  // namespace

void TPairPasses::Reset(const TTable& table) {
  const TPass& first = table.Pass(0);
  PairCards.fill(0);
  for (int p = 0; p < first.Length; ++p) {
    const int pair = PairOf(first.Kind[p]);
    Positions[pair][PairCards[pair]++] = static_cast<std::uint8_t>(p);
  }
  if (Seen.empty()) {
    Seen.assign(kSeenSlots, 0);
    SeenGeneration.assign(kSeenSlots, 0);
  }
}

bool TPairPasses::CanClear(const TTable& table, std::initializer_list<int> pairs,
                           TPairGames& games) {
  Games = &games;
  Load(table, pairs);
  return Search(DealtAtStart, LaidAtStart);
}

void TPairPasses::Load(const TTable& table, std::initializer_list<int> pairs) {
  const TPass& first = table.Pass(0);
  PairsInGame = static_cast<int>(pairs.size());
  std::array<int, kMostSmallGamePairs> next{};
  for (int k = 0; k < PairsInGame; ++k) Pairs[k] = pairs.begin()[k];
  Count = 0;
  WasteSize = 0;
  DealtAtStart = 0;
  LaidAtStart = 0;
  // The pairs' cards merged in the order of the deck.
  for (;;) {
    int k = -1;
    for (int j = 0; j < PairsInGame; ++j) {
      if (next[j] < PairCards[Pairs[j]] &&
          (k < 0 || Positions[Pairs[j]][next[j]] < Positions[Pairs[k]][next[k]])) {
        k = j;
      }
    }
    if (k < 0) break;
    const int p = Positions[Pairs[k]][next[k]++];
    const int i = Count++;
    Slot[i] = static_cast<std::uint8_t>(k * kMostCardsToLay + HeightOf(first.Kind[p]) - 1);
    if (p >= first.Dealt) continue;
    ++DealtAtStart;
    if (first.Laid.Has(p)) {
      LaidAtStart |= std::uint64_t{1} << i;
    } else {
      Waste[WasteSize++] = static_cast<std::uint8_t>(i);
    }
  }
  for (int k = 0; k < PairsInGame; ++k) {
    for (int index = 0; index < LastHeight(Pairs[k]); ++index) {
      Laid[k * kMostCardsToLay + index] =
          static_cast<std::uint8_t>(table.LaidOfKind(KindAt(Pairs[k], index + 1)));
    }
  }
  if (++Generation == 0) {
    std::fill(SeenGeneration.begin(), SeenGeneration.end(), 0);
    Generation = 1;
  }
}

bool TPairPasses::Visit(std::uint64_t key) {
  const std::size_t mask = kSeenSlots - 1;
  const std::size_t home = (key * 0x9E3779B97F4A7C15u) >> 40 & mask;
  const std::ptrdiff_t found = ProbeSlots(home, mask, [&](std::size_t slot) {
    return SeenGeneration[slot] != Generation || Seen[slot] == key;
  });
  if (found >= 0 && SeenGeneration[found] == Generation) return false;
  // Full around here (none found): the state at home is forgotten, and may only be searched
  // again.
  const std::size_t slot = found >= 0 ? static_cast<std::size_t>(found) : home;
  Seen[slot] = key;
  SeenGeneration[slot] = Generation;
  return true;
}

bool TPairPasses::Search(int dealt, std::uint64_t laid) {
  // Lay the top card if it fits, or deal over it; once every card is dealt, the pass may end
  // at any time, and the last pass must then clear the pair from its heights. Only a state
  // with a choice is remembered: one whose only move is a deal or a lay leads to a single next
  // state, so meeting it again costs at most the moves to the next state with a choice, where
  // it is caught.
  if (WasteSize > 0) {
    const int top = Waste[WasteSize - 1];
    const int slot = Slot[top];
    // A card fits while fewer of its index than of the index before lie on the piles.
    const int under = slot % kMostCardsToLay == 0 ? kPackCount : Laid[slot - 1];
    if (Laid[slot] < under) {
      if (under != kPackCount && !Visit(static_cast<std::uint64_t>(dealt) | laid << kDealtBits)) {
        return false;
      }
      --WasteSize;
      ++Laid[slot];
      const bool won = Search(dealt, laid | std::uint64_t{1} << top);
      --Laid[slot];
      Waste[WasteSize++] = static_cast<std::uint8_t>(top);
      // A card with both cards of the index before on the piles (its twin laid, or the
      // pair's piles level) is laid at once: this is the relaxed game of a deal of these
      // pairs alone, where such a lay is never worse (solver.cpp), to the end of the pass.
      if (won || under == kPackCount) return won;
    }
  }
  if (dealt < Count) {
    Waste[WasteSize++] = static_cast<std::uint8_t>(dealt);
    const bool won = Search(dealt + 1, laid);
    --WasteSize;
    return won;
  }
  // Two piles of heights a >= b hold [a > k] + [b > k] cards of index k. Pairs can be cleared
  // together only from heights each can be cleared from alone, and each two together, which
  // are known at less cost.
  std::array<TPairHeights, kMostSmallGamePairs> at{};
  for (int k = 0; k < PairsInGame; ++k) {
    at[k] = {Pairs[k], 0, 0};
    for (int index = 0; index < LastHeight(Pairs[k]); ++index) {
      if (Laid[k * kMostCardsToLay + index] >= 1) at[k].High = index + 1;
      if (Laid[k * kMostCardsToLay + index] >= 2) at[k].Low = index + 1;
    }
    if (!Games->Alone(at[k].Pair, at[k].High, at[k].Low)) return false;
  }
  for (int k = 0; k < PairsInGame; ++k) {
    for (int j = k + 1; j < PairsInGame; ++j) {
      if (!Games->Together(at[k].Pair, at[k].High, at[k].Low, at[j].Pair, at[j].High, at[j].Low)) {
        return false;
      }
    }
  }
  return PairsInGame < kMostSmallGamePairs || Games->Together(at);
}

}  // namespace velmoria::solver
