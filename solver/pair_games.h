#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "cards/deck.h"
#include "solver/table_model.h"

namespace velmoria::solver {

// Heights a pile can stand at, 0 ... kMostCardsToLay cards laid on its founding card.
inline constexpr int kPileHeights = kMostCardsToLay + 1;
// The cards a pair takes: both copies of each of its kinds.
inline constexpr int kMostPairCards = kPackCount * kMostCardsToLay;
// The small games take up to three pairs.
inline constexpr int kMostSmallGamePairs = 3;
inline constexpr int kMostSmallGameCards = kMostSmallGamePairs * kMostPairCards;

// A pair and the heights of its two piles, the higher first.
struct TPairHeights {
  int Pair;
  int High;
  int Low;
};

// The small games of one or two pairs alone: the deal with every card of the other pairs
// taken out. Keep, of any line of the whole game, only the deals and lays of the cards of a
// set of pairs. Those cards' part of the waste is a stack whose top every lay takes (the top
// of the waste is on top of any part of it), and the pairs' heights change only by these
// lays, so what is left is a line of the small game. A line that wins the whole game lays
// every card, so it clears every small game in the last pass: a small game that cannot be
// cleared from a table means the whole game cannot be won from it. The small games are
// searched in full, once per deal, and remembered.
class TPairGames {
 public:
  // Reads where the deal's cards lie in its first pass.
  void Reset(const TTable& table);

  // The second pass, for a pair whose piles stand `high` and `low` cards tall at the
  // turn-over: can the pair alone be cleared? Searched when first asked, then remembered for
  // the deal: most deals ask about few of the heights.
  bool Alone(int pair, int high, int low) {
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << low);
    if ((AloneKnown[pair][high] & bit) == 0) LearnAlone(pair, high, low);
    return (AloneAllowed[pair][high] & bit) != 0;
  }
  // The same for two pairs together.
  bool Together(int pair, int high, int low, int other, int otherHigh, int otherLow);
  // The same for three pairs together, given in increasing order of the pair.
  bool Together(const std::array<TPairHeights, kMostSmallGamePairs>& pairs);

  // Called at each turn-over, before MovedPairClearable is asked about its last pass.
  void NewLastPass(const TTable& table);
  // Within the last pass of `table`: can the pair alone still be cleared from here, and
  // (`withOthers`) together with each other pair?
  bool MovedPairClearable(const TTable& table, int pair, bool withOthers);

  // Entries of the answers about two pairs within last passes, and about three pairs.
  static constexpr int kTogetherNowBits = 15;
  static constexpr int kThreeBits = 14;
  // The bytes this object holds, for the memory budget.
  static constexpr std::size_t kBytes =
      96 * 1024 + (std::size_t{8} << kTogetherNowBits) + (std::size_t{8} << kThreeBits);

 private:
  // One card of a small game: its kind, where its twin lies in the game (-1: none), and the
  // entry of Laid that it fits over: the kind before it, or for a pile's first card one that
  // always reads 2.
  struct TSmallGameCard {
    std::uint8_t Kind;
    std::int8_t Twin;
    std::uint8_t Under;
  };
  static TSmallGameCard SmallGameCard(int kind, int twin);
  // The two heights of a pair in one number below kPileHeights * kPileHeights.
  static constexpr int HeightCode(int high, int low) { return high * kPileHeights + low; }
  // Laid's entry that always reads two cards laid.
  static constexpr int kFoundation = kKindCount;
  // Searches a last pass: `cards` in the order they come, the first `dealt` of them dealt
  // and those not in `laidMask` on the waste in that order; `laid` holds the cards laid of
  // each kind.
  bool Clearable(int dealt, std::uint64_t laidMask);
  // Clearable's step when the top card fits: lay it, or deal over it.
  bool LayOrDeal(int dealt, std::uint64_t laidMask);
  bool Fits(const TSmallGameCard& card) const { return Laid[card.Kind] < Laid[card.Under]; }
  // A pair's part of the last pass: its cards dealt, and which of them were laid.
  struct TPairNow {
    int Dealt = 0;
    std::uint32_t Laid = 0;
  };
  std::array<TPairNow, kPairCount> PairsNow(const TPass& pass) const;
  // Starts a search of the small game of these pairs in the last pass of `table`.
  void LoadNow(const TTable& table, std::initializer_list<int> pairs);
  // Searches it from the state with `dealt` of its cards dealt and `laidMask` laid.
  bool ClearableNow(int dealt, std::uint64_t laidMask);
  // Starts a search of the small game in Cards, with an empty waste.
  void Load();
  bool Visit(std::uint64_t key);
  bool TogetherSearch(int pair, int high, int low, int other, int otherHigh, int otherLow);
  // Cards of the second pass for heights (high, low) of a pair, in the order they come.
  void AddSecondPass(int pair, int high, int low);
  void LinkTwins();

