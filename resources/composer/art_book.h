#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "resources/composer/colour.h"

namespace velmoria::composer {

// Colours that depend on where a picture is drawn (the suit's ink, a court figure's robe), by
// name without the leading '$'.
using TRoles = std::map<std::string, TColour>;

// One pixel-art grid from an art file, with the legend that was in force where it stands.
struct TArtPicture {
  std::string Name;
  int Width = 0;
  int Height = 0;
  // Where an overlay goes on the picture it belongs to; 0, 0 unless the file says "at X,Y".
  int AnchorX = 0;
  int AnchorY = 0;
  std::vector<std::string> Rows;
  // Symbol -> "none", "$role" or six hex digits RRGGBB.
  std::map<char, std::string> Legend;

  // Nothing for a see-through cell. Throws when a role is missing from `roles`.
  std::optional<TColour> ColourAt(int x, int y, const TRoles& roles) const;
};

// All pictures of one art file, by name. The file's grammar is in resources/art/README.md.
class TArtBook {
 public:
  static TArtBook Load(const std::string& path);
  static TArtBook Parse(const std::string& text, const std::string& origin);

  const TArtPicture& Get(const std::string& name) const;
  bool Has(const std::string& name) const { return Pictures.count(name) != 0; }

 private:
  std::string Origin;
  std::map<std::string, TArtPicture> Pictures;
};

}  // namespace velmoria::composer
