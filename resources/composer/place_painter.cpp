#include "resources/composer/place_painter.h"

#include "resources/composer/card_outline.h"

namespace velmoria::composer {

namespace {

struct TDotRows {
  int FirstRow, LastRow, RowStep;
  int FirstColumn, LastColumn, ColumnStep;
};

// Three interleaved sets of dots, so the lattice reads as a fine diagonal weave.
constexpr TDotRows kLattice[] = {
    {2, 94, 4, 3, 67, 4},
    {4, 92, 8, 5, 69, 8},
    {8, 88, 8, 1, 65, 8},
};

// The ring's outer edge spans columns 7-63 and rows 18-78; pixel centres are tested against
// ellipses about the middle pixel (35, 48), and the inner one's half-axes are 7 shorter, which
// makes the band 7 pixels thick across the middle row and column.
constexpr int kRingCentreX = 35;
constexpr int kRingCentreY = 48;
constexpr double kRingOuterHalfWidth = 28.5;
constexpr double kRingOuterHalfHeight = 30.5;
constexpr int kRingThickness = 7;

// The cross fills columns 7-64 and rows 18-76; each bar is 10 pixels wide along every row.
constexpr int kCrossLeft = 7;
constexpr int kCrossRight = 64;
constexpr int kCrossTop = 18;
constexpr int kCrossBottom = 76;
constexpr int kCrossBarWidth = 10;

TCanvas GreenPlace() {
  return TCanvas(kCardWidth, kCardHeight, kTableGreen);
}

// Below 1 inside the ellipse about the ring's centre, 1 on its edge.
double EllipseMeasure(int x, int y, double halfWidth, double halfHeight) {
  const double dx = (x - kRingCentreX) / halfWidth;
  const double dy = (y - kRingCentreY) / halfHeight;
  return dx * dx + dy * dy;
}

}  // namespace

TCanvas PaintEmptyPlace() {
  TCanvas place = GreenPlace();
  for (const TDotRows& dots : kLattice) {
    for (int y = dots.FirstRow; y <= dots.LastRow; y += dots.RowStep) {
      for (int x = dots.FirstColumn; x <= dots.LastColumn; x += dots.ColumnStep) {
        place.Set(x, y, kBlack);
      }
    }
  }
  DrawCardOutline(place, kBlack, kTableGreen);
  return place;
}

TCanvas PaintRing() {
  TCanvas place = GreenPlace();
  for (int y = 0; y < kCardHeight; ++y) {
    for (int x = 0; x < kCardWidth; ++x) {
      const bool inOuter = EllipseMeasure(x, y, kRingOuterHalfWidth, kRingOuterHalfHeight) <= 1.0;
      // Pixels on the inner edge itself belong to the band, not the hole.
      const bool inHole = EllipseMeasure(x, y, kRingOuterHalfWidth - kRingThickness,
                                         kRingOuterHalfHeight - kRingThickness) < 1.0;
      if (inOuter && !inHole) place.Set(x, y, kBrightGreen);
    }
  }
  DrawCardOutline(place, kBlack, kTableGreen);
  return place;
}

TCanvas PaintCross() {
  TCanvas place = GreenPlace();
  const int travel = (kCrossRight - kCrossBarWidth + 1) - kCrossLeft;
  const int rows = kCrossBottom - kCrossTop;
  for (int y = kCrossTop; y <= kCrossBottom; ++y) {
    // The falling bar's left end, moved evenly from the left edge to the right, rounded half up.
    const int falling = kCrossLeft + (2 * (y - kCrossTop) * travel + rows) / (2 * rows);
    // The rising bar is the falling one mirrored about the cross's middle.
    const int rising = kCrossLeft + kCrossRight - (falling + kCrossBarWidth - 1);
    for (int i = 0; i < kCrossBarWidth; ++i) {
      place.Set(falling + i, y, kBrightGreen);
      place.Set(rising + i, y, kBrightGreen);
    }
  }
  DrawCardOutline(place, kBlack, kTableGreen);
  return place;
}

}  // namespace velmoria::composer
