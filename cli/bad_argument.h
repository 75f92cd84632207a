#pragma once

#include <string>
#include <string_view>

namespace velmoria::cli {

// The one line a program says about a bad argument: "PROGRAM: MESSAGE (try --help)\n".
std::string BadArgumentLine(std::string_view program, std::string_view message);

// How a message names an argument the program does not know: "unknown argument 'TEXT'", quoted
// escaped.
std::string UnknownArgument(std::string_view argument);

}  // namespace velmoria::cli
