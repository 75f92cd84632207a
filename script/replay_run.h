#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <ostream>
#include <string_view>

#include "game/game.h"
#include "script/replay_line.h"

namespace velmoria::replay {

// How a run of a script ended; the program that runs it turns this into its exit status.
enum class TReplayEnd {
  // At the end of the script, or after 'menu exit'.
  Finished,
  // The script could not be read or the trace could not be written.
  CannotReadOrWrite,
  // A malformed or too long line.
  BadLine,
};

// The longest line a script may have, without its line break: a command is a few dozen bytes,
// and a longer line is read no further, so that memory stays small whatever the input.
inline constexpr std::size_t kMaxLineBytes = 64 * 1024;

// Sends one command to the game through the entry point the window would use.
void Apply(TGame& game, const TCommand& command);

// Builds the game as the window does, with the given seed, then plays the script from `in`,
// echoing each command and the view operations it causes to `out`. A malformed or too long
// line, a failed read or a failed write stops the run with one line on `err`, which starts with
// `program`'s name.
TReplayEnd RunReplay(std::istream& in, std::ostream& out, std::ostream& err, std::uint32_t seed,
                     std::string_view program);

}  // namespace velmoria::replay
