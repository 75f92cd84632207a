#pragma once

#include <array>
#include <cstdint>

#include "cards/card.h"
#include "game/game.h"
#include "game/geometry.h"
#include "game/rules.h"

namespace velmoria::solver {

// Two rows of four suits, two piles of each suit in a row.
inline constexpr int kPairCount = kRowCount * kSuitCount;

// What a player with full knowledge sees of a deal before the first click.
struct TDeal {
  std::uint32_t Seed = 0;
  // The order of the first pass; card 0 already lies on the waste.
  std::array<TCard, kDealtCards> Order{};
  // Cards in Order. A smaller deal, for checking the solver, holds every card of some pairs
  // and none of the others, whose piles then count as complete from the start.
  int Count = kDealtCards;
  // Passes through the deck: as many as the game has; 1 makes the deck's order the last pass
  // at once, the situation the second pass of a game starts from.
  int Passes = kPassesPerGame;
  // The two columns of each pair of piles, the left one first. Pair = row * 4 + suit.
  std::array<std::array<std::int32_t, 2>, kPairCount> Columns{};
};

// The first deal of the game the window builds with this seed, as ReadDeal of that game
// reads it, from the deck's shuffle alone.
TDeal ReadDeal(std::uint32_t seed);
// Reads the deal of a game just built with this seed.
TDeal ReadDeal(const TGame& game, std::uint32_t seed);

}  // namespace velmoria::solver
