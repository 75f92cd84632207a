#pragma once

#include "resources/composer/art_set.h"
#include "resources/composer/canvas.h"

namespace velmoria::composer {

// The card's back: the dancing couple of back.txt, centred on white inside the black border.
TCanvas PaintBack(const TArtSet& art);

// The window's icon, exactly as icon.txt draws it; every cell must be opaque.
TCanvas PaintIcon(const TArtSet& art, int size);

}  // namespace velmoria::composer
