/*
 * Implements the pixel grid that the painters draw on, stored row by row in one vector. Get and
 * Set pass through Index, which checks the bounds, and the block operations are built on them, so
 * they throw at the first pixel off the grid. Pixels written before that stay changed.
 */
#include "resources/composer/canvas.h"

#include <stdexcept>
#include <string>

namespace velmoria::composer {

TCanvas::TCanvas(int width, int height, TColour ground)
    : W(width), H(height), Data(static_cast<std::size_t>(width) * height, ground) {}

int TCanvas::Index(int x, int y) const {
  if (x < 0 || y < 0 || x >= W || y >= H) {
    throw std::runtime_error("pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                             ") is off the " + std::to_string(W) + " x " + std::to_string(H) +
                             " picture");
  }
  return y * W + x;
}

TColour TCanvas::Get(int x, int y) const {
  return Data[Index(x, y)];
}

void TCanvas::Set(int x, int y, TColour colour) {
  Data[Index(x, y)] = colour;
}

void TCanvas::FillRect(int left, int top, int width, int height, TColour colour) {
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) Set(x, y, colour);
  }
}

void TCanvas::Draw(const TArtPicture& picture, const TRoles& roles, int left, int top,
                   bool turned) {
  for (int y = 0; y < picture.Height; ++y) {
    for (int x = 0; x < picture.Width; ++x) {
      const auto colour = picture.ColourAt(x, y, roles);
      // Skipping before Set keeps the ground visible and lets see-through cells hang over the
      // canvas edge without an error.
      if (!colour) continue;
      if (turned) {
        // Both axes are reversed within the block: for a 5 x 3 picture at (0, 0), cell (0, 0) goes
        // to (4, 2).
        Set(left + picture.Width - 1 - x, top + picture.Height - 1 - y, *colour);
      } else {
        Set(left + x, top + y, *colour);
      }
    }
  }
}

void TCanvas::DrawCentred(const TArtPicture& picture, const TRoles& roles, int centreX, int centreY,
                          bool turned) {
  // Turned, the centre cell (w / 2, h / 2) lands on (w - 1 - w / 2, h - 1 - h / 2) of the block.
  const int offsetX = turned ? picture.Width - 1 - picture.Width / 2 : picture.Width / 2;
  // An even height of 10 gives 5 upright and 4 turned; an odd 9 gives 4 both ways.
  const int offsetY = turned ? picture.Height - 1 - picture.Height / 2 : picture.Height / 2;
  Draw(picture, roles, centreX - offsetX, centreY - offsetY, turned);
}

// Works in place, so the block must not overlap its own image, or it would read pixels already
// replaced.
void TCanvas::CopyTurned(int left, int top, int width, int height) {
  for (int y = top; y < top + height; ++y) {
    for (int x = left; x < left + width; ++x) Set(W - 1 - x, H - 1 - y, Get(x, y));
  }
}

}  // namespace velmoria::composer
