// Reads a screenshot of the game's window and tells which picture of the set each of the 18
// places shows, so that a shell script can check the real program on a real X server.
//
//   velmoria-table-probe SHOT.png
// prints
//   origin X Y                 the table's top-left pixel within the shot
//   places P0 P1 ... P17       picture indices in drawing order, -1 where none matches
#include <QImage>
#include <QRgb>
#include <cstdio>
#include <optional>

#include "game/geometry.h"
#include "resources/card_pictures.h"

namespace {

using velmoria::kTableGreen;
using velmoria::kTablePlaceCount;
using velmoria::kTablePlaces;

// The table starts at the first row whose left margin, left of the first column, is all
// cloth: the menu bar above it is not green.
std::optional<int> TableTop(const QImage& shot) {
  for (int y = 0; y + 446 <= shot.height(); ++y) {
    bool green = true;
    for (int x = 0; x < velmoria::kColumnLeft && green; ++x) {
      green = shot.pixel(x, y) == kTableGreen;
    }
    if (green) return y;
  }
  return std::nullopt;
}

bool Shows(const QImage& shot, int left, int top, int index) {
  for (int y = 0; y < velmoria::kPictureHeight; ++y) {
    for (int x = 0; x < velmoria::kPictureWidth; ++x) {
      const QRgb wanted = velmoria::PicturePixel(index, x, y) | 0xFF000000u;
      if (shot.pixel(left + x, top + y) != wanted) return false;
    }
  }
  return true;
}

int PictureAt(const QImage& shot, int left, int top) {
  for (int index = 0; index < velmoria::kPictureCount; ++index) {
    if (Shows(shot, left, top, index)) return index;
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s SHOT.png\n", argv[0]);
    return 2;
  }
  const QImage shot = QImage(QString::fromLocal8Bit(argv[1])).convertToFormat(QImage::Format_RGB32);
  if (shot.isNull() || shot.width() < 700) {
    std::fprintf(stderr, "%s: cannot read a window shot from %s\n", argv[0], argv[1]);
    return 1;
  }
  const std::optional<int> top = TableTop(shot);
  if (!top) {
    std::fprintf(stderr, "%s: no table green in %s\n", argv[0], argv[1]);
    return 1;
  }
  std::printf("origin 0 %d\nplaces", *top);
  for (int i = 0; i < kTablePlaceCount; ++i)
    std::printf(" %d", PictureAt(shot, kTablePlaces[i].X, *top + kTablePlaces[i].Y));
  std::printf("\n");
  return 0;
}
