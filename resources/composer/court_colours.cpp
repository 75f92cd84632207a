/*
 * Reads the table of court colours, where a line names a role and gives one hex colour per suit.
 * LoadCourtColours fetches the whole file and ParseCourtColours works on the text, putting the
 * origin and line number in front of its error messages. Blank lines and lines whose first word
 * starts with # are skipped.
 */
#include "resources/composer/court_colours.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace velmoria::composer {

TCourtColours ParseCourtColours(const std::string& text, const std::string& origin) {
  TCourtColours colours;
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    std::istringstream words(line);
    std::string role;
    if (!(words >> role) || role[0] == '#') continue;
    const std::string where = origin + ":" + std::to_string(number) + ": ";
    // A line fills all four maps or throws, so looking in the first one is enough to find a
    // duplicate.
    if (colours[0].count(role) != 0) throw std::runtime_error(where + "role " + role + " twice");
    for (TRoles& suit : colours) {
      std::string hex;
      // The digits are checked first because std::stoul would accept a sign or a 0x prefix and
      // stop quietly at a stray letter.
      if (!(words >> hex) || hex.size() != 6 ||
          hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        throw std::runtime_error(where + "role " + role + " needs four colours RRGGBB");
      }
      const unsigned long value = std::stoul(hex, nullptr, 16);
      suit[role] = Rgb((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
    }
    std::string rest;
    if (words >> rest) throw std::runtime_error(where + "unexpected '" + rest + "'");
  }
  return colours;
}

TCourtColours LoadCourtColours(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error(path + ": cannot be read");
  std::ostringstream text;
  text << file.rdbuf();
  return ParseCourtColours(text.str(), path);
}

}  // namespace velmoria::composer
