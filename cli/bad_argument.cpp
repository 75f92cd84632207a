/*
 * Words command-line complaints as strings and prints nothing; only BadArgumentLine adds the
 * program's name and the newline, so the other texts can be passed to it as its message.
 */
#include "cli/bad_argument.h"

#include "script/message_text.h"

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

std::string GivenTwice(std::string_view option) {
  return std::string(option) + " given more than once";
}

std::string OptionAsGiven(const std::vector<std::string>& arguments, std::string_view name) {
  for (const std::string_view argument : arguments) {
    // Without an '=' find gives npos, and substr then keeps the whole argument.
    const std::string_view option = argument.substr(0, argument.find('='));
    const std::size_t dashes = option.find_first_not_of('-');
    // For `name` "seeds", "--seeds=5" gives "--seeds"; a bare "seeds" has no dashes and is passed
    // over, as is "--", where npos would make substr throw.
    if (dashes > 0 && dashes != std::string_view::npos && option.substr(dashes) == name)
      return std::string(option);
  }
  return std::string(name);
}

}  // namespace velmoria::cli
