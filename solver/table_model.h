#pragma once

#include <array>
#include <cstdint>

#include "solver/deal.h"

namespace velmoria::solver {

// A card as the piles see it: which pair of piles takes it and how high it stands on its pile,
// as the row's rule ranks it (its founding card at height 0, so the dealt cards from 1 up).
// Kind = pair * kMostCardsToLay + height - 1; the top row leaves its last kind unused.
inline constexpr int kKindCount = kPairCount * kMostCardsToLay;
constexpr int PairOf(int kind) {
  return kind / kMostCardsToLay;
}
constexpr int HeightOf(int kind) {
  return kind % kMostCardsToLay + 1;
}
constexpr int RowOfPair(int pair) {
  return pair / kSuitCount;
}
constexpr int LastHeight(int pair) {
  return CardsToLay(RowOfPair(pair));
}
constexpr int KindAt(int pair, int height) {
  return pair * kMostCardsToLay + height - 1;
}
int KindOf(TCard card);

// 128 bits: a set of deck positions, or a search state packed into a key.
struct TBits {
  std::uint64_t Low = 0;
  std::uint64_t High = 0;

  void Set(int bit) { (bit < 64 ? Low : High) |= std::uint64_t{1} << (bit & 63); }
  void Clear(int bit) { (bit < 64 ? Low : High) &= ~(std::uint64_t{1} << (bit & 63)); }
  bool Has(int bit) const { return (((bit < 64 ? Low : High) >> (bit & 63)) & 1) != 0; }
  friend bool operator==(const TBits&, const TBits&) = default;
};

// One pass through the deck: its order, how far it is dealt and what lies on the waste.
struct TPass {
  std::array<std::uint8_t, kDealtCards> Kind{};
  // The position of the other card of the same kind in this pass, -1 when there is none.
  std::array<std::int8_t, kDealtCards> Twin{};
  // Bit h of Coming[p][pair]: a card of that pair and height lies at position p or later.
  std::array<std::array<std::uint8_t, kPairCount>, kDealtCards + 1> Coming{};
  int Length = 0;
  int Dealt = 0;
  // Deck positions, bottom card first.
  std::array<std::uint8_t, kDealtCards> Waste{};
  int WasteSize = 0;
  TBits Laid;
  // Each position's place among its pair's positions in this pass, and for each pair the
  // places of its cards laid in this pass, as bits: the pair's part of the pass, kept as the
  // cards are laid so that the small games need not gather it from Laid.
  std::array<std::uint8_t, kDealtCards> Place{};
  std::array<std::uint32_t, kPairCount> PairLaid{};
};

// The table of a game reduced to what decides its future: 16 pile heights, the cards laid of
// each kind, and the two passes. A few hundred bytes instead of the engine's whole grid, with
// every move undone in place, so that a search can afford millions of them.
class TTable {
 public:
  explicit TTable(const TDeal& deal);

  TPass& Current() { return Passes[PassIndex]; }
  const TPass& Current() const { return Passes[PassIndex]; }
  const TPass& Pass(int index) const { return Passes[index]; }
  bool LastPass() const { return PassIndex == kPassesPerGame - 1; }
  bool DeckEmpty() const { return Current().Dealt == Current().Length; }
  bool Complete() const { return LaidTotal == kDealtCards; }
  int LaidTotal = 0;

  // The kind of the waste's top card, -1 for an empty waste.
  int TopKind() const {
    const TPass& pass = Current();
    if (pass.WasteSize == 0) return -1;
    return pass.Kind[pass.Waste[pass.WasteSize - 1]];
  }
  // The pile (0 or 1 of the card's pair) that takes the waste's top card, the left one when
  // both do; -1 when it fits nowhere. Inline: the search asks at nearly every state.
  int FitSide() const {
    const int kind = TopKind();
    if (kind < 0) return -1;
    const int pair = PairOf(kind);
    const int below = HeightOf(kind) - 1;
    if (Heights[pair * 2] == below) return 0;
    if (Heights[pair * 2 + 1] == below) return 1;
    return -1;
  }
  int Height(int pair, int side) const { return Heights[pair * 2 + side]; }
  // The heights of all pairs in one word, five bits a pair: for heights a >= b of its two
  // piles, a * (a + 1) / 2 + b (which pile is which does not matter). Kept as cards are laid.
  std::uint64_t HeightsCode() const { return PairHeightsCode; }
  int LaidOfKind(int kind) const { return LaidCount[kind]; }
  // Where the two cards of a kind lie in the first pass.
  const std::array<int, 2>& FirstPositions(int kind) const { return KindPositions[kind]; }
  // Whether a card of this kind is still to come in the first pass.
  bool StillInFirstDeck(int kind) const {
    return KindPositions[kind][0] >= Passes[0].Dealt || KindPositions[kind][1] >= Passes[0].Dealt;
  }

  // Lays the waste's top card on a pile of its pair; returns the deck position it came from.
  int Lay(int side);
  void UndoLay(int side, int position);
  void Deal();
  void UndoDeal();

  // The second pass deals what is left on the waste as the rules' DealtAgain orders it: a kind
  // left once takes its first copy's place, whichever copy it was, so the order depends only
  // on how many of each kind are left.
  void TurnOver();
  void UndoTurnOver() { PassIndex = 0; }

  // How many of each kind are left, two bits a kind: the whole of what the second pass
  // depends on.
  TBits Remainder() const;

 private:
  void CodePairHeights(int pair);
  std::array<std::uint8_t, kPairCount * 2> Heights{};
  std::uint64_t PairHeightsCode = 0;
  std::array<std::uint8_t, kKindCount> LaidCount{};
  std::array<TPass, kPassesPerGame> Passes{};
  int PassIndex = 0;
  // Where the two cards of each kind lie in the first pass; -1 for the kinds no pile takes.
  std::array<std::array<int, 2>, kKindCount> KindPositions{};
};

}  // namespace velmoria::solver
