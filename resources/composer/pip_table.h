#pragma once

#include <map>
#include <string>
#include <vector>

namespace velmoria::composer {

struct TPipPlace {
  int CentreX = 0;
  int CentreY = 0;
  // Pips in the lower half are drawn upside down, as on a printed card.
  bool Turned = false;
};

// Rank name ("2" ... "10") -> where its pips stand. The file's grammar is in
// resources/art/README.md.
using TPipTable = std::map<std::string, std::vector<TPipPlace>>;

TPipTable LoadPipTable(const std::string& path);
TPipTable ParsePipTable(const std::string& text, const std::string& origin);

}  // namespace velmoria::composer
