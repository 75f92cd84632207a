#include <gtest/gtest.h>

#include <array>
#include <string>

#include "cards/random_source.h"

namespace velmoria {
namespace {

struct TKnownSequence {
  std::uint32_t Seed;
  std::array<std::int32_t, 3> First31;
};

class RandomSourceTest : public ::testing::TestWithParam<TKnownSequence> {};

TEST_P(RandomSourceTest, GivesTheKnownFirstValuesAfterSeeding) {
  TRandomSource random;
  random.SeedRandom(GetParam().Seed);
  for (std::int32_t expected : GetParam().First31) EXPECT_EQ(random.Random31(), expected);
}

INSTANTIATE_TEST_SUITE_P(KnownSeeds, RandomSourceTest,
                         ::testing::Values(TKnownSequence{0, {346, 13854878, 1621890440}},
                                           TKnownSequence{1, {1410184549, 672584604, 1915668986}}),
                         [](const auto& info) { return "seed" + std::to_string(info.param.Seed); });

TEST(RandomSource, SeedingDropsOneFifteenBitStep) {
  // After seeding with s the low word is already s * 22695477 + 1; the next 15-bit value comes
  // from the step after that.
  TRandomSource seeded;
  seeded.SeedRandom(12345);
  const std::uint32_t low = 12345u * 22695477u + 1u;
  const std::uint32_t next = low * 22695477u + 1u;
  EXPECT_EQ(seeded.Random15(), static_cast<std::int32_t>((next >> 16) & 0x7FFF));
}

TEST(RandomSource, UnseededSourceMatchesSeedZero) {
  // Seed 0 leaves low word 1 and high word 0, the state before any seeding.
  TRandomSource fresh;
  TRandomSource seeded;
  seeded.SeedRandom(0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(fresh.Random31(), seeded.Random31());
}

TEST(RandomSource, FifteenBitStepsLeaveTheHighWord) {
  // Random15 works on the low word alone: the high word that Random31 built up survives it and
  // goes into the next 31-bit value. Worked out from the two steps: with the high word wiped
  // the third value would be 1390955169, with the whole state advanced something else again.
  TRandomSource random;
  random.SeedRandom(7);
  EXPECT_EQ(random.Random31(), 1281355180);
  EXPECT_EQ(random.Random15(), 7637);
  EXPECT_EQ(random.Random31(), 1563354941);
  EXPECT_EQ(random.Random31(), 53892928);
}

TEST(RandomSource, ValuesStayInRange) {
  TRandomSource random;
  random.SeedRandom(0xFFFFFFFFu);
  for (int i = 0; i < 100000; ++i) {
    const std::int32_t value31 = random.Random31();
    ASSERT_GE(value31, 0);
    const std::int32_t value15 = random.Random15();
    ASSERT_GE(value15, 0);
    ASSERT_LE(value15, 32767);
  }
}

}  // namespace
}  // namespace velmoria
