/*
 * Writes the pictures and the icon as two C++ arrays of hex words. The pictures are joined side by
 * side, so a strip row holds that row of every picture in turn. The strip is built in memory
 * before the output is opened, so an error while joining leaves an existing file as it was.
 */
#include "resources/composer/source_writer.h"

#include <cstdio>
#include <fstream>
#include <stdexcept>

namespace velmoria::composer {

namespace {

constexpr int kWordsPerLine = 12;

void WriteWords(std::ofstream& out, const std::vector<TColour>& words) {
  char text[16];
  for (std::size_t i = 0; i < words.size(); ++i) {
    // Eleven characters and the closing null, which fit the 16-byte buffer.
    std::snprintf(text, sizeof text, "0x%08X,", words[i]);
    out << text << ((i + 1) % kWordsPerLine == 0 ? '\n' : ' ');
  }
  out << '\n';
}

}  // namespace

void WritePictureSource(const std::string& path, const std::vector<TCanvas>& pictures,
                        const TCanvas& icon) {
  if (pictures.empty()) throw std::runtime_error("no pictures to write");
  // The pictures must share this height: Get throws on a shorter one, and rows below it are not
  // written. Widths may differ.
  const int height = pictures.front().Height();
  std::vector<TColour> strip;
  for (int y = 0; y < height; ++y) {
    for (const TCanvas& picture : pictures) {
      for (int x = 0; x < picture.Width(); ++x) strip.push_back(picture.Get(x, y));
    }
  }
  std::ofstream out(path);
  if (!out) throw std::runtime_error(path + ": cannot be written");
  out << "// Made by velmoria_compose_pictures from resources/art; edit the art, not this file.\n"
         "#include \"resources/card_pictures.h\"\n\n"
         "namespace velmoria {\n\n"
         "const std::uint32_t kCardStrip[kPictureHeight * kStripWidth] = {\n";
  WriteWords(out, strip);
  out << "};\n\nconst std::uint32_t kIconPixels[kIconSize * kIconSize] = {\n";
  WriteWords(out, icon.Pixels());
  out << "};\n\n}  // namespace velmoria\n";
  if (!out) throw std::runtime_error(path + ": writing failed");
}

}  // namespace velmoria::composer
