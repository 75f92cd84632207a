#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "solver/table_model.h"

namespace velmoria::solver {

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
  // turn-over: can the pair alone be cleared?
  bool Alone(int pair, int high, int low);
  // The same for two pairs together.
  bool Together(int pair, int high, int low, int other, int otherHigh, int otherLow);
  // The heights (high, low) Alone allows for a pair, as bit `low` of row `high`.
  const std::array<std::uint8_t, 7>& AloneRows(int pair) const { return AloneAllowed[pair]; }

  // Called at each turn-over, before AloneNow is asked about its last pass.
  void NewLastPass(const TTable& table);
  // Within the last pass of `table`: can the pair alone still be cleared from here?
  bool AloneNow(const TTable& table, int pair);

  // The bytes this object holds, for the memory budget.
  static constexpr std::size_t kBytes = 64 * 1024;

 private:
  // One card of a small game: its kind, and where its twin lies in the game (-1: none).
  struct TCard {
    std::uint8_t Kind;
    std::int8_t Twin;
  };
  // Searches a last pass: `cards` in the order they come, the first `dealt` of them dealt
  // and those not in `laidMask` on the waste in that order; `laid` holds the cards laid of
  // each kind.
  bool Clearable(int dealt, std::uint32_t laidMask);
  bool Fits(int kind) const;
  // Starts a search of the small game in Cards, with an empty waste.
  void Load();
  bool Visit(std::uint32_t key);
  // Cards of the second pass for heights (high, low) of a pair, in the order they come.
  void AddSecondPass(int pair, int high, int low);
  void LinkTwins();

  // The first-pass positions of each pair's cards, in order, with their kinds.
  std::array<std::array<std::uint8_t, 12>, kPairCount> PairPositions{};
  std::array<int, kPairCount> PairCards{};
  const TTable* Table = nullptr;

  std::array<std::array<std::uint8_t, 7>, kPairCount> AloneAllowed{};
  // Two bits per entry of Together's answers: 0 not known yet, 1 no, 2 yes.
  std::vector<std::uint8_t> TogetherKnown;

  // The small game being searched.
  std::array<TCard, 24> Cards{};
  int Count = 0;
  std::array<std::uint8_t, kKindCount> Laid{};
  std::array<std::uint8_t, 24> Waste{};
  int WasteSize = 0;
  // States of the small game already searched and lost, by generation.
  std::vector<std::uint32_t> Seen;
  std::vector<std::uint32_t> SeenGeneration;
  std::uint32_t Generation = 0;

  // Answers of AloneNow within one last pass, forgotten at the next turn-over.
  struct TNowEntry {
    std::uint32_t Key = 0;
    std::uint32_t Stamp = 0;
  };
  std::array<TNowEntry, 2048> NowCache{};
  std::uint32_t NowStamp = 0;
  // Each pair's positions in the last pass, in order.
  std::array<std::array<std::uint8_t, 12>, kPairCount> NowPositions{};
  std::array<int, kPairCount> NowCards{};
};

}  // namespace velmoria::solver
