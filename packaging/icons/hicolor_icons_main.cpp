// velmoria_hicolor_icons DIR: writes the game's icon into DIR in the layout of the hicolor
// theme (DIR/32x32/apps/velmoria.png and the larger sizes), so the install copies it as it is.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "packaging/icons/png_writer.h"
#include "resources/card_pictures.h"

namespace {

// The icon is pixel art: each pixel becomes a square block, never a blend of its neighbours.
std::vector<std::uint32_t> ScaledIcon(int factor) {
  const int size = velmoria::kIconSize * factor;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      pixels[static_cast<std::size_t>(y) * size + x] =
          velmoria::kIconPixels[(y / factor) * velmoria::kIconSize + x / factor];
    }
  }
  return pixels;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: velmoria_hicolor_icons DIR\n", stderr);
    return 2;
  }
  for (const int factor : {1, 2, 4, 8}) {
    const int size = velmoria::kIconSize * factor;
    const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / sizeName / "apps";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::string path = (folder / "velmoria.png").string();
    if (error || !velmoria::packaging::WritePng(path, size, size, ScaledIcon(factor))) {
      std::fprintf(stderr, "velmoria_hicolor_icons: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
