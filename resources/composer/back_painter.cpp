/*
 * Composes the card's back and the window icon from their pictures in the art set. The back goes
 * through TCanvas::Draw, which leaves white under see-through cells, while the icon is copied cell
 * by cell so that such a cell can be refused.
 */
#include "resources/composer/back_painter.h"

#include <stdexcept>
#include <string>

#include "resources/composer/card_outline.h"

namespace velmoria::composer {

TCanvas PaintBack(const TArtSet& art) {
  TCanvas card(kCardWidth, kCardHeight, kWhite);
  const TArtPicture& picture = art.Back.Get("back");
  card.Draw(picture, {}, (kCardWidth - picture.Width) / 2, (kCardHeight - picture.Height) / 2);
  // Drawn last, so that the border and the cut corners overwrite whatever the picture put there.
  DrawCardOutline(card, kBlack, kWhite);
  return card;
}

TCanvas PaintIcon(const TArtSet& art, int size) {
  const TArtPicture& picture = art.Icon.Get("icon");
  if (picture.Width != size || picture.Height != size) {
    throw std::runtime_error("icon.txt: the icon must be " + std::to_string(size) + " x " +
                             std::to_string(size));
  }
  TCanvas icon(size, size, kWhite);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const auto colour = picture.ColourAt(x, y, {});
      if (!colour) throw std::runtime_error("icon.txt: the icon has a see-through cell");
      icon.Set(x, y, *colour);
    }
  }
  return icon;
}

}  // namespace velmoria::composer
