#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace velmoria {

// A status panel's text, a prefix and a counter in plain decimal, built without allocating.
class TStatusText {
 public:
  constexpr TStatusText() = default;
  constexpr TStatusText(std::string_view prefix, std::int32_t value) {
    char* out = std::copy(prefix.begin(), prefix.end(), Buffer.data());
    // The digits from the last, of the magnitude taken wide enough for the lowest value.
    std::int64_t magnitude = value < 0 ? -static_cast<std::int64_t>(value) : value;
    std::array<char, kMostDigits> digits{};
    std::size_t count = 0;
    do {
      digits[count++] = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) *out++ = '-';
    while (count > 0) *out++ = digits[--count];
    Length = static_cast<std::size_t>(out - Buffer.data());
  }

  constexpr std::string_view Text() const { return {Buffer.data(), Length}; }

 private:
  static constexpr std::size_t kMostDigits = 10;
  // The longest prefix is 29 bytes of UTF-8 and a counter at most 11 characters.
  std::array<char, 48> Buffer{};
  std::size_t Length = 0;
};

// The texts of a counter's panel for the values 0 ... Count - 1, worked out once, since the
// counters change with nearly every click.
template <std::size_t Count>
class TCounterTexts {
 public:
  constexpr explicit TCounterTexts(std::string_view prefix) : Prefix(prefix) {
    for (std::size_t value = 0; value < Count; ++value) {
      Texts[value] = TStatusText(prefix, static_cast<std::int32_t>(value));
    }
  }

  // Hands the text of `value` to `show`; a value outside the table is written out for it.
  template <typename TShow>
  constexpr void Show(std::int32_t value, TShow&& show) const {
    if (value >= 0 && static_cast<std::size_t>(value) < Count) {
      show(Texts[value].Text());
    } else {
      show(TStatusText(Prefix, value).Text());
    }
  }

 private:
  std::string_view Prefix;
  std::array<TStatusText, Count> Texts{};
};

}  // namespace velmoria
