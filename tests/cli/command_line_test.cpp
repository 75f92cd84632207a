// What every program's command line shares: the seed as the window and the tools read it, and
// CLI11's reading answered in the game's own one-line messages.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cli/argument_reader.h"
#include "cli/bad_argument.h"
#include "cli/seed.h"

namespace velmoria::cli {
namespace {

// The cases sit on the edges of 32 bits: 4294967295 is the largest value taken and 4294967296, one
// more, is refused. The twenty nines exceed even 64 bits, so a reader that let its sum wrap round
// would be caught as well.
TEST(Seed, TakesDecimalDigitsOnlyAndTheWholeRange) {
  const struct {
    std::string Text;
    std::optional<TSeed> Seed;
  } cases[] = {
      {"0", 0u},
      {"4294967295", 4294967295u},
      {"007", 7u},
      {"4294967296", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"-1", std::nullopt},
      {"+5", std::nullopt},
      {" 5", std::nullopt},
      {"5 ", std::nullopt},
      {"0x10", std::nullopt},
      {"12x", std::nullopt},
  };
  // The quotes in the failure text keep " 5", "5 " and the empty case apart.
  for (const auto& c : cases) EXPECT_EQ(ParseSeed(c.Text), c.Seed) << "'" << c.Text << "'";
}

TEST(Seed, TheMessageQuotesTheTextEscapedAndGivesTheRange) {
  EXPECT_EQ(BadSeed("x"), "bad seed 'x': use 0...4294967295");
  // The doubled backslashes expect four visible characters for each byte, a backslash, x and two
  // hex digits, not the byte itself.
  EXPECT_EQ(BadSeed("\xff\xfe"), "bad seed '\\xFF\\xFE': use 0...4294967295");
  // Only the escape byte is rewritten; "[2J" is printable and stays. Sent raw, the sequence would
  // clear a terminal.
  EXPECT_EQ(BadSeed("\x1b[2J"), "bad seed '\\x1B[2J': use 0...4294967295");
  EXPECT_EQ(BadArgumentLine("velmoria-x", BadSeed("")),
            "velmoria-x: bad seed '': use 0...4294967295 (try --help)\n");
}

TEST(BadArgument, NamesAnOptionAsTheCommandLineWroteIt) {
  const std::vector<std::string> line = {"prog", "seeds", "--out=x", "-x", "--seeds", "---"};
  const struct {
    std::string Name;
    std::string Given;
  } cases[] = {
      {"seeds", "--seeds"},  // not the bare word before it
      {"out", "--out"},      // without its value
      {"x", "-x"},
      {"y", "y"},  // not there at all
      {"", ""},    // dashes alone are no option of that name
  };
  for (const auto& c : cases) EXPECT_EQ(OptionAsGiven(line, c.Name), c.Given) << c.Name;
}

// A reader with one flag, one value and a list, as the tools declare theirs.
struct TRead {
  bool Json = false;
  std::optional<std::string> Seed;
  std::vector<std::string> Files;
  // Empty when the whole line was read without complaint.
  std::optional<std::string> Error;
};

// The reader is given the fields themselves to fill, so each option must be declared before the
// arguments are read, and `read` must outlive that call.
TRead Read(const std::vector<std::string>& arguments) {
  TRead read;
  TArgumentReader reader;
  reader.Flag("json", read.Json);
  reader.Value("seed", read.Seed, "--seed needs a number");
  reader.Values("merge", read.Files, "--merge needs the reports");
  read.Error = reader.Read(arguments);
  return read;
}

TEST(ArgumentReader, ReadsFlagsValuesAndLists) {
  // The list takes words until the next option: "--seed=5" ends it after two files, and the blank
  // inside "b c.json" splits nothing.
  const TRead read = Read({"--merge", "a.json", "b c.json", "--seed=5", "--json"});
  EXPECT_EQ(read.Error, std::nullopt);
  EXPECT_TRUE(read.Json);
  EXPECT_EQ(read.Seed, "5");
  // The outer parentheses keep the macro from splitting its arguments at the comma inside the
  // braces.
  EXPECT_EQ(read.Files, (std::vector<std::string>{"a.json", "b c.json"}));

  EXPECT_EQ(Read({"--seed", "-1"}).Seed, "-1") << "a sign is the value's, for its own message";
  const TRead nothing = Read({});
  EXPECT_EQ(nothing.Error, std::nullopt);
  EXPECT_FALSE(nothing.Json);
  EXPECT_EQ(nothing.Seed, std::nullopt);
}

// Options must be spelled in full, so "--se" is not taken for "--seed". In the row ending
// "--seed=", "--json", the repeat is reported rather than the missing value.
TEST(ArgumentReader, RefusesInOneLineWithTheTextEscaped) {
  const struct {
    std::vector<std::string> Arguments;
    std::string Error;
  } cases[] = {
      {{"--seed"}, "--seed needs a number"},
      {{"--seed="}, "--seed needs a number"},
      {{"--seed", "--json"}, "--seed needs a number"},
      {{"--merge"}, "--merge needs the reports"},
      {{"--merge", "--json"}, "--merge needs the reports"},
      {{"--jsn"}, "unknown argument '--jsn'"},
      {{"--se", "4"}, "unknown argument '--se'"},
      {{"-j"}, "unknown argument '-j'"},
      {{"extra"}, "unknown argument 'extra'"},
      {{"--json", "x"}, "unknown argument 'x'"},
      {{"--x\x1b[2J\n"}, "unknown argument '--x\\x1B[2J\\n'"},
      {{"\xff\xfe"}, "unknown argument '\\xFF\\xFE'"},
      {{"--json=yes"}, "unexpected value after '--json'"},
      {{"--seed", "1", "--"}, "unknown argument '--'"},
      {{"--", "x"}, "unknown argument '--'"},
      // An option given twice, of every kind and spelling: neither one counts.
      {{"--seed", "1", "--seed", "2"}, "--seed given more than once"},
      {{"--seed=1", "--seed", "1"}, "--seed given more than once"},
      {{"--seed", "1", "--seed=", "--json"}, "--seed given more than once"},
      {{"--json", "--json"}, "--json given more than once"},
      {{"--merge", "a", "--merge", "b"}, "--merge given more than once"},
      {{"--merge", "a", "--seed", "1", "--merge=b"}, "--merge given more than once"},
  };
  for (const auto& c : cases) {
    // An accepted line leaves the error empty, which equals no string, so a row wrongly taken
    // fails here too.
    EXPECT_EQ(Read(c.Arguments).Error, c.Error) << ::testing::PrintToString(c.Arguments);
  }
}

}  // namespace
}  // namespace velmoria::cli
