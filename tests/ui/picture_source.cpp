// The pictures the tests expect on the screen, copied pixel by pixel from the compiled-in set
// rather than wrapped the way the window wraps it, so that a fault in the window's wrapping
// shows as a difference.
#include <QImage>
#include <cstdint>

#include "resources/card_pictures.h"

namespace velmoria::uitest {

QImage PictureImage(std::int32_t index) {
  QImage picture(kPictureWidth, kPictureHeight, QImage::Format_RGB32);
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) picture.setPixel(x, y, PicturePixel(index, x, y));
  }
  return picture;
}

QImage IconPicture() {
  QImage icon(kIconSize, kIconSize, QImage::Format_ARGB32);
  for (int y = 0; y < kIconSize; ++y) {
    for (int x = 0; x < kIconSize; ++x) icon.setPixel(x, y, kIconPixels[y * kIconSize + x]);
  }
  return icon;
}

}  // namespace velmoria::uitest
