#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <array>
#include <cstdint>

#include "game/geometry.h"
#include "game/view.h"

namespace velmoria {

// The whole picture set as one image over the compiled-in strip: nothing is copied.
QImage CardStripImage();
// The 32 x 32 window icon, likewise.
QImage IconImage();
// Where picture `index` lies within the strip.
QRect PictureRect(std::int32_t index);

// Draws picture `index` of `strip` at full size with its top-left pixel at (x, y); an index
// outside the set draws nothing. The painter must have smooth pixmap transformation off, so
// that a screen of a whole scale enlarges the pixel art by repeating pixels instead of
// blurring. At a scale that is not whole every picture pixel covers the same area, with its
// colour mixed into its neighbour's only in the device pixels on their border.
void DrawPicture(QPainter& painter, const QImage& strip, TPoint place, std::int32_t index);

}  // namespace velmoria
