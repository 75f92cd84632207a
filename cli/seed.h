#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cards/random_source.h"

namespace velmoria::cli {

// The seeds are the random source's (cards/random_source.h); the command lines name them so.
using velmoria::kLeastSeed;
using velmoria::kMostSeed;
using velmoria::TSeed;

// A seed in decimal digits only, or nothing.
std::optional<TSeed> ParseSeed(std::string_view text);

// The seeds there are, "0...4294967295".
std::string SeedRange();

// Why `text` is no seed: "bad seed 'TEXT': use 0...4294967295", with TEXT quoted escaped.
std::string BadSeed(std::string_view text);

// The seed of a game dealt without one asked for: the current time in whole seconds.
TSeed ClockSeed();

}  // namespace velmoria::cli
