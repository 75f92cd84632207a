// The views count games by the note that ends them; any other note must not count.
#include <gtest/gtest.h>

#include <string>

#include "game/texts.h"

namespace velmoria {
namespace {

// One parameterised test asks IsVerdict and IsWin about each note and compares both answers with
// the case. They are checked apart because a loss is a verdict without being a win.
struct TNoteCase {
  std::string Note;
  bool Verdict;
  bool Win;
};

class VerdictTextTest : public ::testing::TestWithParam<TNoteCase> {};

TEST_P(VerdictTextTest, TellsTheVerdictsFromEveryOtherNote) {
  EXPECT_EQ(texts::IsVerdict(GetParam().Note), GetParam().Verdict) << GetParam().Note;
  EXPECT_EQ(texts::IsWin(GetParam().Note), GetParam().Win) << GetParam().Note;
}

// Near misses matter here: the won note with a space added and the lost note without its first
// byte must fail both checks, so matching only the start or the end of a note would not pass.
INSTANTIATE_TEST_SUITE_P(
    Notes, VerdictTextTest,
    ::testing::Values(TNoteCase{std::string(texts::kWon), true, true},
                      TNoteCase{std::string(texts::kLost), true, false},
                      TNoteCase{std::string(texts::kOnePassLeft), false, false},
                      TNoteCase{"Запрошена карта из пустой колоды", false, false},
                      TNoteCase{std::string(texts::kWon) + " ", false, false},
                      TNoteCase{std::string(texts::kLost.substr(1)), false, false},
                      TNoteCase{"", false, false}));

}  // namespace
}  // namespace velmoria
