#include "solver/pair_passes.h"

#include <algorithm>

namespace velmoria::solver {

namespace {

constexpr std::size_t kSeenSlots = std::size_t{1} << 12;
constexpr std::size_t kLongestProbe = 8;
// A state of the game: its cards dealt, and a bit for each card laid.
constexpr int kDealtBits = 4;
static_assert(kMostPairCards < 1 << kDealtBits);
static_assert(kDealtBits + kMostPairCards <= 32);

}  // namespace

bool TPairPasses::CanClear(const TTable& table, int pair, TPairGames& games) {
  const TPass& first = table.Pass(0);
  Pair = pair;
  Games = &games;
  Count = 0;
  WasteSize = 0;
  int dealt = 0;
  std::uint32_t laid = 0;
  for (int p = 0; p < first.Length; ++p) {
    if (PairOf(first.Kind[p]) != pair) continue;
    const int i = Count++;
    Index[i] = static_cast<std::uint8_t>(HeightOf(first.Kind[p]) - 1);
    if (p >= first.Dealt) continue;
    ++dealt;
    if (first.Laid.Has(p)) {
      laid |= 1u << i;
    } else {
      Waste[WasteSize++] = static_cast<std::uint8_t>(i);
    }
  }
  for (int index = 0; index < LastHeight(pair); ++index) {
    Laid[index] = static_cast<std::uint8_t>(table.LaidOfKind(KindAt(pair, index + 1)));
  }
  if (Seen.empty()) {
    Seen.assign(kSeenSlots, 0);
    SeenGeneration.assign(kSeenSlots, 0);
  }
  if (++Generation == 0) {
    std::fill(SeenGeneration.begin(), SeenGeneration.end(), 0);
    Generation = 1;
  }
  return Search(dealt, laid);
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
    const int index = Index[top];
    // A card fits while fewer of its index than of the index before lie on the piles.
    const int under = index == 0 ? kPackCount : Laid[index - 1];
    if (Laid[index] < under) {
      --WasteSize;
      ++Laid[index];
      const bool won = Search(dealt, laid | 1u << top);
      --Laid[index];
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
  // Two piles of heights a >= b hold [a > k] + [b > k] cards of index k.
  int high = 0;
  int low = 0;
  for (int index = 0; index < LastHeight(Pair); ++index) {
    if (Laid[index] >= 1) high = index + 1;
    if (Laid[index] >= 2) low = index + 1;
  }
  return Games->Alone(Pair, high, low);
}

}  // namespace velmoria::solver
