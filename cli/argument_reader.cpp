#include "cli/argument_reader.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <utility>

#include "cli/bad_argument.h"
#include "script/message_text.h"

namespace velmoria::cli {

TArgumentReader::TArgumentReader() {
  // The tools print their own usage, and name an argument they do not know themselves.
  App.set_help_flag();
  App.allow_extras();
}

void TArgumentReader::Flag(const std::string& name, bool& given) {
  App.add_flag("--" + name, given)->disable_flag_override();
  Flags.push_back(name);
  Options.push_back(name);
}

void TArgumentReader::Value(const std::string& name, std::optional<std::string>& value,
                            std::string missing) {
  // At most one value, so that a missing one is ours to name rather than CLI11's.
  CLI::Option* option = App.add_option_function<std::string>(
                               "--" + name, [&value](const std::string& text) { value = text; })
                            ->expected(0, 1)
                            ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  ValueOptions.push_back({option, std::move(missing)});
  Options.push_back(name);
}

void TArgumentReader::Values(const std::string& name, std::vector<std::string>& values,
                             std::string missing) {
  CLI::Option* option = App.add_option("--" + name, values)->expected(0, -1);
  ValueOptions.push_back({option, std::move(missing)});
  Options.push_back(name);
}

std::optional<std::string> TArgumentReader::Read(const std::vector<std::string>& arguments) {
  // No tool takes "--": CLI11 would let it end a value quietly.
  if (std::find(arguments.begin(), arguments.end(), "--") != arguments.end())
    return UnknownArgument("--");
  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
  try {
    App.parse(reversed);
  } catch (const CLI::ParseError& error) {
    // Only a value after a flag gets here: CLI11's text names the flag, never the value.
    const std::string_view text = error.what();
    for (const std::string& flag : Flags) {
      if (text.starts_with(flag + " was given")) return "unexpected value after '--" + flag + "'";
    }
    return replay::Escaped(text);
  }
  const std::vector<std::string> extras = App.remaining();
  if (!extras.empty()) return UnknownArgument(extras.front());
  // Counted on the arguments themselves: CLI11 counts a list's values, not its options.
  for (const std::string& name : Options) {
    const auto given = std::count_if(
        arguments.begin(), arguments.end(), [option = "--" + name](const std::string& argument) {
          return argument == option || argument.starts_with(option + "=");
        });
    if (given > 1) return GivenTwice("--" + name);
  }
  for (const TValueOption& value : ValueOptions) {
    const std::vector<std::string>& results = value.Option->results();
    const bool empty = std::all_of(results.begin(), results.end(),
                                   [](const std::string& text) { return text.empty(); });
    if (value.Option->count() > 0 && empty) return value.Missing;
  }
  return std::nullopt;
}

}  // namespace velmoria::cli
