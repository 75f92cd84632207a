#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "solver/pair_games.h"
#include "solver/table_model.h"

namespace velmoria::solver {

// The small game of one pair alone over both passes, from a state of the first pass: the
// rest of the first pass, the turn-over, and the last pass. Keep, of a line of the whole game
// from that state, only the deals and lays of the pair's cards. The pair's part of the waste
// is a stack whose top every lay takes, and its heights change only by these lays, so what
// is left is a line of the pair alone, except that its first pass may end at any time after
// its last card is dealt (the whole deck is dealt before the turn-over, but the real top may
// fit nowhere while the pair's top fits). Its last pass is the pair's part of the real one,
// from its heights at the turn-over, and must clear the pair (TPairGames::Alone). The
// marks of kept and reserved cards only forbid lays, which the small game allows, and the
// relaxed game (solver.cpp) ends its first pass at the same times. So a state from which the
// pair alone cannot be cleared cannot be won.
class TPairPasses {
 public:
  // Whether `pair` alone can still be cleared from the first-pass state of `table`.
  bool CanClear(const TTable& table, int pair, TPairGames& games);

  // The bytes this object holds, for the memory budget.
  static constexpr std::size_t kBytes = 8 * (std::size_t{1} << 12) + 256;

 private:
  bool Search(int dealt, std::uint32_t laid);
  bool Visit(std::uint32_t key);

  // The game being searched: the pair, its cards' indices in its chain in the order they
  // come, its waste, and its cards laid of each index.
  int Pair = 0;
  int Count = 0;
  std::array<std::uint8_t, kMostPairCards> Index{};
  std::array<std::uint8_t, kMostPairCards> Waste{};
  int WasteSize = 0;
  std::array<std::uint8_t, kMostCardsToLay> Laid{};
  TPairGames* Games = nullptr;
  // Its states searched and lost, by generation.
  std::vector<std::uint32_t> Seen;
  std::vector<std::uint32_t> SeenGeneration;
  std::uint32_t Generation = 0;
};

}  // namespace velmoria::solver
