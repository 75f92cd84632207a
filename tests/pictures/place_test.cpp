// The three pictures of places where no card lies: the dotted empty place, the ring and the cross.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "tests/pictures/picture_probe.h"

namespace velmoria::picture_probe {
namespace {

bool InsideBorder(int x, int y) {
  return !IsOutline(x, y) && !IsOutsideCorner(x, y);
}

bool IsLatticeDot(int x, int y) {
  if (y >= 2 && y <= 94 && (y - 2) % 4 == 0) return x >= 3 && x <= 67 && (x - 3) % 4 == 0;
  if (y >= 4 && y <= 92 && (y - 4) % 8 == 0) return x >= 5 && x <= 69 && (x - 5) % 8 == 0;
  if (y >= 8 && y <= 88 && (y - 8) % 8 == 0) return x >= 1 && x <= 65 && (x - 1) % 8 == 0;
  return false;
}

TEST(EmptyPlaceTest, LatticeOfSingleDotsOnTheTableGreen) {
  int dots = 0;
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      if (!InsideBorder(x, y)) continue;
      const std::uint32_t expected = IsLatticeDot(x, y) ? kBlack : kTableGreen;
      EXPECT_EQ(PicturePixel(kEmptyPicture, x, y), expected) << "at " << x << ", " << y;
      if (IsLatticeDot(x, y)) ++dots;
    }
  }
  // 24 rows of 17, 12 rows of 9 and 11 rows of 9.
  EXPECT_EQ(dots, 24 * 17 + 12 * 9 + 11 * 9);
}

// Everything inside the border is either the table green or the shape's bright green.
void ExpectOnlyGreens(int index) {
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      if (!InsideBorder(x, y)) continue;
      const std::uint32_t pixel = PicturePixel(index, x, y);
      ASSERT_TRUE(pixel == kTableGreen || pixel == kBrightGreen) << "at " << x << ", " << y;
    }
  }
}

struct TBox {
  int Left = kPictureWidth, Top = kPictureHeight, Right = -1, Bottom = -1;
};

TBox BrightBox(int index) {
  TBox box;
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      if (PicturePixel(index, x, y) != kBrightGreen) continue;
      box.Left = std::min(box.Left, x);
      box.Right = std::max(box.Right, x);
      box.Top = std::min(box.Top, y);
      box.Bottom = std::max(box.Bottom, y);
    }
  }
  return box;
}

// The two pictures of the empty deck: a bright green shape on the table green, and where it
// reaches.
struct TEmptyDeckShape {
  const char* Name;
  int Index;
  TBox Bright;
};

class EmptyDeckShapeTest : public testing::TestWithParam<TEmptyDeckShape> {};

TEST_P(EmptyDeckShapeTest, OnlyTheTwoGreens) {
  ExpectOnlyGreens(GetParam().Index);
}

TEST_P(EmptyDeckShapeTest, ReachesItsOuterEdges) {
  const TBox box = BrightBox(GetParam().Index);
  const TBox& expected = GetParam().Bright;
  EXPECT_EQ(box.Left, expected.Left);
  EXPECT_EQ(box.Right, expected.Right);
  EXPECT_EQ(box.Top, expected.Top);
  EXPECT_EQ(box.Bottom, expected.Bottom);
}

// The ring spans columns 7 to 63 and rows 18 to 78, the cross columns 7 to 64 and rows 18 to 76.
INSTANTIATE_TEST_SUITE_P(RingAndCross, EmptyDeckShapeTest,
                         testing::Values(TEmptyDeckShape{"ring", kRingPicture, {7, 18, 63, 78}},
                                         TEmptyDeckShape{"cross", kCrossPicture, {7, 18, 64, 76}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(RingTest, IsSevenPixelsThickAcrossTheMiddle) {
  EXPECT_EQ(RunsInRow(kRingPicture, 48, kBrightGreen), (std::vector<TRun>{{7, 13}, {57, 63}}));
  EXPECT_EQ(RunsInColumn(kRingPicture, 35, kBrightGreen), (std::vector<TRun>{{18, 24}, {72, 78}}));
}

TEST(RingTest, IsOneClosedBandAroundAnOpenMiddle) {
  // Every row of the ring crosses the band once at its top and bottom and twice at the sides;
  // the band never thins below the thickness it has across the middle nor swells far past it.
  for (int y = 18; y <= 78; ++y) {
    const std::vector<TRun> runs = RunsInRow(kRingPicture, y, kBrightGreen);
    ASSERT_TRUE(runs.size() == 1 || runs.size() == 2) << "row " << y;
    if (runs.size() == 2) {
      EXPECT_EQ(runs[0].First, kRight - runs[1].Last) << "row " << y << " is lopsided";
      EXPECT_GE(runs[0].Length(), 7) << "row " << y;
    }
  }
  for (int x = 7; x <= 63; ++x) {
    const std::vector<TRun> runs = RunsInColumn(kRingPicture, x, kBrightGreen);
    ASSERT_TRUE(runs.size() == 1 || runs.size() == 2) << "column " << x;
    if (runs.size() == 2) {
      EXPECT_GE(runs[0].Length(), 7) << "column " << x;
    }
  }
  EXPECT_EQ(PicturePixel(kRingPicture, 35, 48), kTableGreen);
}

TEST(CrossTest, BarsStartAndEndInTheCornersOfItsBox) {
  EXPECT_EQ(RunsInRow(kCrossPicture, 18, kBrightGreen), (std::vector<TRun>{{7, 16}, {55, 64}}));
  EXPECT_EQ(RunsInRow(kCrossPicture, 76, kBrightGreen), (std::vector<TRun>{{7, 16}, {55, 64}}));
}

TEST(CrossTest, TwoDiagonalBarsTenPixelsWideAlongEveryRow) {
  std::optional<int> previousLeft;
  int crossingRows = 0;
  for (int y = 18; y <= 76; ++y) {
    const std::vector<TRun> runs = RunsInRow(kCrossPicture, y, kBrightGreen);
    ASSERT_FALSE(runs.empty()) << "row " << y;
    if (runs.size() == 1) {
      // Where the bars touch or overlap they make one stretch, never wider than both side by side.
      ++crossingRows;
      EXPECT_GE(runs[0].Length(), 10) << "row " << y;
      EXPECT_LE(runs[0].Length(), 20) << "row " << y;
      previousLeft.reset();
      continue;
    }
    ASSERT_EQ(runs.size(), 2u) << "row " << y;
    EXPECT_EQ(runs[0].Length(), 10) << "row " << y;
    EXPECT_EQ(runs[1].Length(), 10) << "row " << y;
    // The bars mirror each other, and the falling one (left above the crossing, right below it)
    // moves steadily right going down, by no more than a pixel a row.
    EXPECT_EQ(runs[0].First - 7, 64 - runs[1].Last) << "row " << y;
    const int left = y < 47 ? runs[0].First : runs[1].First;
    if (previousLeft) {
      EXPECT_GE(left, *previousLeft) << "row " << y;
      EXPECT_LE(left, *previousLeft + 1) << "row " << y;
    }
    previousLeft = left;
  }
  EXPECT_GT(crossingRows, 0);
  EXPECT_LT(crossingRows, 20);
}

}  // namespace
}  // namespace velmoria::picture_probe
