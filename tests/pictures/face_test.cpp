// Rules of the 52 faces: their colours, the corner index, the pip patterns and the court figures.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <utility>

#include "tests/pictures/picture_probe.h"

namespace velmoria::picture_probe {
namespace {

// The corner index block (rank over suit sign) inside the top-left cut corner; the pips and the
// court frame start to its right.
constexpr int kIndexRight = 12;
constexpr int kIndexBottom = 24;

bool InIndex(int x, int y) {
  const bool topLeft = x <= kIndexRight && y <= kIndexBottom;
  const bool bottomRight = x >= kRight - kIndexRight && y >= kBottom - kIndexBottom;
  return topLeft || bottomRight;
}

// The court figure's frame, as drawn.
constexpr int kFrameLeft = 13;
constexpr int kFrameTop = 6;
constexpr int kFrameRight = 57;
constexpr int kFrameBottom = 89;

// Connected stretches of ink (touching along an edge or a corner) outside the corner indices and
// inside the border: on a pip card, one per pip.
int CountInkShapes(int index) {
  const std::uint32_t ink = InkOf(index);
  std::vector<bool> seen(kPictureWidth * kPictureHeight, false);
  int shapes = 0;
  for (int y = 1; y < kBottom; ++y) {
    for (int x = 1; x < kRight; ++x) {
      if (seen[y * kPictureWidth + x] || InIndex(x, y) || IsOutline(x, y) ||
          PicturePixel(index, x, y) != ink) {
        continue;
      }
      ++shapes;
      std::vector<std::pair<int, int>> open = {{x, y}};
      seen[y * kPictureWidth + x] = true;
      while (!open.empty()) {
        const auto [cx, cy] = open.back();
        open.pop_back();
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const int nx = cx + dx, ny = cy + dy;
            if (nx < 1 || ny < 1 || nx >= kRight || ny >= kBottom) continue;
            if (seen[ny * kPictureWidth + nx] || InIndex(nx, ny) || IsOutline(nx, ny) ||
                PicturePixel(index, nx, ny) != ink) {
              continue;
            }
            seen[ny * kPictureWidth + nx] = true;
            open.push_back({nx, ny});
          }
        }
      }
    }
  }
  return shapes;
}

class FaceTest : public testing::TestWithParam<int> {};

TEST_P(FaceTest, UsesOnlyTheEightPureColours) {
  const int index = GetParam();
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      const std::uint32_t pixel = PicturePixel(index, x, y);
      for (const int channel : {Red(pixel), Green(pixel), Blue(pixel)}) {
        ASSERT_TRUE(channel == 0 || channel == 255)
            << "colour " << std::hex << pixel << " at " << std::dec << x << ", " << y;
      }
    }
  }
}

TEST_P(FaceTest, CornerIndexStandsTopLeftAndTurnedBottomRight) {
  const int index = GetParam();
  int inkPixels = 0;
  for (int y = 1; y <= kIndexBottom; ++y) {
    for (int x = 1; x <= kIndexRight; ++x) {
      if (IsOutline(x, y)) continue;
      const std::uint32_t pixel = PicturePixel(index, x, y);
      EXPECT_EQ(TurnedPixel(index, x, y), pixel) << "at " << x << ", " << y;
      // The index is in the suit's colour on every face, the court cards too.
      EXPECT_TRUE(pixel == kWhite || pixel == InkOf(index)) << "at " << x << ", " << y;
      if (pixel == InkOf(index)) ++inkPixels;
    }
  }
  EXPECT_GT(inkPixels, 30);
}

TEST(FaceSetTest, EveryCornerIndexIsDifferent) {
  // Rank and suit together must be readable from the corner alone, as when cards overlap.
  std::map<std::vector<std::uint32_t>, int> seen;
  for (int index = 0; index < kFacePictureCount; ++index) {
    std::vector<std::uint32_t> corner;
    for (int y = 1; y <= kIndexBottom; ++y) {
      for (int x = 1; x < kFrameLeft; ++x) corner.push_back(PicturePixel(index, x, y));
    }
    const auto [where, fresh] = seen.emplace(corner, index);
    EXPECT_TRUE(fresh) << PictureName(index) << " has the corner of " << PictureName(where->second);
  }
}

class PipCardTest : public testing::TestWithParam<int> {};

TEST_P(PipCardTest, IsDrawnInTheSuitColourAlone) {
  const int index = GetParam();
  for (int y = 0; y < kPictureHeight; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      const std::uint32_t pixel = PicturePixel(index, x, y);
      ASSERT_TRUE(pixel == kWhite || pixel == InkOf(index))
          << "colour " << std::hex << pixel << " at " << std::dec << x << ", " << y;
    }
  }
}

TEST_P(PipCardTest, PipsAreSymmetricLeftToRight) {
  const int index = GetParam();
  for (int y = 1; y < kBottom; ++y) {
    for (int x = 1; x < kRight; ++x) {
      if (InIndex(x, y) || InIndex(kRight - x, y)) continue;
      ASSERT_EQ(PicturePixel(index, x, y), PicturePixel(index, kRight - x, y))
          << "at " << x << ", " << y;
    }
  }
}

class NumberCardTest : public testing::TestWithParam<int> {};

TEST_P(NumberCardTest, ShowsAsManyPipsAsItsNumber) {
  const int index = GetParam();
  EXPECT_EQ(CountInkShapes(index), RankOf(index) + 1);
}

// Every number card but the seven, whose odd pip above the middle has no partner.
class BalancedNumberCardTest : public testing::TestWithParam<int> {};

