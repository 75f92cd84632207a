#pragma once

#include <cstdint>

namespace velmoria::stats {

// Plays the deal of `seed` again, by the solver or by the greedy player (on the model its
// counts come from): whether it wins. A report's won seed that does not is a report changed by
// hand.
bool WonAgain(std::uint32_t seed, bool solver);

}  // namespace velmoria::stats
