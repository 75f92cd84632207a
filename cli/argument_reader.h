#pragma once

#include <CLI/App.hpp>
#include <optional>
#include <string>
#include <vector>

namespace velmoria::cli {

// The command line of a tool without Qt, read by CLI11 and answered in the game's own words:
// every message is one line that quotes the user's text escaped, never CLI11's text with the
// argument raw in it. An option given twice is refused, whatever its kind: the last one
// silently counting would let a script's option and the user's fight unseen.
class TArgumentReader {
 public:
  TArgumentReader();

  // True when --NAME is given; a value after it (--NAME=yes) is refused.
  void Flag(const std::string& name, bool& given);
  // --NAME VALUE or --NAME=VALUE. Given without a value it is refused with `missing` ("--seed
  // needs a number").
  void Value(const std::string& name, std::optional<std::string>& value, std::string missing);
  // --NAME VALUE... : the values up to the next option.
  void Values(const std::string& name, std::vector<std::string>& values, std::string missing);

  // Reads `arguments` (without the program's name). Returns what is wrong with the first bad
  // argument, or nothing.
  std::optional<std::string> Read(const std::vector<std::string>& arguments);

 private:
  struct TValueOption {
    CLI::Option* Option;
    std::string Missing;
  };
  CLI::App App;
  std::vector<TValueOption> ValueOptions;
  std::vector<std::string> Flags;
  // Every option's name, flags too.
  std::vector<std::string> Options;
};

}  // namespace velmoria::cli
