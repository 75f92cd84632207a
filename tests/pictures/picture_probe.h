/*
 * Reads the built pictures through PicturePixel and gives the tests values they can compare:
 * colours, names, runs of one colour and masks of the border. A picture is known by its index: the
 * faces come first, thirteen to a suit, and the others follow. The run readers compare whole
 * pixels, while the border masks look only at coordinates. Nothing here keeps changing state, so
 * calls may come in any order.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "resources/card_pictures.h"

// Small readers over the built picture set, shared by the picture tests.
namespace velmoria::picture_probe {

// Alpha, red, green and blue from the top byte down; a comparison with these covers the alpha too,
// so only an opaque pixel matches.
inline constexpr std::uint32_t kWhite = 0xFFFFFFFF;
inline constexpr std::uint32_t kBlack = 0xFF000000;
inline constexpr std::uint32_t kRed = 0xFFFF0000;
inline constexpr std::uint32_t kYellow = 0xFFFFFF00;
inline constexpr std::uint32_t kBrightGreen = 0xFF00FF00;

inline constexpr int kRight = kPictureWidth - 1;
inline constexpr int kBottom = kPictureHeight - 1;

inline int Red(std::uint32_t pixel) {
  return (pixel >> 16) & 0xFF;
}
inline int Green(std::uint32_t pixel) {
  return (pixel >> 8) & 0xFF;
}
inline int Blue(std::uint32_t pixel) {
  return pixel & 0xFF;
}

// Index 25 gives suit 1 and rank 12, the king of diamonds; the split only makes sense for face
// indexes.
inline int SuitOf(int index) {
  return index / 13;
}
inline int RankOf(int index) {
  return index % 13;
}
inline bool IsRedSuit(int suit) {
  return suit == 1 || suit == 2;
}
inline std::uint32_t InkOf(int index) {
  return IsRedSuit(SuitOf(index)) ? kRed : kBlack;
}

// "hearts_Q", "back", "ring" ...: readable test names.
inline std::string PictureName(int index) {
  static const char* const kSuits[] = {"clubs", "diamonds", "hearts", "spades"};
  static const char* const kRanks[] = {"A", "2", "3",  "4", "5", "6", "7",
                                       "8", "9", "10", "J", "Q", "K"};
  static const char* const kOthers[] = {"back", "empty_place", "ring", "cross"};
  if (index < kFacePictureCount)
    return std::string(kSuits[SuitOf(index)]) + "_" + kRanks[RankOf(index)];
  // The first index after the faces gives "back", so kOthers must keep the order of the picture
  // indexes.
  return kOthers[index - kFacePictureCount];
}

inline std::vector<int> AllPictures() {
  std::vector<int> all;
  all.reserve(kPictureCount);
  for (int i = 0; i < kPictureCount; ++i) all.push_back(i);
  return all;
}

inline std::vector<int> AllFaces() {
  std::vector<int> all;
  all.reserve(kFacePictureCount);
  for (int i = 0; i < kFacePictureCount; ++i) all.push_back(i);
  return all;
}

// The pixel at (x, y) of the picture turned through 180 degrees.
inline std::uint32_t TurnedPixel(int index, int x, int y) {
  return PicturePixel(index, kRight - x, kBottom - y);
}

// One unbroken stretch of a colour along a row or column: [First, Last].
struct TRun {
  int First;
  int Last;
  int Length() const { return Last - First + 1; }
  friend bool operator==(const TRun&, const TRun&) = default;
};

inline std::vector<TRun> RunsInRow(int index, int y, std::uint32_t colour) {
  std::vector<TRun> runs;
  for (int x = 0; x < kPictureWidth; ++x) {
    if (PicturePixel(index, x, y) != colour) continue;
    // The last run grows only if it ended on the pixel just before: matches at 3, 4, 5 and 9 give
    // {3, 5} and {9, 9}. With no match the list stays empty.
    if (!runs.empty() && runs.back().Last == x - 1) {
      runs.back().Last = x;
    } else {
      runs.push_back({x, x});
    }
  }
  return runs;
}

inline std::vector<TRun> RunsInColumn(int index, int x, std::uint32_t colour) {
  std::vector<TRun> runs;
  for (int y = 0; y < kPictureHeight; ++y) {
    if (PicturePixel(index, x, y) != colour) continue;
    if (!runs.empty() && runs.back().Last == y - 1) {
      runs.back().Last = y;
    } else {
      runs.push_back({y, y});
    }
  }
  return runs;
}

// The border with cut corners that every picture wears.
inline bool IsOutline(int x, int y) {
  // The sides stop two pixels short of a corner, and (1, 1) bridges the step from (2, 0) to (0,
  // 2).
  const bool onRow = (y == 0 || y == kBottom) && x >= 2 && x <= kRight - 2;
  const bool onColumn = (x == 0 || x == kRight) && y >= 2 && y <= kBottom - 2;
  const bool onDiagonal = (x == 1 || x == kRight - 1) && (y == 1 || y == kBottom - 1);
  return onRow || onColumn || onDiagonal;
}

// The three pixels outside each cut corner.
inline bool IsOutsideCorner(int x, int y) {
  const bool nearX = x <= 1 || x >= kRight - 1;
  const bool nearY = y <= 1 || y >= kBottom - 1;
  // At the top left this takes (0, 0), (1, 0) and (0, 1); (1, 1) lies on neither edge and belongs
  // to the outline.
  const bool cornerColumn = x == 0 || x == kRight;
  const bool cornerRow = y == 0 || y == kBottom;
  return nearX && nearY && (cornerColumn || cornerRow);
}

}  // namespace velmoria::picture_probe
