#pragma once

#include "resources/composer/canvas.h"

namespace velmoria::composer {

inline constexpr int kCardWidth = 71;
inline constexpr int kCardHeight = 96;

// The one-pixel border with cut corners that every picture has; the three pixels outside each
// cut corner are given the ground again, in case a drawing reached into them.
void DrawCardOutline(TCanvas& card, TColour outline, TColour ground);

}  // namespace velmoria::composer
