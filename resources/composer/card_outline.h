#pragma once

#include "cards/picture_index.h"
#include "resources/composer/canvas.h"

namespace velmoria::composer {

// The one-pixel border with cut corners that every picture has; the three pixels outside each
// cut corner are given the ground again, in case a drawing reached into them.
void DrawCardOutline(TCanvas& card, TColour outline, TColour ground);

}  // namespace velmoria::composer
