/*
 * Turns a deal into pile heights, counts of laid cards and two passes through the deck, and keeps
 * them in step while a search lays, deals and turns over. A move changes the current pass and, for
 * a lay, the heights and counts both passes share; its undo takes back just that, so undos must
 * run in the reverse order of the moves. Turning over builds the second pass from the counts and
 * leaves the first untouched, so going back only switches the index.
 */
#include "solver/table_model.h"

#include <algorithm>
#include <span>

namespace velmoria::solver {

namespace {

static_assert(kPassesPerGame == 2, "the table knows a first pass and the last one");

// Cards of each kind not laid yet.
int Left(int laid) {
  return kPackCount - laid;
}

// Reads only Kind and Length, so both must be final before the call. Kinds 5, 9, 5 give Twin 2,
// -1, 0: the second 5 finds position 0 in `seen` and links both ways.
void FindTwins(TPass& pass) {
  std::array<int, kKindCount> seen;
  seen.fill(-1);
  std::array<std::uint8_t, kPairCount> places{};
  for (int p = 0; p < pass.Length; ++p) {
    pass.Place[p] = places[PairOf(pass.Kind[p])]++;
    pass.Twin[p] = -1;
    const int other = seen[pass.Kind[p]];
    if (other >= 0) {
      pass.Twin[p] = static_cast<std::int8_t>(other);
      pass.Twin[other] = static_cast<std::int8_t>(p);
    }
    seen[pass.Kind[p]] = p;
  }
  // The empty entry at Length starts the backward sweep and also answers for a deck dealt to its
  // end.
  pass.Coming[pass.Length] = {};
  for (int p = pass.Length - 1; p >= 0; --p) {
    pass.Coming[p] = pass.Coming[p + 1];
    pass.Coming[p][PairOf(pass.Kind[p])] |= static_cast<std::uint8_t>(1u << HeightOf(pass.Kind[p]));
  }
}

}  // namespace

// Meant for dealt cards: a founding card, at height 0, would come out as the last kind of the pair
// before.
int KindOf(TCard card) {
  const TRankPlace place = kRankPlaces[card.Rank];
  return KindAt(place.Row * kSuitCount + card.Suit, place.Height);
}

TTable::TTable(const TDeal& deal) {
  TPass& first = Passes[0];
  first.Length = deal.Count;
  std::array<bool, kKindCount> seen{};
  for (auto& positions : KindPositions) positions = {-1, -1};
  for (int pair = 0; pair < kPairCount; ++pair) {
    Heights[pair * 2] = Heights[pair * 2 + 1] = static_cast<std::uint8_t>(LastHeight(pair));
    for (int height = 1; height <= LastHeight(pair); ++height) {
      LaidCount[KindAt(pair, height)] = kPackCount;
    }
  }
  LaidTotal = kDealtCards;
  for (int p = 0; p < deal.Count; ++p) {
    const int kind = KindOf(deal.Order[p]);
    // One dealt card empties both piles of its pair, while pairs without any stay finished. A
    // partial deal must therefore hold whole pairs, or heights and LaidCount disagree.
    Heights[PairOf(kind) * 2] = Heights[PairOf(kind) * 2 + 1] = 0;
    --LaidCount[kind];
    --LaidTotal;
  }
  for (int p = 0; p < deal.Count; ++p) {
    const int kind = KindOf(deal.Order[p]);
    first.Kind[p] = static_cast<std::uint8_t>(kind);
    KindPositions[kind][seen[kind] ? 1 : 0] = p;
    seen[kind] = true;
  }
  for (int pair = 0; pair < kPairCount; ++pair) CodePairHeights(pair);
  FindTwins(first);
  // The new deal turns the first card onto the waste.
  first.Dealt = 1;
  first.Waste[0] = 0;
  first.WasteSize = 1;
  // With one pass to play, the first order becomes the last pass, copied once its twins and waste
  // are set.
  if (deal.Passes == 1) {
    Passes[1] = first;
    PassIndex = 1;
  }
}

void TTable::CodePairHeights(int pair) {
  // a * (a + 1) / 2 + b for a >= b, read from a table of every two heights.
  static constexpr auto kCodes = [] {
    std::array<std::array<std::uint8_t, kMostCardsToLay + 1>, kMostCardsToLay + 1> codes{};
    for (int x = 0; x <= kMostCardsToLay; ++x) {
      for (int y = 0; y <= kMostCardsToLay; ++y) {
        const int a = std::max(x, y);
        const int b = std::min(x, y);
        codes[x][y] = static_cast<std::uint8_t>(a * (a + 1) / 2 + b);
      }
    }
    return codes;
  }();
  // Heights 2 and 4, either way round, give 4 * 5 / 2 + 2 = 12. The pair's old five bits are
  // cleared first, since OR alone would mix both codes.
  const int shift = 5 * pair;
  PairHeightsCode = (PairHeightsCode & ~(std::uint64_t{31} << shift)) |
                    std::uint64_t{kCodes[Heights[pair * 2]][Heights[pair * 2 + 1]]} << shift;
}

int TTable::Lay(int side) {
  TPass& pass = Current();
  const int position = pass.Waste[--pass.WasteSize];
  const int kind = pass.Kind[position];
  pass.Laid.Set(position);
  pass.PairLaid[PairOf(kind)] |= 1u << pass.Place[position];
  ++Heights[PairOf(kind) * 2 + side];
  CodePairHeights(PairOf(kind));
  ++LaidCount[kind];
  ++LaidTotal;
  return position;
}

void TTable::UndoLay(int side, int position) {
  TPass& pass = Current();
  const int kind = pass.Kind[position];
  pass.Laid.Clear(position);
  pass.PairLaid[PairOf(kind)] &= ~(1u << pass.Place[position]);
  --Heights[PairOf(kind) * 2 + side];
  CodePairHeights(PairOf(kind));
  --LaidCount[kind];
  --LaidTotal;
  pass.Waste[pass.WasteSize++] = static_cast<std::uint8_t>(position);
}

void TTable::Deal() {
  TPass& pass = Current();
  pass.Waste[pass.WasteSize++] = static_cast<std::uint8_t>(pass.Dealt++);
}

void TTable::UndoDeal() {
  TPass& pass = Current();
  --pass.WasteSize;
  --pass.Dealt;
}

void TTable::TurnOver() {
  const TPass& first = Passes[0];
  TPass& second = Passes[1];
  // An earlier branch may have filled this pass; the appending below needs Length back at 0.
  second = TPass{};
  std::array<std::uint8_t, kKindCount> left{};
  for (int kind = 0; kind < kKindCount; ++kind)
    left[kind] = static_cast<std::uint8_t>(Left(LaidCount[kind]));
  DealtAgain(std::span<const std::uint8_t>(first.Kind.data(), first.Length), left,
             [&](std::int32_t p) { second.Kind[second.Length++] = first.Kind[p]; });
  FindTwins(second);
  PassIndex = 1;
}

TBits TTable::Remainder() const {
  TBits bits;
  for (int kind = 0; kind < kKindCount; ++kind) {
    const int left = Left(LaidCount[kind]);
    // Kind 3 sets bit 6 with one card left and bit 7 with two.
    if (left & 1) bits.Set(kind * 2);
    if (left & 2) bits.Set(kind * 2 + 1);
  }
  return bits;
}

}  // namespace velmoria::solver
