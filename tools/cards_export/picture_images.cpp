/*
 * Draws the card pictures and the window icon enlarged without smoothing, and throws
 * std::bad_alloc where Qt returns a null image for the result.
 */
#include "tools/cards_export/picture_images.h"

#include <QPainter>
#include <new>

#include "drawing/card_painter.h"
#include "resources/card_pictures.h"

namespace velmoria::cards_export {

QImage ContactSheet(int scale, int perRow, int gap) {
  // Rounds up, so that a last row that is not full still gets its height: 10 pictures at 4 to a
  // row take 13 / 4 = 3 rows. perRow must be above 0.
  const int rows = (kPictureCount + perRow - 1) / perRow;
  const int cellWidth = kPictureWidth * scale;
  const int cellHeight = kPictureHeight * scale;
  QImage sheet(gap + perRow * (cellWidth + gap), gap + rows * (cellHeight + gap),
               QImage::Format_ARGB32);
  // Qt gives a null image where it has no memory for the pixels.
  if (sheet.isNull()) throw std::bad_alloc();
  sheet.fill(QColor(64, 64, 64));
  const QImage strip = CardStripImage();
  QPainter painter(&sheet);
  for (int index = 0; index < kPictureCount; ++index) {
    // With 4 to a row, index 5 lands in column 1 of row 1, both counted from 0.
    const QPoint place(gap + (index % perRow) * (cellWidth + gap),
                       gap + (index / perRow) * (cellHeight + gap));
    painter.drawImage(
        place, strip.copy(PictureRect(index))
                   .scaled(cellWidth, cellHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation));
  }
  return sheet;
}

QImage EnlargedIcon(int factor) {
  QImage icon = IconImage().scaled(kIconSize * factor, kIconSize * factor, Qt::IgnoreAspectRatio,
                                   Qt::FastTransformation);
  if (icon.isNull()) throw std::bad_alloc();
  return icon;
}

}  // namespace velmoria::cards_export
