#include "ui/card_painter.h"

#include "resources/card_pictures.h"

namespace velmoria {

// The pictures are opaque everywhere, so the strip's words read as RGB32 (the same layout as
// ARGB32 with alpha 0xFF): drawing it is a plain copy, never a blend.
QImage CardStripImage() {
  return QImage(reinterpret_cast<const uchar*>(kCardStrip), kStripWidth, kPictureHeight,
                kStripWidth * static_cast<qsizetype>(sizeof(std::uint32_t)), QImage::Format_RGB32);
}

QImage IconImage() {
  return QImage(reinterpret_cast<const uchar*>(kIconPixels), kIconSize, kIconSize,
                kIconSize * static_cast<qsizetype>(sizeof(std::uint32_t)), QImage::Format_ARGB32);
}

QRect PictureRect(std::int32_t index) {
  return QRect(index * kPictureWidth, 0, kPictureWidth, kPictureHeight);
}

void DrawPicture(QPainter& painter, const QImage& strip, TPoint place, std::int32_t index) {
  if (index < 0 || index >= kPictureCount) return;
  painter.drawImage(QRect(place.X, place.Y, kPictureWidth, kPictureHeight), strip,
                    PictureRect(index));
}

}  // namespace velmoria
