// Build-time tool: composes the card pictures and the icon from the art sources and writes them as
// C++ arrays, so the game starts with its pictures already in memory.
// Usage: velmoria_compose_pictures --art DIR --out FILE.cpp

#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "resources/card_pictures.h"
#include "resources/composer/art_set.h"
#include "resources/composer/back_painter.h"
#include "resources/composer/face_painter.h"
#include "resources/composer/place_painter.h"
#include "resources/composer/source_writer.h"

namespace {

// The order of the push_back calls is the left-to-right order in the strip: the faces suit by
// suit, then the back, the empty place, the ring and the cross. Face (suit, rank) therefore has
// index suit * kRankCount + rank, and moving a call shifts the pictures after it.
int Compose(const std::string& artFolder, const std::string& outPath) {
  using namespace velmoria::composer;
  const TArtSet art = LoadArtSet(artFolder);
  std::vector<TCanvas> pictures;
  for (int suit = 0; suit < velmoria::kSuitCount; ++suit) {
    for (int rank = 0; rank < velmoria::kRankCount; ++rank)
      pictures.push_back(PaintFace(art, suit, rank));
  }
  pictures.push_back(PaintBack(art));
  pictures.push_back(PaintEmptyPlace());
  pictures.push_back(PaintRing());
  pictures.push_back(PaintCross());
  // The icon is painted before WritePictureSource opens its output, so a bad icon leaves an
  // existing file untouched.
  WritePictureSource(outPath, pictures, PaintIcon(art, velmoria::kIconSize));
  return 0;
}

}  // namespace

// Exits with 2 for bad usage, 1 when composing throws and 0 on success.
int main(int argc, char** argv) {
  constexpr const char* kUsage = "usage: velmoria_compose_pictures --art DIR --out FILE.cpp\n";
  std::string artFolder, outPath;
  for (int i = 1; i < argc; ++i) {
    const bool art = std::strcmp(argv[i], "--art") == 0;
    const bool out = std::strcmp(argv[i], "--out") == 0;
    if (!art && !out) {
      std::cerr << "velmoria_compose_pictures: unknown argument '" << argv[i] << "'\n" << kUsage;
      return 2;
    }
    // The option is the last argument, so there is no value to read; otherwise argv[++i] below
    // takes it and steps the loop past it.
    if (i + 1 == argc) {
      std::cerr << "velmoria_compose_pictures: " << argv[i] << " needs a value\n" << kUsage;
      return 2;
    }
    (art ? artFolder : outPath) = argv[++i];
  }
  // Catches an omitted option and an empty value alike; a repeated option keeps its last value.
  if (artFolder.empty() || outPath.empty()) {
    std::cerr << kUsage;
    return 2;
  }
  try {
    return Compose(artFolder, outPath);
  } catch (const std::exception& error) {
    std::cerr << "velmoria_compose_pictures: " << error.what() << "\n";
    return 1;
  }
}
