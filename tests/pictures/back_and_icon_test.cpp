// The card's back (the dancing couple) and the window icon (the segno on grey).

#include <gtest/gtest.h>

#include <set>

#include "tests/pictures/picture_probe.h"

namespace velmoria::picture_probe {
namespace {

bool IsBluish(std::uint32_t pixel) {
  return Blue(pixel) > Red(pixel) + 40 && Blue(pixel) > Green(pixel) + 20;
}

// A pale yellow or a pink: light, with red strong and blue weakest of the three or close.
bool IsGownColour(std::uint32_t pixel) {
  const bool paleYellow = Red(pixel) > 200 && Green(pixel) > 180 && Blue(pixel) < Green(pixel) - 30;
  const bool pink = Red(pixel) > 200 && Green(pixel) < Red(pixel) - 40 && Blue(pixel) > 120;
  return paleYellow || pink;
}

TEST(BackTest, PictureFillsMostOfTheCardInFullColour) {
  std::set<std::uint32_t> colours;
  int inside = 0, painted = 0;
  for (int y = 1; y < kBottom; ++y) {
    for (int x = 1; x < kRight; ++x) {
      if (IsOutline(x, y)) continue;
      ++inside;
      const std::uint32_t pixel = PicturePixel(kBackPicture, x, y);
      colours.insert(pixel);
      if (pixel != kWhite) ++painted;
    }
  }
  EXPECT_GT(painted, inside * 3 / 4);
  // Far more than the faces' eight pure colours.
  EXPECT_GT(colours.size(), 16u);
}

TEST(BackTest, ManInBlueOnTheLeftWomanInYellowAndPinkOnTheRight) {
  int blueLeft = 0, blueRight = 0, gownLeft = 0, gownRight = 0;
  for (int y = 1; y < kBottom; ++y) {
    for (int x = 1; x < kRight; ++x) {
      const std::uint32_t pixel = PicturePixel(kBackPicture, x, y);
      const bool left = x < kPictureWidth / 2;
      if (IsBluish(pixel)) ++(left ? blueLeft : blueRight);
      if (IsGownColour(pixel)) ++(left ? gownLeft : gownRight);
    }
  }
  EXPECT_GT(blueLeft, 2 * blueRight);
  EXPECT_GT(gownRight, 2 * gownLeft);
  EXPECT_GT(blueLeft, 200);
  EXPECT_GT(gownRight, 300);
}

TEST(IconTest, WhiteSegnoOnLightGrey) {
  constexpr std::uint32_t kGrey = 0xFFCCCCCC;
  int white = 0;
  for (int i = 0; i < kIconSize * kIconSize; ++i) {
    const std::uint32_t pixel = kIconPixels[i];
    ASSERT_TRUE(pixel == kGrey || pixel == kWhite) << "colour " << std::hex << pixel;
    if (pixel == kWhite) ++white;
  }
  // The sign is clear of the edge and a fair part of the icon, not a speck nor a blot.
  for (int i = 0; i < kIconSize; ++i) {
    EXPECT_EQ(kIconPixels[i], kGrey);
    EXPECT_EQ(kIconPixels[(kIconSize - 1) * kIconSize + i], kGrey);
  }
  EXPECT_GT(white, kIconSize * kIconSize / 10);
  EXPECT_LT(white, kIconSize * kIconSize / 2);
}

}  // namespace
}  // namespace velmoria::picture_probe
