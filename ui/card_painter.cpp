#include "ui/card_painter.h"

#include <cmath>

#include "resources/card_pictures.h"
#include "ui/area_scaling.h"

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

bool IsWhole(qreal scale) {
  return std::abs(scale - std::round(scale)) < 1e-6;
}

}  // namespace

void DrawPicture(QPainter& painter, const QImage& strip, TPlace place, std::int32_t index) {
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
  const TDevicePicture laid = CoverDevicePixels(
      strip, PictureRect(index), toDevice.map(QPointF(target.topLeft())), scaleX, scaleY);
  // Drawn in device pixels, one to one: the painter's own transform, undone.
  painter.save();
  painter.setWorldTransform(QTransform::fromTranslate(laid.TopLeft.x(), laid.TopLeft.y()) *
                            toDevice.inverted() * painter.worldTransform());
  painter.drawImage(QPoint(0, 0), laid.Image);
  painter.restore();
}

}  // namespace velmoria
