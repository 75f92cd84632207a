#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/game.h"
#include "script/replay_line.h"
#include "tests/reliability/soak_view.h"

namespace velmoria::reliability {

using TCommands = std::vector<replay::TCommand>;

// The game's invariants and what its view shows, in one text; empty when all is well.
std::string CheckAll(const TGame& game, const TSoakView& view);

struct TFault {
  // How many commands had run when the fault showed; 0 for a fault of the first deal.
  std::size_t CommandsRun = 0;
  std::string Message;
};

// Plays the commands on a new game with the seed, as velmoria-replay does (up to an exit),
// and checks everything after the first deal and after every command.
std::optional<TFault> PlayChecked(std::uint32_t seed, const TCommands& commands);

// Makes a failing script short: cuts it after the command that broke the game, then drops
// pieces, largest first, as long as the rest still fails. `fails` says after how many commands
// a script breaks, or nothing when it plays clean. At most `budget` tries.
using TFirstFault = std::function<std::optional<std::size_t>(const TCommands&)>;
TCommands Shrink(TCommands commands, const TFirstFault& fails, int budget);

// What a failing run prints: the fault, and a short script that shows it, headed by its seed.
std::string FaultReport(std::uint32_t seed, const TCommands& commands, const TFault& fault);

}  // namespace velmoria::reliability
