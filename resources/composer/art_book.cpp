/*
 * Reads pictures drawn as rows of characters and answers a pixel's colour. Parse hands the text
 * line by line to one TParser, which keeps the legend of symbols and at most one open picture; a
 * blank line, the next picture line or the end of the text moves that picture into the book's map.
 * Begin copies the legend into the picture, so ColourAt works without the parser. Colours written
 * with '$' stay names until ColourAt is given the roles.
 */
#include "resources/composer/art_book.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace velmoria::composer {

namespace {

bool IsHexColour(const std::string& colour) {
  if (colour.size() != 6) return false;
  for (char c : colour) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

bool IsColourWord(const std::string& colour) {
  return colour == "none" || IsHexColour(colour) || (colour.size() > 1 && colour[0] == '$');
}

std::string TrimRight(std::string line) {
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
  return line;
}

class TParser {
 public:
  TParser(const std::string& origin, std::map<std::string, TArtPicture>& pictures)
      : Origin(origin), Pictures(pictures) {}

  void Line(std::string line) {
    ++LineNumber;
    // This also drops the '\r' of a CRLF ending, so such a blank line still ends a picture.
    line = TrimRight(line);
    if (line.empty()) {
      Finish();
      return;
    }
    if (line[0] == '#') return;
    std::istringstream words(line);
    std::string keyword;
    words >> keyword;
    if (keyword == "colour") {
      Colour(words);
    } else if (keyword == "picture") {
      // The open picture is filed first, so that Begin finds its name when it looks for
      // duplicates.
      Finish();
      Begin(words);
    } else {
      Row(line);
    }
  }

  void Finish() {
    // Having nothing open is no error: several blank lines may follow each other.
    if (!Current) return;
    if (Current->Rows.empty()) ThrowAtLine("picture '" + Current->Name + "' has no rows");
    Current->Height = static_cast<int>(Current->Rows.size());
    Pictures[Current->Name] = std::move(*Current);
    // A moved-from optional still holds a value; without the reset the next blank line would try
    // to finish the same picture again.
    Current.reset();
  }

 private:
  [[noreturn]] void ThrowAtLine(const std::string& message) const {
    throw std::runtime_error(Origin + ":" + std::to_string(LineNumber) + ": " + message);
  }

  void Colour(std::istringstream& words) {
    // The open picture already has its copy of the legend: a symbol added now would pass Row and
    // be missing in ColourAt.
    if (Current)
      ThrowAtLine("a colour line must not stand inside a picture; end it with a blank line");
    std::string symbol, colour, rest;
    words >> symbol >> colour >> rest;
    if (symbol.size() != 1 || symbol[0] == '#')
      ThrowAtLine("a colour's symbol is one character, not '#'");
    if (!IsColourWord(colour)) ThrowAtLine("colour '" + colour + "' is not none, $role or RRGGBB");
    // A legend may say what each colour is for after a '#'.
    if (!rest.empty() && rest[0] != '#') ThrowAtLine("unexpected '" + rest + "' after the colour");
    // A symbol may be given again: pictures begun later use the new colour, earlier ones keep
    // theirs.
    Legend[symbol[0]] = colour;
  }

  void Begin(std::istringstream& words) {
    std::string name, at, place, rest;
    words >> name >> at >> place >> rest;
    if (name.empty()) ThrowAtLine("a picture needs a name");
    if (Pictures.count(name) != 0) ThrowAtLine("picture '" + name + "' is there twice");
    TArtPicture picture;
    picture.Name = name;
    if (!at.empty()) {
      char comma = 0;
      std::istringstream numbers(place);
      // The eof() test demands that the second number ends the word: "3,4" passes, "3,4x" leaves
      // the x unread and is refused.
      if (at != "at" || !(numbers >> picture.AnchorX >> comma >> picture.AnchorY) || comma != ',' ||
          !numbers.eof() || !rest.empty()) {
        ThrowAtLine("expected 'picture NAME' or 'picture NAME at X,Y'");
      }
    }
    picture.Legend = Legend;
    Current = std::move(picture);
  }

  void Row(const std::string& line) {
    if (!Current) ThrowAtLine("a row of pixels outside a picture: '" + line + "'");
    for (char symbol : line) {
      if (Legend.count(symbol) == 0)
        ThrowAtLine(std::string("symbol '") + symbol + "' has no colour");
    }
    const int width = static_cast<int>(line.size());
    if (!Current->Rows.empty() && width != Current->Width) {
      ThrowAtLine("row is " + std::to_string(width) + " wide, the picture's first row " +
                  std::to_string(Current->Width));
    }
    Current->Width = width;
    Current->Rows.push_back(line);
  }

  std::string Origin;
  std::map<std::string, TArtPicture>& Pictures;
  std::map<char, std::string> Legend;
  std::optional<TArtPicture> Current;
  int LineNumber = 0;
};

}  // namespace

std::optional<TColour> TArtPicture::ColourAt(int x, int y, const TRoles& roles) const {
  // x and y must lie within Width and Height, since Rows is indexed unchecked; Row let in only
  // symbols of the legend, so at() finds them.
  const std::string& colour = Legend.at(Rows[y][x]);
  if (colour == "none") return std::nullopt;
  if (colour[0] == '$') {
    const auto found = roles.find(colour.substr(1));
    if (found == roles.end()) {
      throw std::runtime_error("picture '" + Name + "' needs colour " + colour);
    }
    return found->second;
  }
  // "ff8000" becomes 0xFF8000 and gives Rgb(255, 128, 0).
  const unsigned long value = std::stoul(colour, nullptr, 16);
  return Rgb((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

TArtBook TArtBook::Load(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error(path + ": cannot be read");
  std::ostringstream text;
  text << file.rdbuf();
  return Parse(text.str(), path);
}

TArtBook TArtBook::Parse(const std::string& text, const std::string& origin) {
  TArtBook book;
  book.Origin = origin;
  TParser parser(origin, book.Pictures);
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) parser.Line(line);
  // Without this, a text that does not end in a blank line would lose its last picture.
  parser.Finish();
  return book;
}

const TArtPicture& TArtBook::Get(const std::string& name) const {
  const auto found = Pictures.find(name);
  if (found == Pictures.end()) throw std::runtime_error(Origin + ": no picture '" + name + "'");
  return found->second;
}

}  // namespace velmoria::composer
