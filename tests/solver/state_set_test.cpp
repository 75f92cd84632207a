#include "solver/state_set.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace velmoria::solver {

// Brings a set to the end of its generations without four billion Clears.
class TStateSetProbe {
 public:
  static void SetGeneration(TStateSet& set, std::uint32_t generation) {
    set.Generation = generation;
  }
};

namespace {

TStateKey Key(std::uint64_t i) {
  // The third word leaves the set's own bits free.
  return {i, i * 7 + 1, ~i >> (64 - kStateStampShift), i << 40};
}

constexpr std::size_t kSmall = 16;

TEST(StateSet, RemembersWhatItHoldsAndGrowsWithinTheBudget) {
  TMemoryBudget budget(std::size_t{1} << 20);
  const std::int64_t before = budget.BytesLeft();
  {
    TStateSet set(budget, kSmall, std::size_t{1} << 12);
    for (std::uint64_t i = 0; i < 1000; ++i) ASSERT_TRUE(set.Insert(Key(i))) << i;
    for (std::uint64_t i = 0; i < 1000; ++i) ASSERT_FALSE(set.Insert(Key(i))) << i;
    EXPECT_GE(set.Slots(), 2000u);
    EXPECT_EQ(budget.BytesLeft(),
              before - static_cast<std::int64_t>(set.Slots() * TStateSet::kEntryBytes));
    set.Clear();
    EXPECT_TRUE(set.Insert(Key(5))) << "a new generation starts empty";
    set.Release();
    EXPECT_EQ(set.Slots(), kSmall);
    EXPECT_EQ(budget.BytesLeft(),
              before - static_cast<std::int64_t>(kSmall * TStateSet::kEntryBytes));
  }
  EXPECT_EQ(budget.BytesLeft(), before) << "everything given back";
}

// A full set forgets old states to take new ones. A forgotten state is only searched again;
// a state never put in must never be taken for one already searched.
TEST(StateSet, AFullSetForgetsOldStatesAndNeverInventsOne) {
  for (const bool budgetRefuses : {true, false}) {
    TMemoryBudget budget(budgetRefuses ? 0 : std::size_t{1} << 20);
    TStateSet set(budget, kSmall, budgetRefuses ? std::size_t{1} << 12 : kSmall);
    for (std::uint64_t i = 0; i < 1000; ++i) ASSERT_TRUE(set.Insert(Key(i))) << i;
    EXPECT_EQ(set.Slots(), kSmall);
    EXPECT_FALSE(set.Insert(Key(999))) << "the newest state is kept";
    int forgotten = 0;
    for (std::uint64_t i = 0; i < 900; ++i) forgotten += set.Insert(Key(i)) ? 1 : 0;
    EXPECT_GT(forgotten, 800);
    for (std::uint64_t i = 5000; i < 5100; ++i) EXPECT_TRUE(set.Insert(Key(i))) << i;
    EXPECT_TRUE(set.Insert({0, 0, 0, 0}));
  }
}

// A set shrunk after a hard deal keeps its memory and grows into it again for the next one:
// the states of the earlier deal still lie in those slots, and none may come back.
TEST(StateSet, GrowingAgainIntoKeptMemoryBringsNoOldStateBack) {
  TMemoryBudget budget(std::size_t{1} << 20);
  const std::int64_t before = budget.BytesLeft();
  TStateSet set(budget, kSmall, std::size_t{1} << 12);
  for (std::uint64_t i = 0; i < 1000; ++i) ASSERT_TRUE(set.Insert(Key(i))) << i;
  const std::size_t grown = set.Slots();
  const std::int64_t held = budget.BytesLeft();
  set.ShrinkTo(kSmall);
  EXPECT_EQ(set.Slots(), kSmall);
  EXPECT_EQ(budget.BytesLeft(), held) << "the memory stays with the set";
  for (std::uint64_t i = 0; i < 1000; ++i) ASSERT_TRUE(set.Insert(Key(i))) << i;
  EXPECT_EQ(set.Slots(), grown);
  for (std::uint64_t i = 0; i < 1000; ++i) ASSERT_FALSE(set.Insert(Key(i))) << i;
  EXPECT_EQ(budget.BytesLeft(), held) << "growing again takes nothing more";
  set.Release();
  EXPECT_EQ(budget.BytesLeft(),
            before - static_cast<std::int64_t>(kSmall * TStateSet::kEntryBytes));
  for (std::uint64_t i = 0; i < 1000; ++i) ASSERT_TRUE(set.Insert(Key(i))) << i;
}

TEST(StateSet, NoStateComesBackWhenTheGenerationsWrapAround) {
  TMemoryBudget budget;
  TStateSet set(budget, kSmall, kSmall);
  ASSERT_TRUE(set.Insert(Key(1)));  // generation 1
  TStateSetProbe::SetGeneration(set, TStateSet::kLastGeneration);
  EXPECT_TRUE(set.Insert(Key(2)));
  set.Clear();  // the stamps come round to 1 again
  EXPECT_TRUE(set.Insert(Key(1))) << "a state of generation 1, long ago";
  EXPECT_TRUE(set.Insert(Key(2)));
  EXPECT_TRUE(set.Insert({0, 0, 0, 0})) << "an empty slot is no state";
  EXPECT_FALSE(set.Insert(Key(1)));
}

}  // namespace
}  // namespace velmoria::solver
