#pragma once

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace velmoria {

// A status panel's text, a prefix and a counter in plain decimal, built without allocating.
class TStatusText {
 public:
  TStatusText(std::string_view prefix, std::int32_t value) {
    std::memcpy(Buffer.data(), prefix.data(), prefix.size());
    char* end =
        std::to_chars(Buffer.data() + prefix.size(), Buffer.data() + Buffer.size(), value).ptr;
    Length = static_cast<std::size_t>(end - Buffer.data());
  }

  std::string_view Text() const { return {Buffer.data(), Length}; }

 private:
  // The longest prefix is 29 bytes of UTF-8 and a counter at most 11 characters.
  std::array<char, 48> Buffer{};
  std::size_t Length = 0;
};

}  // namespace velmoria