  // The first-pass positions of each pair's cards, in order, with each its kind, its index in
  // the pair's chain and which copy of the kind it is (0 the earlier).
  struct TPairCard {
    std::uint8_t Position, Kind, Index, Copy;
  };
  std::array<std::array<TPairCard, kMostPairCards>, kPairCount> PairPositions{};
  std::array<int, kPairCount> PairCards{};
  const TTable* Table = nullptr;

  void LearnAlone(int pair, int high, int low);
  // Whether each card of the pair's last pass, from these heights, fits as it comes: the pair
  // can then be cleared without ever leaving a card on the waste.
  bool LaidAsDealt(int pair, int high, int low) {
    const std::uint8_t bit = static_cast<std::uint8_t>(1u << low);
    if ((AsDealtKnown[pair][high] & bit) == 0) LearnAsDealt(pair, high, low);
    return (AsDealtAllowed[pair][high] & bit) != 0;
  }
  void LearnAsDealt(int pair, int high, int low);
  // Alone's answers for the deal, as bit `low` of row `high`: those searched, and of them
  // those that can be cleared.
  std::array<std::array<std::uint8_t, kPileHeights>, kPairCount> AloneKnown{};
  std::array<std::array<std::uint8_t, kPileHeights>, kPairCount> AloneAllowed{};
  // LaidAsDealt's answers, the same way.
  std::array<std::array<std::uint8_t, kPileHeights>, kPairCount> AsDealtKnown{};
  std::array<std::array<std::uint8_t, kPileHeights>, kPairCount> AsDealtAllowed{};
  // Two bits per entry of Together's answers: 0 not known yet, 1 no, 2 yes; and a bit for each
  // block of it written in this deal.
  std::vector<std::uint8_t> TogetherKnown;
  std::vector<std::uint64_t> TogetherBlocksWritten;
  void ForgetTogether();
  // Answers about three pairs: for most heights at each turn-over there are too many to
  // keep them all, so each entry holds its key, the deal's stamp and the answer in one word,
  // and an answer forgotten is searched again.
  std::vector<std::uint64_t> ThreeCache;
  std::uint64_t ThreeStamp = 0;

  // The small game being searched.
  std::array<TSmallGameCard, kMostSmallGameCards> Cards{};
  int Count = 0;
  std::array<std::uint8_t, kKindCount + 1> Laid{};
  std::array<std::uint8_t, kMostSmallGameCards> Waste{};
  int WasteSize = 0;
  // States of the small game already searched and lost, by generation.
  std::vector<std::uint64_t> Seen;
  std::vector<std::uint32_t> SeenGeneration;
  std::uint32_t Generation = 0;

  // Answers of MovedPairClearable for the deal, about one pair and about two, by their
  // heights at the turn-over and their cards dealt and laid since.
  struct TNowEntry {
    std::uint32_t Key = 0;
    std::uint32_t Stamp = 0;
  };
  static constexpr int kNowBits = 12;
  std::array<TNowEntry, std::size_t{1} << kNowBits> NowCache{};
  std::uint32_t NowStamp = 0;
  std::vector<std::uint64_t> TogetherNowCache;
  std::uint32_t TogetherNowStamp = 0;
  // Each pair's positions in the last pass, in order.
  std::array<std::array<std::uint8_t, kMostPairCards>, kPairCount> NowPositions{};
  std::array<std::uint8_t, kPairCount> NowCards{};
  // Each pair's cards before each position.
  std::array<std::array<std::uint8_t, kPairCount>, kDealtCards + 1> NowDealtBefore{};
  // Each pair's heights at the turn-over, as HeightCode gives them.
  std::array<std::uint8_t, kPairCount> NowHeights{};
};

}  // namespace velmoria::solver
