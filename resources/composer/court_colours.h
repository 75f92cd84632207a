#pragma once

#include <array>
#include <string>

#include "resources/composer/art_book.h"

namespace velmoria::composer {

// For each suit (clubs, diamonds, hearts, spades), the colours a court figure's "$role" symbols
// stand for, so one drawing per rank dresses differently in each suit.
using TCourtColours = std::array<TRoles, 4>;

TCourtColours LoadCourtColours(const std::string& path);
TCourtColours ParseCourtColours(const std::string& text, const std::string& origin);

}  // namespace velmoria::composer
