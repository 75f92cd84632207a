#include "solver/pair_games.h"

#include <algorithm>
#include <bit>
#include <initializer_list>
#include <utility>

#include "solver/linear_probe.h"

namespace velmoria::solver {

namespace {

// The heights of the two piles of a pair, as one code.
constexpr int kHeightCodes = kPileHeights * kPileHeights;
constexpr int kHeightCodeBits = 6;
static_assert(kHeightCodes <= 1 << kHeightCodeBits);
constexpr int kPairBits = 3;
static_assert(kPairCount <= 1 << kPairBits);
constexpr int kPairPairs = kPairCount * (kPairCount - 1) / 2;
// Together's answers, four to a byte, emptied for each deal a block at a time.
constexpr std::size_t kTogetherBytes = (kPairPairs * kHeightCodes * kHeightCodes + 3) / 4;
constexpr std::size_t kTogetherBlockBytes = 64;
constexpr std::size_t kTogetherBlocks =
    (kTogetherBytes + kTogetherBlockBytes - 1) / kTogetherBlockBytes;
constexpr std::size_t kSeenSlots = std::size_t{1} << 12;
// A small game's state: its cards dealt, and a bit for each card laid.
constexpr int kDealtBits = 6;
static_assert(kMostSmallGameCards < 1 << kDealtBits);
static_assert(kMostSmallGameCards + kDealtBits <= 64);
// A pair's state in the last pass for MovedPairClearable: its heights at the turn-over,
// its cards dealt (4 bits) and laid (a bit each).
constexpr int kPairDealtBits = 4;
static_assert(kMostPairCards < 1 << kPairDealtBits);
constexpr int kPairNowBits = kHeightCodeBits + kPairDealtBits + kMostPairCards;
// A key of TogetherNowCache: two pairs and each one's state.
constexpr int kTogetherNowKeyBits = 2 * kPairBits + 2 * kPairNowBits;
static_assert(kPairBits + kPairNowBits <= 32, "the key about one pair fits a word");
constexpr std::uint64_t kTogetherNowYes = std::uint64_t{1} << 63;
constexpr std::uint32_t kTogetherNowStamps = 1u << (63 - kTogetherNowKeyBits);
// A key of ThreeCache: three pairs and their heights; then the deal's stamp and the answer.
constexpr int kThreeKeyBits = kMostSmallGamePairs * (kPairBits + kHeightCodeBits);
constexpr std::uint64_t kThreeYes = std::uint64_t{1} << 63;
constexpr std::uint64_t kThreeStamps = std::uint64_t{1} << (63 - kThreeKeyBits);

int PairPairIndex(int pair, int other) {
  // pair < other
  return pair * (2 * kPairCount - pair - 1) / 2 + (other - pair - 1);
}

}  // namespace

void TPairGames::Reset(const TTable& table) {
  Table = &table;
  const TPass& first = table.Pass(0);
  PairCards.fill(0);
  for (int p = 0; p < first.Length; ++p) {
    const int kind = first.Kind[p];
    const int pair = PairOf(kind);
    const int copy = table.FirstPositions(kind)[0] == p ? 0 : 1;
    PairPositions[pair][PairCards[pair]++] = {
        static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(kind),
        static_cast<std::uint8_t>(HeightOf(kind) - 1), static_cast<std::uint8_t>(copy)};
  }
  if (++NowStamp == (1u << 31)) {
    NowCache.fill({});
    NowStamp = 1;
  }
  if (++TogetherNowStamp == kTogetherNowStamps || TogetherNowCache.empty()) {
    TogetherNowCache.assign(std::size_t{1} << kTogetherNowBits, 0);
    TogetherNowStamp = 1;
  }
  if (++ThreeStamp == kThreeStamps || ThreeCache.empty()) {
    ThreeCache.assign(std::size_t{1} << kThreeBits, 0);
    ThreeStamp = 1;
  }
  Laid[kFoundation] = 2;
  ForgetTogether();
  if (Seen.empty()) {
    Seen.assign(kSeenSlots, 0);
    SeenGeneration.assign(kSeenSlots, 0);
  }
  for (int pair = 0; pair < kPairCount; ++pair) {
    AloneKnown[pair].fill(0);
    AloneAllowed[pair].fill(0);
    AsDealtKnown[pair].fill(0);
    AsDealtAllowed[pair].fill(0);
  }
}

void TPairGames::ForgetTogether() {
  // Most deals ask Together about few heights: only the blocks written since the last deal are
  // emptied, not the whole table.
  if (TogetherKnown.empty()) {
    TogetherKnown.assign(kTogetherBytes, 0);
    TogetherBlocksWritten.assign((kTogetherBlocks + 63) / 64, 0);
    return;
  }
  for (std::size_t word = 0; word < TogetherBlocksWritten.size(); ++word) {
    for (std::uint64_t bits = TogetherBlocksWritten[word]; bits != 0; bits &= bits - 1) {
      const std::size_t from = (word * 64 + std::countr_zero(bits)) * kTogetherBlockBytes;
      std::fill_n(TogetherKnown.begin() + static_cast<std::ptrdiff_t>(from),
                  std::min(kTogetherBlockBytes, kTogetherBytes - from), 0);
    }
    TogetherBlocksWritten[word] = 0;
  }
}

void TPairGames::AddSecondPass(int pair, int high, int low) {
  // A kind with j cards left at the turn-over fills its j lowest slots, whichever copies
  // they are: in the first pass's order, the first j of its two positions.
  for (int i = 0; i < PairCards[pair]; ++i) {
    const TPairCard card = PairPositions[pair][i];
    const int onPiles = (high > card.Index ? 1 : 0) + (low > card.Index ? 1 : 0);
    Laid[card.Kind] = static_cast<std::uint8_t>(onPiles);
    if (card.Copy < 2 - onPiles) {
      Cards[Count++] = SmallGameCard(card.Kind, card.Position);
    }
  }
}

void TPairGames::LinkTwins() {
  // The first card of each kind met so far, or -1.
  std::array<std::int8_t, kKindCount> first;
  first.fill(-1);
  for (int i = 0; i < Count; ++i) {
    const int kind = Cards[i].Kind;
    Cards[i].Twin = first[kind];
    if (first[kind] >= 0) {
      Cards[first[kind]].Twin = static_cast<std::int8_t>(i);
    } else {
      first[kind] = static_cast<std::int8_t>(i);
    }
  }
}

void TPairGames::Load() {
  LinkTwins();
  WasteSize = 0;
  if (++Generation == 0) {
    std::fill(SeenGeneration.begin(), SeenGeneration.end(), 0);
    Generation = 1;
  }
}

void TPairGames::LearnAlone(int pair, int high, int low) {
  Count = 0;
  AddSecondPass(pair, high, low);
  Load();
  const std::uint8_t bit = static_cast<std::uint8_t>(1u << low);
  AloneKnown[pair][high] |= bit;
  if (Clearable(0, 0)) AloneAllowed[pair][high] |= bit;
}

void TPairGames::LearnAsDealt(int pair, int high, int low) {
  Count = 0;
  AddSecondPass(pair, high, low);
  bool asDealt = true;
  for (int i = 0; i < Count && asDealt; ++i) {
    asDealt = Fits(Cards[i]);
    ++Laid[Cards[i].Kind];
  }
  const std::uint8_t bit = static_cast<std::uint8_t>(1u << low);
  AsDealtKnown[pair][high] |= bit;
  if (asDealt) AsDealtAllowed[pair][high] |= bit;
}

bool TPairGames::Together(int pair, int high, int low, int other, int otherHigh, int otherLow) {
  if (pair > other) {
    std::swap(pair, other);
    std::swap(high, otherHigh);
    std::swap(low, otherLow);
  }
  const std::size_t entry = (static_cast<std::size_t>(PairPairIndex(pair, other)) * kHeightCodes +
                             HeightCode(high, low)) *
                                kHeightCodes +
                            HeightCode(otherHigh, otherLow);
  std::uint8_t& byte = TogetherKnown[entry / 4];
  const int shift = 2 * static_cast<int>(entry % 4);
  const int known = (byte >> shift) & 3;
  if (known != 0) return known == 2;
  const bool clearable = TogetherSearch(pair, high, low, other, otherHigh, otherLow);
  byte = static_cast<std::uint8_t>(byte | ((clearable ? 2 : 1) << shift));
  const std::size_t block = entry / 4 / kTogetherBlockBytes;
  TogetherBlocksWritten[block / 64] |= std::uint64_t{1} << (block % 64);
  return clearable;
}

bool TPairGames::TogetherSearch(int pair, int high, int low, int other, int otherHigh,
                                int otherLow) {
  // A pair whose cards each fit as they come (LaidAsDealt) is laid as it is dealt: its cards
  // never lie over the other's, so the two are cleared together exactly when the other can
  // be alone (and a line of the two, kept to the other's cards, is one of the other alone).
  if (LaidAsDealt(pair, high, low)) return Alone(other, otherHigh, otherLow);
  if (LaidAsDealt(other, otherHigh, otherLow)) return Alone(pair, high, low);
  Count = 0;
  AddSecondPass(pair, high, low);
  const int mine = Count;
  AddSecondPass(other, otherHigh, otherLow);
  // Both pairs' cards in the order of the deck, from each pair's in that order: Twin holds
  // the position for now.
  std::array<TSmallGameCard, kMostSmallGameCards> both;
  std::merge(Cards.begin(), Cards.begin() + mine, Cards.begin() + mine, Cards.begin() + Count,
             both.begin(),
             [](const TSmallGameCard& a, const TSmallGameCard& b) { return a.Twin < b.Twin; });
  std::copy(both.begin(), both.begin() + Count, Cards.begin());
  Load();
  return Clearable(0, 0);
}

bool TPairGames::Together(const std::array<TPairHeights, kMostSmallGamePairs>& pairs) {
  std::uint64_t key = 0;
  for (const TPairHeights& p : pairs) {
    key = key << (kPairBits + kHeightCodeBits) |
          static_cast<std::uint64_t>(p.Pair << kHeightCodeBits | HeightCode(p.High, p.Low));
  }
  std::uint64_t& entry = ThreeCache[(key * 0x9E3779B97F4A7C15u) >> (64 - kThreeBits)];
  const std::uint64_t known = key | ThreeStamp << kThreeKeyBits;
  if ((entry & ~kThreeYes) == known) return (entry & kThreeYes) != 0;
  // As for two pairs, one laid as it is dealt leaves the other two to clear together.
  for (int i = 0; i < kMostSmallGamePairs; ++i) {
    if (!LaidAsDealt(pairs[i].Pair, pairs[i].High, pairs[i].Low)) continue;
    const TPairHeights& p = pairs[i == 0 ? 1 : 0];
    const TPairHeights& q = pairs[i == 2 ? 1 : 2];
    const bool clearable = Together(p.Pair, p.High, p.Low, q.Pair, q.High, q.Low);
    entry = known | (clearable ? kThreeYes : 0);
    return clearable;
  }

  // Each pair's cards in the order of the deck, merged into one: Twin holds the position
  // for now.
  auto byPosition = [](const TSmallGameCard& a, const TSmallGameCard& b) {
    return a.Twin < b.Twin;
  };
  std::array<TSmallGameCard, kMostSmallGameCards> merged;
  Count = 0;
  for (const TPairHeights& p : pairs) {
    const int before = Count;
    AddSecondPass(p.Pair, p.High, p.Low);
    std::merge(Cards.begin(), Cards.begin() + before, Cards.begin() + before, Cards.begin() + Count,
               merged.begin(), byPosition);
    std::copy(merged.begin(), merged.begin() + Count, Cards.begin());
  }
  Load();
  const bool clearable = Clearable(0, 0);
  entry = known | (clearable ? kThreeYes : 0);
  return clearable;
}

void TPairGames::NewLastPass(const TTable& table) {
  const TPass& pass = table.Current();
  NowCards.fill(0);
  for (int p = 0; p < pass.Length; ++p) {
    const int pair = PairOf(pass.Kind[p]);
    NowDealtBefore[p] = NowCards;
    NowPositions[pair][NowCards[pair]++] = static_cast<std::uint8_t>(p);
  }
  NowDealtBefore[pass.Length] = NowCards;
  for (int pair = 0; pair < kPairCount; ++pair) {
    const int high = std::max(table.Height(pair, 0), table.Height(pair, 1));
    const int low = std::min(table.Height(pair, 0), table.Height(pair, 1));
    NowHeights[pair] = static_cast<std::uint8_t>(HeightCode(high, low));
  }
}

std::array<TPairGames::TPairNow, kPairCount> TPairGames::PairsNow(const TPass& pass) const {
  std::array<TPairNow, kPairCount> now{};
  for (int pair = 0; pair < kPairCount; ++pair) {
    now[pair] = {NowDealtBefore[pass.Dealt][pair], pass.PairLaid[pair]};
  }
  return now;
}

void TPairGames::LoadNow(const TTable& table, std::initializer_list<int> pairs) {
  // Every kind of the pairs, also those with no card left in this pass: a card's fit reads
  // the kind before it.
  for (int pair : pairs) {
    for (int index = 0; index < LastHeight(pair); ++index) {
      const int kind = KindAt(pair, index + 1);
      Laid[kind] = static_cast<std::uint8_t>(table.LaidOfKind(kind));
    }
  }
  // The pairs' cards in the order of the pass.
  const TPass& pass = table.Current();
  std::array<int, 2> next{};
  const int* const pair = pairs.begin();
  const int two = static_cast<int>(pairs.size()) - 1;
  auto left = [&](int k) { return k <= two && next[k] < NowCards[pair[k]]; };
  Count = 0;
  while (left(0) || left(1)) {
    const int k =
        !left(0) || (left(1) && NowPositions[pair[1]][next[1]] < NowPositions[pair[0]][next[0]])
            ? 1
            : 0;
    Cards[Count++] = SmallGameCard(pass.Kind[NowPositions[pair[k]][next[k]++]], -1);
  }
  Load();
}

bool TPairGames::ClearableNow(int dealt, std::uint64_t laidMask) {
  for (int i = 0; i < dealt; ++i) {
    if (((laidMask >> i) & 1) == 0) Waste[WasteSize++] = static_cast<std::uint8_t>(i);
  }
  return Clearable(dealt, laidMask);
}

bool TPairGames::MovedPairClearable(const TTable& table, int pair, bool withOthers) {
  // A pair's state in its small game is how many of its cards were dealt and which of them
  // were laid. Its last pass, the order of its cards and what lay on its piles at the
  // turn-over, follows from its heights then (TTable::TurnOver), so the answers hold for every
  // last pass of the deal with the same heights for the pairs asked about.
  const TPass& pass = table.Current();
  const std::array<TPairNow, kPairCount> now = PairsNow(pass);
  std::array<std::uint64_t, kPairCount> codes{};
  for (int p = 0; p < kPairCount; ++p) {
    codes[p] = static_cast<std::uint64_t>(NowHeights[p]) |
               static_cast<std::uint64_t>(now[p].Dealt) << kHeightCodeBits |
               static_cast<std::uint64_t>(now[p].Laid) << (kHeightCodeBits + kPairDealtBits);
  }
  const auto aloneKey = static_cast<std::uint32_t>(pair | codes[pair] << kPairBits);
  TNowEntry& alone = NowCache[(aloneKey * 0x9E3779B1u) >> (32 - kNowBits)];
  if (alone.Key != aloneKey || (alone.Stamp >> 1) != NowStamp) {
    LoadNow(table, {pair});
    const bool clearable = ClearableNow(now[pair].Dealt, now[pair].Laid);
    alone = {aloneKey, NowStamp << 1 | (clearable ? 1u : 0u)};
  }
  if ((alone.Stamp & 1) == 0) return false;
  if (!withOthers) return true;

  for (int other = 0; other < kPairCount; ++other) {
    if (other == pair) continue;
    const int first = std::min(pair, other);
    const int second = std::max(pair, other);
    const std::uint64_t key = static_cast<std::uint64_t>(first | second << kPairBits) |
                              codes[first] << (2 * kPairBits) |
                              codes[second] << (2 * kPairBits + kPairNowBits);
    // An entry is the key, the answer and the deal's stamp in one word.
    std::uint64_t& entry = TogetherNowCache[(key * 0x9E3779B97F4A7C15u) >> (64 - kTogetherNowBits)];
    const std::uint64_t known = key | std::uint64_t{TogetherNowStamp} << kTogetherNowKeyBits;
    if ((entry & ~kTogetherNowYes) != known) {
      LoadNow(table, {first, second});
      // The two pairs' laid cards, in the merged order.
      int dealt = 0;
      std::uint64_t laidMask = 0;
      for (int i = 0, f = 0, s = 0; i < Count; ++i) {
        const bool mine = PairOf(Cards[i].Kind) == first;
        const int place = mine ? f++ : s++;
        const TPairNow& state = now[mine ? first : second];
        if (place < state.Dealt) ++dealt;
        if ((state.Laid >> place) & 1) laidMask |= std::uint64_t{1} << i;
      }
      const bool clearable = ClearableNow(dealt, laidMask);
      entry = known | (clearable ? kTogetherNowYes : 0);
    }
    if ((entry & kTogetherNowYes) == 0) return false;
  }
  return true;
}

TPairGames::TSmallGameCard TPairGames::SmallGameCard(int kind, int twin) {
  // A card fits when fewer of its kind than of the kind before lie on the piles: one of the
  // pair's piles then stands just below it. A pile's first card fits while fewer than two of
  // its kind are laid.
  const int under = HeightOf(kind) == 1 ? kFoundation : kind - 1;
  return {static_cast<std::uint8_t>(kind), static_cast<std::int8_t>(twin),
          static_cast<std::uint8_t>(under)};
}

bool TPairGames::Visit(std::uint64_t key) {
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

bool TPairGames::Clearable(int dealt, std::uint64_t laidMask) {
  // While the top card fits nowhere, dealing is the only move: those deals are made in a row,
  // and only a state with a choice, or a lay that must be made, goes on. The states searched
  // and lost are remembered only where there is a choice: a state without one leads to a
  // single next state, so meeting it again costs at most the moves to the next choice, where
  // it is caught.
  const int wasteBefore = WasteSize;
  bool won = false;
  for (;;) {
    if (WasteSize > 0 && Fits(Cards[Waste[WasteSize - 1]])) {
      won = LayOrDeal(dealt, laidMask);
      break;
    }
    if (dealt == Count) {
      won = WasteSize == 0;
      break;
    }
    Waste[WasteSize++] = static_cast<std::uint8_t>(dealt++);
  }
  WasteSize = wasteBefore;
  return won;
}

bool TPairGames::LayOrDeal(int dealt, std::uint64_t laidMask) {
  // The top card fits. Laid at once, as in the whole game's last pass (see solver.cpp): once
  // the deck is empty; a card whose twin is laid or whose pair's piles are level; a card over
  // its twin.
  const int top = Waste[WasteSize - 1];
  const int kind = Cards[top].Kind;
  const int twin = Cards[top].Twin;
  const bool before = Laid[Cards[top].Under] == 2;
  const bool twinUnder = twin >= 0 && twin < dealt && ((laidMask >> twin) & 1) == 0;
  const bool onlyLay = dealt == Count || before || twinUnder;
  if (!onlyLay && !Visit(static_cast<std::uint64_t>(dealt) | laidMask << kDealtBits)) return false;
  --WasteSize;
  ++Laid[kind];
  bool won = Clearable(dealt, laidMask | std::uint64_t{1} << top);
  --Laid[kind];
  Waste[WasteSize++] = static_cast<std::uint8_t>(top);
  if (won || onlyLay) return won;
  Waste[WasteSize++] = static_cast<std::uint8_t>(dealt);
  won = Clearable(dealt + 1, laidMask);
  --WasteSize;
  return won;
}

}  // namespace velmoria::solver
