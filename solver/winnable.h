#pragma once
#include <chrono>
#include "game/game.h"
namespace velmoria::solver {
enum class TWinnable { Yes, No, Unknown };
// Reads the table of `game` as just dealt (strict or random deal mode, right after NewDeal)
// and searches it for at most `budget`; Yes only when a winning line was found.
TWinnable ProveWinnable(const TGame& game, std::chrono::milliseconds budget);
}  // namespace velmoria::solver
