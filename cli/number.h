#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace velmoria::cli {

// A whole number from least to most, written in decimal digits only: no sign, no blanks, no
// base prefix, nothing after it.
template <typename T>
std::optional<T> ParseNumber(std::string_view text, T least, T most) {
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  T value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end || value < least || value > most) return std::nullopt;
  return value;
}

// "LEAST...MOST", as messages and usage texts write a range.
template <typename T>
std::string Range(T least, T most) {
  return std::to_string(least) + "..." + std::to_string(most);
}

}  // namespace velmoria::cli
