#include "drawing/card_painter.h"

#include <QPixmap>
#include <QPixmapCache>
#include <array>
#include <cmath>

#include "drawing/area_scaling.h"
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

namespace {

// Where a picture starts within a device pixel, in steps of this fraction.
constexpr int kPhaseSteps = 1024;

bool IsWhole(qreal scale) {
  return std::abs(scale - std::round(scale)) < 1e-6;
}

}  // namespace

void DrawPicture(QPainter& painter, const QImage& strip, TPoint place, std::int32_t index) {
  if (index < 0 || index >= kPictureCount) return;
  const QRect target(place.X, place.Y, kPictureWidth, kPictureHeight);
  // How the table's pixels fall on the device's: a screen scale, and the window's offset.
  const QTransform toDevice = painter.deviceTransform();
  const qreal scaleX = toDevice.m11();
  const qreal scaleY = toDevice.m22();
  const bool upright = toDevice.type() <= QTransform::TxScale;
  if (!upright || (IsWhole(scaleX) && IsWhole(scaleY)) || scaleX < 1 || scaleY < 1) {
    // A copy, pixel for pixel, or each pixel repeated as a block at a whole scale.
    painter.drawImage(target, strip, PictureRect(index));
    return;
  }
  // The same picture at the same scale and at the same fraction of a device pixel comes out
  // the same: it is laid once and kept in Qt's pixmap cache.
  const QPointF origin = toDevice.map(QPointF(target.topLeft()));
  const std::array<int, 2> corner = {static_cast<int>(std::floor(origin.x())),
                                     static_cast<int>(std::floor(origin.y()))};
  const std::array<int, 2> phase = {
      static_cast<int>(std::lround((origin.x() - corner[0]) * kPhaseSteps)),
      static_cast<int>(std::lround((origin.y() - corner[1]) * kPhaseSteps))};
  const QString key = QStringLiteral("velmoria-card %1 %2 %3 %4 %5 %6")
                          .arg(strip.cacheKey())
                          .arg(index)
                          .arg(scaleX)
                          .arg(scaleY)
                          .arg(phase[0])
                          .arg(phase[1]);
  QPixmap laid;
  if (!QPixmapCache::find(key, &laid)) {
    const TDevicePicture picture = CoverDevicePixels(
        strip, PictureRect(index), QPointF(phase[0], phase[1]) / kPhaseSteps, scaleX, scaleY);
    laid = QPixmap::fromImage(picture.Image);
    QPixmapCache::insert(key, laid);
  }
  // Drawn in device pixels, one to one: the painter's own transform, undone.
  painter.save();
  painter.setWorldTransform(QTransform::fromTranslate(corner[0], corner[1]) * toDevice.inverted() *
                            painter.worldTransform());
  painter.drawPixmap(QPoint(0, 0), laid);
  painter.restore();
}

}  // namespace velmoria
