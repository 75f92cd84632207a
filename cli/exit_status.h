#pragma once

namespace velmoria::cli {

// The exit statuses of every program of the game, the window and the tools alike. The script
// layer's run of a script, below this module, says how it ended (replay::TReplayEnd), and
// velmoria-replay turns that into one of these.
inline constexpr int kExitOk = 0;
// What the program was asked for could not be done: a file or the display could not be opened,
// read or written, memory ran out, or a result did not hold up.
inline constexpr int kExitFailure = 1;
// A bad argument or a malformed input, said in one line on standard error.
inline constexpr int kExitBadArguments = 2;

}  // namespace velmoria::cli
