#include "script/message_text.h"

namespace velmoria::replay {

namespace {

bool IsContinuation(unsigned char byte) {
  return (byte & 0xC0) == 0x80;
}

// The length of the well-formed UTF-8 character `text` starts with, or 0 when its first byte
// starts none: overlong forms, surrogates and code points past U+10FFFF are not characters.
std::size_t CharacterLength(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  const auto second = static_cast<unsigned char>(text[1]);
  if (second < low || second > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (!IsContinuation(static_cast<unsigned char>(text[i]))) return 0;
  }
  return length;
}

// The bytes of one position of `text`: a whole character, or a single byte that starts none.
std::size_t StepLength(std::string_view text) {
  const std::size_t length = CharacterLength(text);
  return length == 0 ? 1 : length;
}

// The code point of the well-formed character of `length` bytes that `text` starts with.
char32_t CodePoint(std::string_view text, std::size_t length) {
  constexpr unsigned char kLeadBits[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t point = static_cast<unsigned char>(text[0]) & kLeadBits[length];
  for (std::size_t i = 1; i < length; ++i) {
    point = (point << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
  }
  return point;
}

// Characters that reorder or break the text shown around them: the bidirectional marks,
// embeddings, overrides and isolates, and the line and paragraph separators. A message that
// quotes one would show something other than the bytes it names.
bool IsLayoutControl(char32_t point) {
  return point == 0x061C || point == 0x200E || point == 0x200F ||
         (point >= 0x2028 && point <= 0x202E) || (point >= 0x2066 && point <= 0x2069);
}

void AppendHex(std::string& out, std::string_view prefix, unsigned value, int digits) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  out += prefix;
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xF];
}

}  // namespace

std::string Escaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::string_view rest = text.substr(i);
    const std::size_t length = CharacterLength(rest);
    const auto byte = static_cast<unsigned char>(rest[0]);
    if (length == 0) {
      AppendHex(out, "\\x", byte, 2);
      ++i;
      continue;
    }
    const char32_t point = CodePoint(rest, length);
    if ((point >= 0x80 && point <= 0x9F) || IsLayoutControl(point)) {
      // U+0080 ... U+009F are the C1 controls, which some terminals obey as commands.
      AppendHex(out, "\\u", point, 4);
    } else if (byte == '\\') {
      out += "\\\\";
    } else if (byte == '\n') {
      out += "\\n";
    } else if (byte == '\t') {
      out += "\\t";
    } else if (byte == '\r') {
      out += "\\r";
    } else if (byte < 0x20 || byte == 0x7F) {
      AppendHex(out, "\\x", byte, 2);
    } else {
      out += rest.substr(0, length);
    }
    i += length;
  }
  return out;
}

std::string Excerpt(std::string_view text) {
  std::size_t kept = 0;
  while (kept < text.size()) {
    const std::size_t step = StepLength(text.substr(kept));
    if (kept + step > kExcerptBytes) break;
    kept += step;
  }
  return "'" + Escaped(text.substr(0, kept)) + (kept < text.size() ? "'..." : "'");
}

std::string QuotedName(std::string_view name) {
  return "'" + Escaped(name) + "'";
}

}  // namespace velmoria::replay
