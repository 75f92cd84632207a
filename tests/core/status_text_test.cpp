/*
 * Checks that a prefix and a 32-bit number become the same text whether TStatusText writes it or
 * TCounterTexts hands it to a callback.
 */
#include "game/status_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace velmoria {
namespace {

TEST(StatusText, WritesThePrefixAndTheValueInPlainDecimal) {
  struct TCase {
    std::string_view Prefix;
    std::int32_t Value;
    std::string_view Text;
  };
  // Zero still needs one digit, 10 and 104 must keep their zeros, and the minimum's magnitude,
  // 2147483648, does not fit a positive int32_t.
  const TCase cases[] = {
      {"", 0, "0"},
      {"Карт в колоде: ", 87, "Карт в колоде: 87"},
      {"Осталось раздач: ", 2, "Осталось раздач: 2"},
      {"n=", 10, "n=10"},
      {"n=", 104, "n=104"},
      {"n=", -1, "n=-1"},
      {"n=", std::numeric_limits<std::int32_t>::max(), "n=2147483647"},
      {"n=", std::numeric_limits<std::int32_t>::min(), "n=-2147483648"},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(TStatusText(c.Prefix, c.Value).Text(), c.Text) << c.Value;
  }
}

// The table serves the values it holds and writes out any other, each the same text.
TEST(CounterTexts, GiveEveryValueTheTextOfItsPrefixAndDecimal) {
  constexpr std::string_view kPrefix = "Карт в складе: ";
  constexpr TCounterTexts<5> texts(kPrefix);
  for (const std::int32_t value :
       {0, 1, 4, 5, 6, 99, -1, std::numeric_limits<std::int32_t>::min()}) {
    // Collecting the texts in a vector makes a callback that never runs, or runs twice, fail as
    // well as a wrong text.
    std::vector<std::string> shown;
    texts.Show(value, [&](std::string_view text) { shown.emplace_back(text); });
    EXPECT_EQ(shown, std::vector<std::string>{std::string(kPrefix) + std::to_string(value)});
  }
}

}  // namespace
}  // namespace velmoria
