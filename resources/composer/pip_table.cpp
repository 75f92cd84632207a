/*
 * Turns the pip layout text into a table from rank name to pip positions. A line's first word is
 * the rank with a colon, and ParsePlace reads each word after it, with the origin and line number
 * in its errors. The number of places is not checked here, so a rank with none gets an empty list.
 */
#include "resources/composer/pip_table.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace velmoria::composer {

namespace {

TPipPlace ParsePlace(const std::string& word, const std::string& where) {
  TPipPlace place;
  std::istringstream in(word);
  char comma = 0;
  // For "20,13t" this takes 20, the comma and 13, and leaves the t for the next read.
  if (!(in >> place.CentreX >> comma >> place.CentreY) || comma != ',') {
    throw std::runtime_error(where + ": '" + word + "' is not COLUMN,ROW or COLUMN,ROWt");
  }
  // At the end of the word the read fails and rest stays empty, which means an upright pip.
  std::string rest;
  in >> rest;
  if (rest == "t") {
    place.Turned = true;
  } else if (!rest.empty()) {
    throw std::runtime_error(where + ": '" + word + "' is not COLUMN,ROW or COLUMN,ROWt");
  }
  return place;
}

}  // namespace

TPipTable ParsePipTable(const std::string& text, const std::string& origin) {
  TPipTable table;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    const std::string where = origin + ":" + std::to_string(number);
    std::istringstream words(line);
    std::string rank;
    if (!(words >> rank) || rank[0] == '#') continue;
    // A lone colon fails the length test, so the rank is never empty once the colon is removed.
    if (rank.size() < 2 || rank.back() != ':') {
      throw std::runtime_error(where + ": a line starts with the rank and a colon, as '7:'");
    }
    rank.pop_back();
    // Must come before table[rank], which creates a missing entry and would let a second line add
    // to the first.
    if (table.count(rank) != 0) throw std::runtime_error(where + ": rank " + rank + " twice");
    std::vector<TPipPlace>& places = table[rank];
    std::string word;
    while (words >> word) places.push_back(ParsePlace(word, where));
  }
  return table;
}

TPipTable LoadPipTable(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error(path + ": cannot be read");
  std::ostringstream text;
  text << file.rdbuf();
  return ParsePipTable(text.str(), path);
}

}  // namespace velmoria::composer
