#pragma once

#include <vector>

#include "resources/composer/art_book.h"
#include "resources/composer/colour.h"

namespace velmoria::composer {

// A plain grid of opaque pixels; drawing outside it is an error, so a misplaced sprite fails the
// build instead of being cut silently.
class TCanvas {
 public:
  TCanvas(int width, int height, TColour ground);

  int Width() const { return W; }
  int Height() const { return H; }
  TColour Get(int x, int y) const;
  void Set(int x, int y, TColour colour);
  void FillRect(int left, int top, int width, int height, TColour colour);

  // Draws the opaque cells of `picture` with its top-left cell at (left, top); turned, through 180
  // degrees within the same block.
  void Draw(const TArtPicture& picture, const TRoles& roles, int left, int top,
            bool turned = false);
  // As Draw, placed by the picture's centre cell (Width / 2, Height / 2). Turned, that cell still
  // lands on the point, so a turned copy at the point mirrored through the card's centre is the
  // exact image of the upright one, whatever the picture's size.
  void DrawCentred(const TArtPicture& picture, const TRoles& roles, int centreX, int centreY,
                   bool turned = false);

  // Copies a `width` x `height` block from (left, top) to its image through the canvas's centre.
  void CopyTurned(int left, int top, int width, int height);

  const std::vector<TColour>& Pixels() const { return Data; }

 private:
  int Index(int x, int y) const;

  int W;
  int H;
  std::vector<TColour> Data;
};

}  // namespace velmoria::composer
