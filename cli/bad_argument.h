#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velmoria::cli {

// The one line a program says about a bad argument: "PROGRAM: MESSAGE (try --help)\n".
std::string BadArgumentLine(std::string_view program, std::string_view message);

// How a message names an argument the program does not know: "unknown argument 'TEXT'", quoted
// escaped.
std::string UnknownArgument(std::string_view argument);

// How a message names an option given twice, which every program refuses: "--seed given more
// than once".
std::string GivenTwice(std::string_view option);

// An option as the command line wrote it, dashes and all ("--seeds", "-x"), for a parser that
// names it bare ("seeds"): the first argument that is `name` after its dashes and before any
// '='; `name` itself when none is.
std::string OptionAsGiven(const std::vector<std::string>& arguments, std::string_view name);

}  // namespace velmoria::cli
