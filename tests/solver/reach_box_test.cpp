#include "solver/reach_box.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace velmoria::solver {
namespace {

struct TChange {
  std::string Name;
  std::function<void(int&, TBox&, int&, TBox&)> Apply;
};

// The answer remembered for two pairs and their boxes must never be read for others: a
// change in any one of the ten numbers changes the key.
TEST(ReachBox, TheKeyOfTwoPairsAndTheirBoxesNamesEveryPart) {
  const std::vector<TChange> changes = {
      {"pair", [](int& p, TBox&, int&, TBox&) { p ^= 5; }},
      {"other pair", [](int&, TBox&, int& q, TBox&) { q ^= 6; }},
      {"high", [](int&, TBox& b, int&, TBox&) { b.High ^= 1; }},
      {"low", [](int&, TBox& b, int&, TBox&) { b.Low ^= 4; }},
      {"most high", [](int&, TBox& b, int&, TBox&) { b.MostHigh ^= 2; }},
      {"most low", [](int&, TBox& b, int&, TBox&) { b.MostLow ^= 1; }},
      {"other high", [](int&, TBox&, int&, TBox& c) { c.High ^= 4; }},
      {"other low", [](int&, TBox&, int&, TBox& c) { c.Low ^= 2; }},
      {"other most high", [](int&, TBox&, int&, TBox& c) { c.MostHigh ^= 1; }},
      {"other most low", [](int&, TBox&, int&, TBox& c) { c.MostLow ^= 4; }},
  };
  const TBox box{1, 0, 6, 3};
  const TBox otherBox{2, 2, 5, 4};
  const std::uint32_t key = BoxPairKey(2, box, 3, otherBox);
  for (const TChange& change : changes) {
    int pair = 2;
    int other = 3;
    TBox b = box;
    TBox c = otherBox;
    change.Apply(pair, b, other, c);
    EXPECT_NE(BoxPairKey(pair, b, other, c), key) << change.Name;
  }
}

}  // namespace
}  // namespace velmoria::solver
