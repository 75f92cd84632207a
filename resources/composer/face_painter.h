#pragma once

#include "resources/composer/art_set.h"
#include "resources/composer/canvas.h"

namespace velmoria::composer {

// Suit 0 clubs ... 3 spades, rank 0 ace ... 12 king.
TCanvas PaintFace(const TArtSet& art, int suit, int rank);

}  // namespace velmoria::composer
