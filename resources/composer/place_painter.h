#pragma once

#include "resources/composer/canvas.h"

namespace velmoria::composer {

// The three pictures drawn on the table green where no card lies: an empty place, the empty deck
// that may be turned over again (a ring), and the empty deck that may not (a cross).
TCanvas PaintEmptyPlace();
TCanvas PaintRing();
TCanvas PaintCross();

}  // namespace velmoria::composer
