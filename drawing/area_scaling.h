#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>

namespace velmoria {

// A picture laid over the device pixels of a screen whose scale is not whole.
struct TDevicePicture {
  // The device pixels the picture touches; where it covers a pixel only in part the pixel is
  // as transparent as it is uncovered, so that the cloth shows through there.
  QImage Image;
  // The device pixel of the image's top-left corner.
  QPoint TopLeft;
};

// Lays the part `rect` of `source`, its top-left corner at the device point `origin` and each
// of its pixels `scaleX` x `scaleY` device pixels (both at least 1), over the device pixels:
// each device pixel takes the colours of the picture pixels under it in proportion to the area
// each covers. Every picture pixel thus covers exactly the same area, and only a device pixel
// on the border between two picture pixels mixes their colours. This is the same as
// enlarging the picture by the largest whole factor, each pixel into a block of identical
// pixels, and making the step that remains smoothly ("sharp bilinear").
TDevicePicture CoverDevicePixels(const QImage& source, QRect rect, QPointF origin, qreal scaleX,
                                 qreal scaleY);

}  // namespace velmoria
