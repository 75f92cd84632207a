/*
 * Reads the command line in two stages: the reader first gathers the flags and the raw option
 * texts, then the deal count and the seed are parsed into the range, so a refused argument list or
 * a help request ends the call before either number is looked at.
 */
#include "bench/deal_range_arguments.h"

#include <iostream>

#include "cli/argument_reader.h"
#include "cli/bad_argument.h"
#include "cli/exit_status.h"
#include "cli/number.h"
#include "script/message_text.h"

namespace velmoria::bench {

std::optional<int> ReadDealRange(const std::vector<std::string>& arguments,
                                 const TDealRangeCommand& command, TDealRange& range) {
  const auto refuse = [&](const std::string& message) {
    std::cerr << cli::BadArgumentLine(command.Program, message);
    return cli::kExitBadArguments;
  };
  bool help = false;
  std::optional<std::string> dealsText, seedText;
  cli::TArgumentReader reader;
  reader.Flag("help", help);
  reader.Flag(std::string(command.FlagName), range.Flag);
  reader.Value("deals", dealsText, "--deals needs a number");
  reader.Value("seed", seedText, "--seed needs a number");
  if (const auto bad = reader.Read(arguments)) return refuse(*bad);
  if (help) {
    std::cout << "usage: " << command.Usage << '\n' << std::flush;
    // The flush above makes a failed write show in the stream's state here.
    return std::cout ? cli::kExitOk : cli::kExitFailure;
  }
  // Without --deals the caller's default stays as it is, not checked against MostDeals.
  if (dealsText) {
    const auto deals = cli::ParseNumber<std::int64_t>(*dealsText, 1, command.MostDeals);
    if (!deals) {
      return refuse("bad deal count " + replay::Excerpt(*dealsText) + ": use " +
                    cli::Range<std::int64_t>(1, command.MostDeals));
    }
    // Already stored if the seed is then refused, so use the range only when nothing is returned.
    range.Deals = *deals;
  }
  if (seedText) {
    const auto seed = cli::ParseSeed(*seedText);
    if (!seed) return refuse(cli::BadSeed(*seedText));
    range.Seed = *seed;
  }
  return std::nullopt;
}

}  // namespace velmoria::bench
