// velmoria-cards --out DIR: writes cards.png (the strip of all 56 pictures), icon.png and
// contact_sheet.png (every picture four times enlarged, one suit to a row) into DIR.

#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>
#include <cstring>

#include "tools/cards_export/picture_images.h"

namespace {

constexpr const char* kUsage =
    "usage: velmoria-cards --out DIR\n"
    "Writes cards.png (all 56 card pictures side by side), icon.png and contact_sheet.png\n"
    "(every picture four times enlarged, one suit to a row) into DIR, which is made if need be.\n";

constexpr int kSheetScale = 4;
constexpr int kSheetPerRow = 13;
constexpr int kSheetGap = 8;

int Fail(const QString& message) {
  std::fprintf(stderr, "velmoria-cards: %s\n", message.toLocal8Bit().constData());
  return 1;
}

int Export(const QString& folder) {
  using namespace velmoria::cards_export;
  if (!QDir().mkpath(folder)) return Fail("cannot make " + folder);
  const QDir out(folder);
  const struct {
    const char* Name;
    QImage Image;
  } files[] = {
      {"cards.png", StripImage()},
      {"icon.png", IconImage()},
      {"contact_sheet.png", ContactSheet(kSheetScale, kSheetPerRow, kSheetGap)},
  };
  for (const auto& file : files) {
    const QString path = out.filePath(file.Name);
    if (!file.Image.save(path, "PNG")) return Fail("cannot write " + path);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc != 3 || std::strcmp(argv[1], "--out") != 0 || argv[2][0] == '\0') {
    std::fputs("velmoria-cards: expected --out DIR (see --help)\n", stderr);
    return 2;
  }
  return Export(QString::fromLocal8Bit(argv[2]));
}
