#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace velmoria::replay {

// How much of a bad field or argument a message quotes, so that it stays one readable line.
inline constexpr std::size_t kExcerptBytes = 40;

// `text` as it may be printed inside a one-line message: UTF-8 characters as they are; a
// backslash, every control character (C0, DEL, C1, the bidirectional controls and the line
// and paragraph separators) and every byte that is not part of a UTF-8 character as a
// backslash escape, so that nothing from the user reaches the terminal as a line break or a
// command, or turns the message's text around.
std::string Escaped(std::string_view text);

// The first kExcerptBytes bytes of `text` at most, cut between two characters, escaped, between
// single quotes, with "..." when something was cut.
std::string Excerpt(std::string_view text);

// A name the user gave (a file, a folder) whole, escaped, between single quotes: a message
// names it in full, unlike an excerpt of a bad field.
std::string QuotedName(std::string_view name);

}  // namespace velmoria::replay
