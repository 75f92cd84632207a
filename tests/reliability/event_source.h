#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "game/game.h"
#include "script/replay_line.h"

namespace velmoria::reliability {

// The clicks of the greedy player's next move (greedy::GreedyClicks), as commands, so
// that a game it plays can be written down as a script.
std::vector<replay::TCommand> GreedyCommands(const TGame& game);

// Random events of every kind a person or a window can send: clicks anywhere, inside and on the
// exact edges of every place, with all three buttons; every menu command, greyed or not;
// repaints; and now and then the automatic player's move, so that games reach their end.
class TEventSource {
 public:
  explicit TEventSource(std::uint64_t seed) : Random(seed) {}

  // Appends the next event: one command, or the two clicks of a move.
  void Next(const TGame& game, std::vector<replay::TCommand>& out);

 private:
  std::int32_t Below(std::int32_t bound) {
    return static_cast<std::int32_t>(Random() % static_cast<std::uint64_t>(bound));
  }
  TMouseButton AnyButton();
  replay::TCommand Click(std::int32_t x, std::int32_t y) {
    return {replay::TCommandKind::Click, AnyButton(), x, y};
  }
  replay::TCommand ClickInside(std::int32_t left, std::int32_t top);
  replay::TCommand ClickOnEdge(std::int32_t left, std::int32_t top);
  replay::TCommand ClickFarOff();

  std::mt19937_64 Random;
};

}  // namespace velmoria::reliability
