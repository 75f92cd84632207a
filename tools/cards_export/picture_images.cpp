#include "tools/cards_export/picture_images.h"

#include <QPainter>

#include "resources/card_pictures.h"

namespace velmoria::cards_export {

namespace {

QImage Wrap(const std::uint32_t* pixels, int width, int height) {
  return QImage(reinterpret_cast<const uchar*>(pixels), width, height, width * 4,
                QImage::Format_ARGB32);
}

}  // namespace

QImage StripImage() {
  return Wrap(kCardStrip, kStripWidth, kPictureHeight).copy();
}

QImage IconImage() {
  return Wrap(kIconPixels, kIconSize, kIconSize).copy();
}

QImage ContactSheet(int scale, int perRow, int gap) {
  const int rows = (kPictureCount + perRow - 1) / perRow;
  const int cellWidth = kPictureWidth * scale;
  const int cellHeight = kPictureHeight * scale;
  QImage sheet(gap + perRow * (cellWidth + gap), gap + rows * (cellHeight + gap),
               QImage::Format_ARGB32);
  sheet.fill(QColor(64, 64, 64));
  const QImage strip = Wrap(kCardStrip, kStripWidth, kPictureHeight);
  QPainter painter(&sheet);
  for (int index = 0; index < kPictureCount; ++index) {
    const QImage picture = strip.copy(index * kPictureWidth, 0, kPictureWidth, kPictureHeight);
    const QPoint place(gap + (index % perRow) * (cellWidth + gap),
                       gap + (index / perRow) * (cellHeight + gap));
    painter.drawImage(place, picture.scaled(cellWidth, cellHeight, Qt::IgnoreAspectRatio,
                                            Qt::FastTransformation));
  }
  return sheet;
}

}  // namespace velmoria::cards_export
