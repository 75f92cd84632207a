// Rules every one of the 56 pictures keeps: its size, opacity, ground and the cut-corner border.

#include <gtest/gtest.h>

#include <set>

#include "tests/pictures/picture_probe.h"

namespace velmoria::picture_probe {
namespace {

// The faces and the back come before kEmptyPicture and have white corners; from kEmptyPicture on,
// the table green shows there instead.
std::uint32_t GroundOf(int index) {
  return index >= kEmptyPicture ? kTableGreen : kWhite;
}

// Red on the ace to ten of diamonds and hearts, black everywhere else.
std::uint32_t OutlineOf(int index) {
  // Ranks count from 0, so 9 is the ten, and the red jacks, queens and kings fall through to
  // black. The queen of hearts (suit 2, rank 11) thus has a black outline although her corner
  // index is red.
  const bool redPipCard =
      index < kFacePictureCount && IsRedSuit(SuitOf(index)) && RankOf(index) <= 9;
  return redPipCard ? kRed : kBlack;
}

TEST(PictureSetTest, HoldsFiftySixPicturesOfSeventyOneByNinetySix) {
  // The expected sizes are plain numbers, so the arrays are held to fixed dimensions: 3976 columns
  // are 56 pictures of 71.
  EXPECT_EQ(sizeof(kCardStrip) / sizeof(kCardStrip[0]), std::size_t{3976 * 96});
  EXPECT_EQ(kStripWidth, 56 * 71);
  EXPECT_EQ(sizeof(kIconPixels) / sizeof(kIconPixels[0]), std::size_t{32 * 32});
  // 2 * 13 + 11 = 37, the numbering that SuitOf and RankOf take apart again.
  EXPECT_EQ(FacePicture(2, 11), 37);  // the queen of hearts
}

class PictureBorderTest : public testing::TestWithParam<int> {};

TEST_P(PictureBorderTest, IsOpaqueEverywhere) {
  const int index = GetParam();
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      ASSERT_EQ(PicturePixel(index, x, y) >> 24, 0xFFu) << "at " << x << ", " << y;
    }
  }
}

TEST_P(PictureBorderTest, HasTheOutlineInItsColour) {
  const int index = GetParam();
  int outlinePixels = 0;
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      if (!IsOutline(x, y)) continue;
      ++outlinePixels;
      // ASSERT leaves the test at the first wrong pixel, so the count below is reached only when
      // the whole outline has its colour.
      ASSERT_EQ(PicturePixel(index, x, y), OutlineOf(index)) << "at " << x << ", " << y;
    }
  }
  // Two rows of 67, two columns of 92 and the four diagonal pixels.
  EXPECT_EQ(outlinePixels, 2 * 67 + 2 * 92 + 4);
}

TEST_P(PictureBorderTest, CutCornersShowTheGround) {
  const int index = GetParam();
  int cornerPixels = 0;
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      if (!IsOutsideCorner(x, y)) continue;
      ++cornerPixels;
      EXPECT_EQ(PicturePixel(index, x, y), GroundOf(index)) << "at " << x << ", " << y;
    }
  }
  // Three pixels at each of four corners. Without the count, an IsOutsideCorner that matched
  // nothing would let the test pass.
  EXPECT_EQ(cornerPixels, 12);
}

TEST(PictureSetTest, NoTwoPicturesAreAlike) {
  for (int a = 0; a < kPictureCount; ++a) {
    for (int b = a + 1; b < kPictureCount; ++b) {
      // The first differing pixel ends both loops, so only a pair that is equal throughout is read
      // to the end.
      bool same = true;
      for (int y = 0; y < kPictureHeight && same; ++y) {
        for (int x = 0; x < kPictureWidth && same; ++x) {
          same = PicturePixel(a, x, y) == PicturePixel(b, x, y);
        }
      }
      EXPECT_FALSE(same) << PictureName(a) << " and " << PictureName(b) << " are the same";
    }
  }
}

// Google Test needs a unique name for each parameter, made of letters, digits and underscores;
// PictureName keeps to that.
INSTANTIATE_TEST_SUITE_P(EveryPicture, PictureBorderTest, testing::ValuesIn(AllPictures()),
                         [](const testing::TestParamInfo<int>& info) {
                           return PictureName(info.param);
                         });

}  // namespace
}  // namespace velmoria::picture_probe
