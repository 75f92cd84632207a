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

// Sets of a budget that grow past `sharedFrom` take turns with the same parked pages: a set
// moving into pages another set parked must find none of that set's states there, also when
// the pages were parked at the last generation, and the pages stay charged to the budget
// until it frees them.
TEST(StateSet, SetsTakingTurnsWithParkedPagesFindNoStateOfAnother) {
  constexpr std::size_t kSharedFrom = 64;
  for (const bool lastGeneration : {false, true}) {
    SCOPED_TRACE(lastGeneration ? "parked at the last generation" : "parked at generation 1");
    TMemoryBudget budget(std::size_t{1} << 20);
    const std::int64_t before = budget.BytesLeft();
    {
      TStateSet first(budget, kSmall, std::size_t{1} << 12, kSharedFrom);
      TStateSet second(budget, kSmall, std::size_t{1} << 12, kSharedFrom);
      for (std::uint64_t i = 0; i < 1000; ++i) ASSERT_TRUE(first.Insert(Key(i))) << i;
      for (std::uint64_t i = 0; i < 1000; ++i) {
        ASSERT_FALSE(first.Insert(Key(i))) << "moved into the parked pages: " << i;
      }
      if (lastGeneration) {
        TStateSetProbe::SetGeneration(first, TStateSet::kLastGeneration);
        ASSERT_TRUE(first.Insert(Key(5000)));
      }
      first.ShrinkTo(kSmall);
      const std::int64_t parked = budget.BytesLeft();
      for (std::uint64_t i = 0; i < 1000; ++i) ASSERT_TRUE(second.Insert(Key(i))) << i;
      EXPECT_TRUE(second.Insert(Key(5000)));
      for (std::uint64_t i = 0; i < 1000; ++i) ASSERT_FALSE(second.Insert(Key(i))) << i;
      EXPECT_EQ(budget.BytesLeft(),
                parked - static_cast<std::int64_t>((kSharedFrom - kSmall) * TStateSet::kEntryBytes))
          << "only its own slots taken: the rest are the parked pages";
      // With the parked pages in use, the first set maps pages of its own.
      for (std::uint64_t i = 0; i < 1000; ++i) ASSERT_TRUE(first.Insert(Key(i))) << i;
      EXPECT_LT(budget.BytesLeft(), parked);
    }
    EXPECT_LT(budget.BytesLeft(), before) << "parked pages stay charged";
    budget.FreeParked();
    EXPECT_EQ(budget.BytesLeft(), before) << "everything given back";
  }
}

}  // namespace
}  // namespace velmoria::solver