TEST_P(BalancedNumberCardTest, PipsInTheLowerHalfAreTurned) {
  // Above row 41 and below row 54 every pip has a partner turned through 180 degrees; the pips
  // between stand upright in the middle.
  const int index = GetParam();
  for (int y = 1; y <= 40; ++y) {
    for (int x = 1; x < kRight; ++x) {
      ASSERT_EQ(PicturePixel(index, x, y), TurnedPixel(index, x, y)) << "at " << x << ", " << y;
    }
  }
}

TEST(AceTest, EachAceHasOneSignInTheMiddle) {
  for (int suit = 0; suit < 4; ++suit) {
    const int index = FacePicture(suit, 0);
    int left = kRight, right = 0, top = kBottom, bottom = 0;
    for (int y = 1; y < kBottom; ++y) {
      for (int x = 1; x < kRight; ++x) {
        if (InIndex(x, y) || IsOutline(x, y) || PicturePixel(index, x, y) != InkOf(index)) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    // Centred on the card to the pixel across, and within two pixels down.
    EXPECT_EQ(left + right, kRight) << PictureName(index);
    EXPECT_NEAR((top + bottom) / 2.0, kBottom / 2.0, 2.0) << PictureName(index);
    // The ace of spades' flourishes stand apart from its spade.
    if (suit != 3) {
      EXPECT_EQ(CountInkShapes(index), 1) << PictureName(index);
    }
  }
}

TEST(AceTest, AceOfSpadesCarriesTheLargestSign) {
  std::map<int, int> inkPixels;
  for (int suit = 0; suit < 4; ++suit) {
    const int index = FacePicture(suit, 0);
    for (int y = 1; y < kBottom; ++y) {
      for (int x = 1; x < kRight; ++x) {
        if (!InIndex(x, y) && !IsOutline(x, y) && PicturePixel(index, x, y) == InkOf(index)) {
          ++inkPixels[suit];
        }
      }
    }
  }
  for (int suit = 0; suit < 3; ++suit) EXPECT_GT(inkPixels[3], 2 * inkPixels[suit]);
}

class CourtCardTest : public testing::TestWithParam<int> {};

TEST_P(CourtCardTest, FigureIsFramed) {
  const int index = GetParam();
  for (int x = kFrameLeft; x <= kFrameRight; ++x) {
    EXPECT_EQ(PicturePixel(index, x, kFrameTop), kBlack) << "top at " << x;
    EXPECT_EQ(PicturePixel(index, x, kFrameBottom), kBlack) << "bottom at " << x;
  }
  for (int y = kFrameTop; y <= kFrameBottom; ++y) {
    EXPECT_EQ(PicturePixel(index, kFrameLeft, y), kBlack) << "left at " << y;
    EXPECT_EQ(PicturePixel(index, kFrameRight, y), kBlack) << "right at " << y;
  }
}

TEST_P(CourtCardTest, IsDoubleHeaded) {
  const int index = GetParam();
  for (int y = 0; y < kPictureHeight / 2; ++y) {
    for (int x = 0; x < kPictureWidth; ++x) {
      ASSERT_EQ(PicturePixel(index, x, y), TurnedPixel(index, x, y)) << "at " << x << ", " << y;
    }
  }
}

TEST_P(CourtCardTest, FigureIsMainlyBlackRedAndYellow) {
  const int index = GetParam();
  std::map<std::uint32_t, int> count;
  int inside = 0;
  for (int y = kFrameTop + 1; y < kFrameBottom; ++y) {
    for (int x = kFrameLeft + 1; x < kFrameRight; ++x) {
      ++count[PicturePixel(index, x, y)];
      ++inside;
    }
  }
  for (const std::uint32_t colour : {kBlack, kRed, kYellow}) {
    EXPECT_GT(count[colour], inside / 20) << std::hex << colour;
  }
  const int main = count[kBlack] + count[kRed] + count[kYellow] + count[kWhite];
  EXPECT_GT(main, inside * 3 / 4);
  // The figure fills its frame rather than standing in an empty box.
  EXPECT_LT(count[kWhite], inside / 2);
}

std::vector<int> FacesOfRanks(int firstRank, int lastRank) {
  std::vector<int> faces;
  for (int suit = 0; suit < 4; ++suit) {
    for (int rank = firstRank; rank <= lastRank; ++rank) faces.push_back(FacePicture(suit, rank));
  }
  return faces;
}

std::vector<int> BalancedNumberCards() {
  std::vector<int> faces;
  for (const int index : FacesOfRanks(1, 9)) {
    if (RankOf(index) != 6) faces.push_back(index);
  }
  return faces;
}

std::string NameOf(const testing::TestParamInfo<int>& info) {
  return PictureName(info.param);
}

INSTANTIATE_TEST_SUITE_P(EveryFace, FaceTest, testing::ValuesIn(AllFaces()), NameOf);
INSTANTIATE_TEST_SUITE_P(AceToTen, PipCardTest, testing::ValuesIn(FacesOfRanks(0, 9)), NameOf);
INSTANTIATE_TEST_SUITE_P(TwoToTen, NumberCardTest, testing::ValuesIn(FacesOfRanks(1, 9)), NameOf);
INSTANTIATE_TEST_SUITE_P(AllButSeven, BalancedNumberCardTest,
                         testing::ValuesIn(BalancedNumberCards()), NameOf);
INSTANTIATE_TEST_SUITE_P(JackQueenKing, CourtCardTest, testing::ValuesIn(FacesOfRanks(10, 12)),
                         NameOf);

}  // namespace
}  // namespace velmoria::picture_probe
