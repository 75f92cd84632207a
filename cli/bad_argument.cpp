#include "cli/bad_argument.h"

#include "tools/replay/message_text.h"

namespace velmoria::cli {

std::string BadArgumentLine(std::string_view program, std::string_view message) {
  std::string line(program);
  line += ": ";
  line += message;
  line += " (try --help)\n";
  return line;
}

std::string UnknownArgument(std::string_view argument) {
  return "unknown argument " + replay::Excerpt(argument);
}

}  // namespace velmoria::cli
