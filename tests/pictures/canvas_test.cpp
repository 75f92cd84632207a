// Drawing on the composer's canvas: placement by centre, turned copies, and the guard against
// drawing off the picture.

#include <gtest/gtest.h>

#include <stdexcept>

#include "resources/composer/canvas.h"

namespace velmoria::composer {
namespace {

// A picture of the given size whose every cell has its own colour, so any misplaced or
// mis-turned cell shows.
TArtPicture Numbered(int width, int height) {
  TArtPicture picture;
  picture.Name = "numbered";
  picture.Width = width;
  picture.Height = height;
  const std::string symbols = "abcdefghijklmnopqrstuvwxyz";
  for (int y = 0; y < height; ++y) {
    std::string row;
    for (int x = 0; x < width; ++x) {
      const char symbol = symbols[y * width + x];
      row += symbol;
      picture.Legend[symbol] = "0000" + std::string(1, "0123456789ABCDEF"[(y * width + x) / 16]) +
                               std::string(1, "0123456789ABCDEF"[(y * width + x) % 16]);
    }
    picture.Rows.push_back(row);
  }
  return picture;
}

class TurnedPlacementTest : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(TurnedPlacementTest, TurnedCopyAtTheMirroredCentreIsTheExactImage) {
  const auto [width, height] = GetParam();
  const TArtPicture picture = Numbered(width, height);
  TCanvas upright(71, 96, kWhite);
  TCanvas turned(71, 96, kWhite);
  upright.DrawCentred(picture, {}, 20, 17);
  turned.DrawCentred(picture, {}, 70 - 20, 95 - 17, true);
  for (int y = 0; y < 96; ++y) {
    for (int x = 0; x < 71; ++x) {
      ASSERT_EQ(turned.Get(70 - x, 95 - y), upright.Get(x, y)) << "at " << x << ", " << y;
    }
  }
  // Upright, the centre cell lands on the point.
  EXPECT_EQ(upright.Get(20, 17), *picture.ColourAt(width / 2, height / 2, {}));
}

INSTANTIATE_TEST_SUITE_P(OddAndEvenSizes, TurnedPlacementTest,
                         testing::Values(std::pair{3, 3}, std::pair{4, 3}, std::pair{3, 4},
                                         std::pair{4, 6}, std::pair{5, 5}));

TEST(CanvasTest, CopyTurnedMirrorsABlockThroughTheCentre) {
  TCanvas canvas(5, 4, kWhite);
  canvas.Set(0, 0, kRed);
  canvas.Set(1, 0, kBlack);
  canvas.CopyTurned(0, 0, 2, 1);
  EXPECT_EQ(canvas.Get(4, 3), kRed);
  EXPECT_EQ(canvas.Get(3, 3), kBlack);
  EXPECT_EQ(canvas.Get(2, 3), kWhite);
}

TEST(CanvasTest, DrawingOffThePictureFails) {
  TCanvas canvas(71, 96, kWhite);
  const TArtPicture picture = Numbered(3, 3);
  EXPECT_THROW(canvas.Draw(picture, {}, 69, 0), std::runtime_error);
  EXPECT_THROW(canvas.DrawCentred(picture, {}, 35, 0), std::runtime_error);
  EXPECT_THROW(canvas.Set(-1, 5, kRed), std::runtime_error);
}

}  // namespace
}  // namespace velmoria::composer
