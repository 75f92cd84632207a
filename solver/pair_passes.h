#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "solver/pair_games.h"
#include "solver/table_model.h"

namespace velmoria::solver {

// The small game of one pair alone, or two together, over both passes, from a state of the
// first pass: the rest of the first pass, the turn-over, and the last pass. Keep, of a line
// of the whole game from that state, only the deals and lays of the pairs' cards. Their part
// of the waste is a stack whose top every lay takes, and their heights change only by these
// lays, so what is left is a line of the pairs alone, except that its first pass may end at
// any time after their last card is dealt (the whole deck is dealt before the turn-over, but
// the real top may fit nowhere while theirs fits). Its last pass is the pairs' part of the
// real one, from their heights at the turn-over, and must clear them (TPairGames::Alone,
// Together). The marks of kept and reserved cards only forbid lays, which the small game
// allows, and the relaxed game (solver.cpp) ends its first pass at the same times. So a state
// from which the pairs alone cannot be cleared cannot be won.
class TPairPasses {
 public:
  // Reads where each pair's cards lie in the first pass of the deal of `table`.
  void Reset(const TTable& table);
  // Whether `pairs` (one, two or three, in increasing order) alone can still be cleared
  // from the first-pass state of `table`, a table of the deal last Reset.
  bool CanClear(const TTable& table, std::initializer_list<int> pairs, TPairGames& games);

  // The bytes this object holds, for the memory budget.
  static constexpr std::size_t kBytes = 12 * (std::size_t{1} << 12) + 512;

 private:
  void Load(const TTable& table, std::initializer_list<int> pairs);
  bool Search(int dealt, std::uint64_t laid);
  bool Visit(std::uint64_t key);

  // Each pair's first-pass positions, in order.
  std::array<std::array<std::uint8_t, kMostPairCards>, kPairCount> Positions{};
  std::array<int, kPairCount> PairCards{};

  // The game being searched: its pairs, their cards in the order they come, each as the
  // entry of Laid for its pair and index, its waste, and the cards laid of each pair and
  // index (the k-th pair's entries from k * kMostCardsToLay on).
  std::array<int, kMostSmallGamePairs> Pairs{};
  int PairsInGame = 0;
  int Count = 0;
  std::array<std::uint8_t, kMostSmallGameCards> Slot{};
  std::array<std::uint8_t, kMostSmallGameCards> Waste{};
  int WasteSize = 0;
  std::array<std::uint8_t, kMostSmallGamePairs * kMostCardsToLay> Laid{};
  int DealtAtStart = 0;
  std::uint64_t LaidAtStart = 0;
  TPairGames* Games = nullptr;
  // Its states searched and lost, by generation.
  std::vector<std::uint64_t> Seen;
  std::vector<std::uint32_t> SeenGeneration;
  std::uint32_t Generation = 0;
};

}  // namespace velmoria::solver
