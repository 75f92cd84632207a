#include "solver/pair_passes.h"

#include <algorithm>

namespace velmoria::solver {

namespace {

constexpr std::size_t kSeenSlots = std::size_t{1} << 12;
constexpr std::size_t kLongestProbe = 8;
// A state of the game: its cards dealt, and a bit for each card laid.
constexpr int kDealtBits = 5;
static_assert(2 * kMostPairCards < 1 << kDealtBits);
static_assert(kDealtBits + 2 * kMostPairCards <= 32);

}  // namespace

bool TPairPasses::CanClear(const TTable& table, int pair, TPairGames& games) {
  Games = &games;
  Load(table, 1, pair, pair);
  return Search(DealtAtStart, LaidAtStart);
}

bool TPairPasses::CanClear(const TTable& table, int pair, int other, TPairGames& games) {
  Games = &games;
  Load(table, 2, pair, other);
  return Search(DealtAtStart, LaidAtStart);
}

void TPairPasses::Load(const TTable& table, int pairs, int pair, int other) {
  const TPass& first = table.Pass(0);
  PairsInGame = pairs;
  Pairs = {pair, other};
  Count = 0;
  WasteSize = 0;
  DealtAtStart = 0;
  LaidAtStart = 0;
  for (int p = 0; p < first.Length; ++p) {
    const int k = PairOf(first.Kind[p]) == pair ? 0 : PairOf(first.Kind[p]) == other ? 1 : -1;
    if (k < 0 || k >= pairs) continue;
    const int i = Count++;
    Slot[i] = static_cast<std::uint8_t>(k * kMostCardsToLay + HeightOf(first.Kind[p]) - 1);
    if (p >= first.Dealt) continue;
    ++DealtAtStart;
    if (first.Laid.Has(p)) {
      LaidAtStart |= 1u << i;
    } else {
      Waste[WasteSize++] = static_cast<std::uint8_t>(i);
    }
  }
  for (int k = 0; k < pairs; ++k) {
    for (int index = 0; index < LastHeight(Pairs[k]); ++index) {
      Laid[k * kMostCardsToLay + index] =
          static_cast<std::uint8_t>(table.LaidOfKind(KindAt(Pairs[k], index + 1)));
    }
  }
  if (Seen.empty()) {
    Seen.assign(kSeenSlots, 0);
    SeenGeneration.assign(kSeenSlots, 0);
  }
  if (++Generation == 0) {
    std::fill(SeenGeneration.begin(), SeenGeneration.end(), 0);
    Generation = 1;
  }
}

bool TPairPasses::Visit(std::uint32_t key) {
  const std::size_t mask = kSeenSlots - 1;
  const std::size_t home = (key * 0x9E3779B97F4A7C15u) >> 40 & mask;
  for (std::size_t probe = 0; probe < kLongestProbe; ++probe) {
    const std::size_t slot = (home + probe) & mask;
    if (SeenGeneration[slot] != Generation) {
      Seen[slot] = key;
      SeenGeneration[slot] = Generation;
      return true;
    }
    if (Seen[slot] == key) return false;
  }
  // Full around here: the state at home is forgotten, and may only be searched again.
  Seen[home] = key;
  return true;
}

bool TPairPasses::Search(int dealt, std::uint32_t laid) {
  // Lay the top card if it fits, or deal over it; once every card is dealt, the pass may end
  // at any time, and the last pass must then clear the pair from its heights.
  if (!Visit(static_cast<std::uint32_t>(dealt) | laid << kDealtBits)) return false;
  if (WasteSize > 0) {
    const int top = Waste[WasteSize - 1];
    const int slot = Slot[top];
    // A card fits while fewer of its index than of the index before lie on the piles.
    const int under = slot % kMostCardsToLay == 0 ? kPackCount : Laid[slot - 1];
    if (Laid[slot] < under) {
      --WasteSize;
      ++Laid[slot];
      const bool won = Search(dealt, laid | 1u << top);
      --Laid[slot];
      Waste[WasteSize++] = static_cast<std::uint8_t>(top);
      if (won) return true;
    }
  }
  if (dealt < Count) {
    Waste[WasteSize++] = static_cast<std::uint8_t>(dealt);
    const bool won = Search(dealt + 1, laid);
    --WasteSize;
    return won;
  }
  // Two piles of heights a >= b hold [a > k] + [b > k] cards of index k. Two pairs can be
  // cleared together only from heights each can be cleared from alone, which are known
  // at less cost.
  std::array<int, 2> high{};
  std::array<int, 2> low{};
  for (int k = 0; k < PairsInGame; ++k) {
    for (int index = 0; index < LastHeight(Pairs[k]); ++index) {
      if (Laid[k * kMostCardsToLay + index] >= 1) high[k] = index + 1;
      if (Laid[k * kMostCardsToLay + index] >= 2) low[k] = index + 1;
    }
    if (!Games->Alone(Pairs[k], high[k], low[k])) return false;
  }
  return PairsInGame == 1 || Games->Together(Pairs[0], high[0], low[0], Pairs[1], high[1], low[1]);
}

}  // namespace velmoria::solver
