/*
 * Paints a court card's frame and two-headed figure onto a canvas supplied by the caller. The
 * upper half is built in layers: the rank's drawing, the suit's overlay if the book has one, then
 * the suit sign. CopyTurned then makes the lower half from the finished pixels.
 */
#include "resources/composer/court_painter.h"

#include <stdexcept>
#include <string>

namespace velmoria::composer {

namespace {

// The frame's black line; the figure fills the inside, its upper half rows 7-47.
constexpr int kFrameLeft = 13;
constexpr int kFrameTop = 6;
constexpr int kFrameRight = 57;
constexpr int kFrameBottom = 89;
constexpr int kHalfLeft = kFrameLeft + 1;
constexpr int kHalfTop = kFrameTop + 1;
constexpr int kHalfWidth = kFrameRight - kFrameLeft - 1;
// (89 - 6 - 1) / 2 = 41 rows, from 7 to 47; the 82 inner rows split evenly with none left over.
constexpr int kHalfHeight = (kFrameBottom - kFrameTop - 1) / 2;

// The suit sign in the frame's upper-left corner, by its centre.
constexpr int kSignCentreX = 20;
constexpr int kSignCentreY = 13;

void DrawFrame(TCanvas& card, TColour colour) {
  for (int x = kFrameLeft; x <= kFrameRight; ++x) {
    card.Set(x, kFrameTop, colour);
    card.Set(x, kFrameBottom, colour);
  }
  for (int y = kFrameTop; y <= kFrameBottom; ++y) {
    card.Set(kFrameLeft, y, colour);
    card.Set(kFrameRight, y, colour);
  }
}

}  // namespace

void PaintCourtFigure(TCanvas& card, const TArtSet& art, int suit, int court) {
  const TArtBook& book = art.Courts[court];
  const std::string name = kCourtNames[court];
  const TArtPicture& half = book.Get(name);
  if (half.Width != kHalfWidth || half.Height != kHalfHeight) {
    throw std::runtime_error(name + ".txt: the figure's half must be " +
                             std::to_string(kHalfWidth) + " x " + std::to_string(kHalfHeight));
  }
  // A copy, so that ink can be set without changing the shared art set; it replaces any ink given
  // in the colours file.
  TRoles roles = art.CourtColours[suit];
  roles["ink"] = (suit == 1 || suit == 2) ? kRed : kBlack;

  DrawFrame(card, kBlack);
  card.Draw(half, roles, kHalfLeft, kHalfTop);
  const std::string overlayName = name + "_" + kSuitNames[suit];
  if (book.Has(overlayName)) {
    const TArtPicture& overlay = book.Get(overlayName);
    // The canvas would object only at the card's edge, so this keeps an overlay off the frame and
    // out of the lower half. With AnchorX 30, a width of 13 just fits the 43 columns and 14 does
    // not.
    if (overlay.AnchorX < 0 || overlay.AnchorY < 0 ||
        overlay.AnchorX + overlay.Width > kHalfWidth ||
        overlay.AnchorY + overlay.Height > kHalfHeight) {
      throw std::runtime_error(name + ".txt: " + overlayName + " reaches out of the half figure");
    }
    card.Draw(overlay, roles, kHalfLeft + overlay.AnchorX, kHalfTop + overlay.AnchorY);
  }
  card.DrawCentred(art.SuitSigns.Get(std::string(kSuitNames[suit]) + "_pip"), roles, kSignCentreX,
                   kSignCentreY);
  // Must stay the last step, since a layer drawn later would show in the upper half only.
  card.CopyTurned(kHalfLeft, kHalfTop, kHalfWidth, kHalfHeight);
}

}  // namespace velmoria::composer
