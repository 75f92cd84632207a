#pragma once

#include <cstdint>
#include <istream>
#include <ostream>

#include "game/game.h"
#include "tools/replay/replay_line.h"

namespace velmoria::replay {

inline constexpr int kExitOk = 0;
inline constexpr int kExitBadInput = 2;

// Sends one command to the game through the entry point the window would use.
void Apply(TGame& game, const TCommand& command);

// Builds the game as the window does, with the given seed, then plays the script from `in`,
// echoing each command and the view operations it causes to `out`. A malformed line stops the
// run with a message on `err`. Returns the exit status.
int RunReplay(std::istream& in, std::ostream& out, std::ostream& err, std::uint32_t seed);

}  // namespace velmoria::replay
