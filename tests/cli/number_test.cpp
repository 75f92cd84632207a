// The whole numbers every program reads from its command line: decimal digits only, within the
// caller's limits.
#include "cli/number.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "cli/seed.h"

namespace velmoria::cli {
namespace {

// Every digit may begin a number, and no character beside them in the code table, no sign, no
// blank.
TEST(Number, BeginsWithAnyDigitAndNothingElse) {
  for (int digit = 0; digit <= 9; ++digit) {
    const std::string text(1, static_cast<char>('0' + digit));
    EXPECT_EQ(ParseNumber(text, 0, 99), digit) << text;
    EXPECT_EQ(ParseNumber(text + "7", 0, 99), digit * 10 + 7) << text + "7";
    EXPECT_EQ(ParseNumber<std::uint32_t>(text + "000000000", 0, kMostSeed),
              digit <= 4 ? std::optional<std::uint32_t>(digit * 1000000000u) : std::nullopt)
        << text + "000000000";
  }
  for (const char* text : {"/5", ":5", "-5", "+5", " 5", "x5", "", "5 ", "5x", "0x10", "1e3"}) {
    EXPECT_EQ(ParseNumber(text, -10, 99), std::nullopt) << "'" << text << "'";
  }
  EXPECT_EQ(ParseNumber("0009", 1, 1024), 9) << "leading zeros";
}

// Just below, at and just past each end of a range, the type's own ends too.
template <typename T>
void ExpectLimits(T least, T most, const std::string& belowLeast, const std::string& pastMost) {
  const std::string range = Range(least, most);
  if (!belowLeast.empty()) {
    EXPECT_EQ(ParseNumber(belowLeast, least, most), std::nullopt) << range;
  }
  EXPECT_EQ(ParseNumber(std::to_string(least), least, most), least) << range;
  EXPECT_EQ(ParseNumber(std::to_string(most), least, most), most) << range;
  EXPECT_EQ(ParseNumber(pastMost, least, most), std::nullopt) << range;
}

TEST(Number, TakesEachLimitAndNothingPastIt) {
  ExpectLimits<int>(0, 9, "", "10");
  ExpectLimits<int>(1, 1024, "0", "1025");
  ExpectLimits<int>(1, 86400, "0", "86401");
  ExpectLimits<std::int64_t>(64, 1048576, "63", "1048577");
  ExpectLimits<std::int64_t>(1, 100000000, "0", "100000001");
  ExpectLimits<std::int64_t>(1, std::int64_t{kMostSeed} + 1, "0", "4294967297");
  ExpectLimits<TSeed>(kLeastSeed, kMostSeed, "", "4294967296");
  ExpectLimits<std::int64_t>(0, std::numeric_limits<std::int64_t>::max(), "",
                             "9223372036854775808");
  ExpectLimits<int>(0, std::numeric_limits<int>::max(), "", "2147483648");
}

}  // namespace
}  // namespace velmoria::cli
