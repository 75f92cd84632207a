#pragma once

#include <string_view>

namespace velmoria::reliability {

// Feeds arbitrary bytes to velmoria-replay's input reader and to the game, and stops the
// program with a message when anything is wrong: a malformed line must end the run with the
// documented message and exit status 2, after exactly the trace of the commands before it;
// every line must be read as the script grammar says; and the game must keep its invariants
// after every command. A first line "# seed N" picks the deal.
void CheckReplayInput(std::string_view input);

}  // namespace velmoria::reliability
