#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace velmoria::cli {

// The seed that deals a game: the same seed gives the same deal in the window and every tool.
using TSeed = std::uint32_t;
inline constexpr TSeed kLeastSeed = 0;
inline constexpr TSeed kMostSeed = std::numeric_limits<TSeed>::max();

// A seed in decimal digits only, or nothing.
std::optional<TSeed> ParseSeed(std::string_view text);

// The seeds there are, "0...4294967295".
std::string SeedRange();

// Why `text` is no seed: "bad seed 'TEXT': use 0...4294967295", with TEXT quoted escaped.
std::string BadSeed(std::string_view text);

// The seed of a game dealt without one asked for: the current time in whole seconds.
TSeed ClockSeed();

}  // namespace velmoria::cli
