#include "resources/composer/card_outline.h"

namespace velmoria::composer {

void DrawCardOutline(TCanvas& card, TColour outline, TColour ground) {
  const int right = card.Width() - 1;
  const int bottom = card.Height() - 1;
  for (int x = 2; x <= right - 2; ++x) {
    card.Set(x, 0, outline);
    card.Set(x, bottom, outline);
  }
  for (int y = 2; y <= bottom - 2; ++y) {
    card.Set(0, y, outline);
    card.Set(right, y, outline);
  }
  for (const int x : {0, right}) {
    for (const int y : {0, bottom}) {
      // The corner pixel itself, its neighbour along the row and the one along the column.
      const int inwardX = x == 0 ? 1 : -1;
      const int inwardY = y == 0 ? 1 : -1;
      card.Set(x, y, ground);
      card.Set(x + inwardX, y, ground);
      card.Set(x, y + inwardY, ground);
      card.Set(x + inwardX, y + inwardY, outline);
    }
  }
}

}  // namespace velmoria::composer
