#include "drawing/area_scaling.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace velmoria {
namespace {

// The share of one picture pixel in one device pixel, along one axis.
struct TShare {
  int Source = 0;
  double Weight = 0;
};

// A device pixel is at most one picture pixel wide, so it lies over at most two of them.
using TShares = std::array<TShare, 2>;

// Along one axis: the first device pixel the picture touches and, for each device pixel from
// there on, the picture pixels over it and how much of it each covers.
struct TAxis {
  int First = 0;
  std::vector<TShares> Pixels;
};

TAxis SpreadAxis(double origin, double scale, int count) {
  // A picture edge that lies on a device pixel's edge to within rounding lies on it exactly.
  constexpr double kSlack = 1e-9;
  TAxis axis;
  axis.First = static_cast<int>(std::floor(origin + kSlack));
  const int end = static_cast<int>(std::ceil(origin + scale * count - kSlack));
  for (int device = axis.First; device < end; ++device) {
    TShares shares{};
    const int first = static_cast<int>(std::floor((device - origin) / scale + kSlack));
    for (int k = 0; k < 2; ++k) {
      const int source = first + k;
      if (source < 0 || source >= count) continue;
      const double from = std::max<double>(device, origin + scale * source);
      const double to = std::min<double>(device + 1, origin + scale * (source + 1));
      if (to - from > kSlack) shares[k] = {source, to - from};
    }
    axis.Pixels.push_back(shares);
  }
  return axis;
}

}  // namespace

TDevicePicture CoverDevicePixels(const QImage& source, QRect rect, QPointF origin, qreal scaleX,
                                 qreal scaleY) {
  const QImage picture = source.copy(rect).convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const TAxis across = SpreadAxis(origin.x(), scaleX, rect.width());
  const TAxis down = SpreadAxis(origin.y(), scaleY, rect.height());
  const int width = static_cast<int>(across.Pixels.size());
  const int height = static_cast<int>(down.Pixels.size());
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < height; ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < width; ++x) {
      double red = 0;
      double green = 0;
      double blue = 0;
      double alpha = 0;
      for (const TShare& row : down.Pixels[y]) {
        if (row.Weight == 0) continue;
        const auto* pictureLine = reinterpret_cast<const QRgb*>(picture.constScanLine(row.Source));
        for (const TShare& column : across.Pixels[x]) {
          if (column.Weight == 0) continue;
          const QRgb pixel = pictureLine[column.Source];
          const double weight = row.Weight * column.Weight;
          red += weight * qRed(pixel);
          green += weight * qGreen(pixel);
          blue += weight * qBlue(pixel);
          alpha += weight * qAlpha(pixel);
        }
      }
      line[x] = qRgba(static_cast<int>(std::lround(red)), static_cast<int>(std::lround(green)),
                      static_cast<int>(std::lround(blue)), static_cast<int>(std::lround(alpha)));
    }
  }
  return {image, QPoint(across.First, down.First)};
}

}  // namespace velmoria
