#pragma once

#include "resources/composer/art_set.h"
#include "resources/composer/canvas.h"

namespace velmoria::composer {

// The framed, double-headed figure of a jack (court 0), queen (1) or king (2): the upper half is
// drawn from the rank's grid, dressed in the suit's colours, with the suit's own piece on top and
// the suit sign in the frame's corner; the lower half is the upper one turned through 180 degrees.
void PaintCourtFigure(TCanvas& card, const TArtSet& art, int suit, int court);

}  // namespace velmoria::composer
