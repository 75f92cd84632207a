// Reading the art sources: the grids with their legends, the pip table, the court colours, and
// the messages a mistake in them gives (the build stops on them, so they must point at the line).

#include <gtest/gtest.h>

#include <stdexcept>

#include "resources/composer/art_book.h"
#include "resources/composer/court_colours.h"
#include "resources/composer/pip_table.h"

namespace velmoria::composer {
namespace {

// Short sources written as strings go through the three parsers, and the tests check what is read
// and what is refused. A parsed art book hands out pictures by name, each with the legend it was
// drawn under; a $role colour is looked up only when ColourAt is given the map of roles. Mistakes
// in art sources are compared by their whole message, those in the pip table and the court colours
// only by the exception's type.
TEST(ArtBookTest, ReadsPicturesWithTheLegendInForceWhereTheyStand) {
  // The blank line ends the first picture, so the legend may change there: X means $ink in the
  // first picture and 00FF80 in the second.
  const TArtBook book = TArtBook::Parse(
      "# a comment\n"
      "colour . none\n"
      "colour X $ink\n"
      "picture first\n"
      "X.\n"
      ".X\n"
      "\n"
      "colour X 00FF80\n"
      "picture second at 3,4\n"
      "XXX\n",
      "test.txt");
  const TArtPicture& first = book.Get("first");
  EXPECT_EQ(first.Width, 2);
  EXPECT_EQ(first.Height, 2);
  EXPECT_EQ(first.ColourAt(0, 0, {{"ink", kRed}}), kRed);
  EXPECT_EQ(first.ColourAt(1, 0, {{"ink", kRed}}), std::nullopt);
  // With no entry for ink in the map the role cannot be resolved, which is an error and not a
  // transparent cell.
  EXPECT_THROW(first.ColourAt(0, 0, {}), std::runtime_error);

  const TArtPicture& second = book.Get("second");
  EXPECT_EQ(second.ColourAt(2, 0, {}), Rgb(0x00, 0xFF, 0x80));
  EXPECT_EQ(second.AnchorX, 3);
  EXPECT_EQ(second.AnchorY, 4);
  EXPECT_FALSE(book.Has("third"));
  EXPECT_THROW(book.Get("third"), std::runtime_error);
}

struct TBadSource {
  const char* What;
  const char* Text;
  const char* Message;
};

class ArtBookMistakeTest : public testing::TestWithParam<TBadSource> {};

TEST_P(ArtBookMistakeTest, IsReportedWithItsLine) {
  try {
    TArtBook::Parse(GetParam().Text, "art.txt");
    // Reached only if Parse accepts the source; FAIL records that and leaves the test.
    FAIL() << "no error for " << GetParam().What;
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), GetParam().Message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Mistakes, ArtBookMistakeTest,
    testing::Values(
        TBadSource{"ragged rows", "colour X 000000\npicture a\nXX\nX\n",
                   "art.txt:4: row is 1 wide, the picture's first row 2"},
        TBadSource{"symbol without colour", "colour X 000000\npicture a\nXY\n",
                   "art.txt:3: symbol 'Y' has no colour"},
        TBadSource{"row outside a picture", "colour X 000000\nXX\n",
                   "art.txt:2: a row of pixels outside a picture: 'XX'"},
        TBadSource{"name twice", "colour X 000000\npicture a\nX\n\npicture a\nX\n",
                   "art.txt:5: picture 'a' is there twice"},
        TBadSource{"bad colour", "colour X 00000G\n",
                   "art.txt:1: colour '00000G' is not none, $role or RRGGBB"},
        TBadSource{"colour inside a picture", "colour X 000000\npicture a\nX\ncolour Y 000000\n",
                   "art.txt:4: a colour line must not stand inside a picture; end it with a "
                   "blank line"},
        TBadSource{"bad anchor", "picture a at 3;4\n",
                   "art.txt:1: expected 'picture NAME' or 'picture NAME at X,Y'"},
        TBadSource{"empty picture", "picture a\n\n", "art.txt:2: picture 'a' has no rows"}),
    [](const testing::TestParamInfo<TBadSource>& info) {
      // GoogleTest does not allow spaces in test names, so they become underscores; two cases with
      // the same What would clash.
      std::string name = info.param.What;
      for (char& c : name) {
        if (c == ' ') c = '_';
      }
      return name;
    });

TEST(PipTableTest, ReadsCentresAndTurnedPips) {
  const TPipTable table = ParsePipTable("# pips\n2: 35,17 35,78t\n", "pips.txt");
  // The size is asserted, since the lines below index both pips.
  ASSERT_EQ(table.at("2").size(), 2u);
  EXPECT_EQ(table.at("2")[0].CentreX, 35);
  EXPECT_EQ(table.at("2")[0].CentreY, 17);
  EXPECT_FALSE(table.at("2")[0].Turned);
  EXPECT_EQ(table.at("2")[1].CentreY, 78);
  EXPECT_TRUE(table.at("2")[1].Turned);
  // Refused in turn: a missing colon, a semicolon between the coordinates, a letter other than t
  // after them, and the same key twice.
  EXPECT_THROW(ParsePipTable("2 35,17\n", "pips.txt"), std::runtime_error);
  EXPECT_THROW(ParsePipTable("2: 35;17\n", "pips.txt"), std::runtime_error);
  EXPECT_THROW(ParsePipTable("2: 35,17u\n", "pips.txt"), std::runtime_error);
  EXPECT_THROW(ParsePipTable("2: 35,17\n2: 35,17\n", "pips.txt"), std::runtime_error);
}

TEST(CourtColoursTest, GivesEachSuitItsColumn) {
  const TCourtColours colours = ParseCourtColours(
      "# role clubs diamonds hearts spades\nrobe 000001 000002 000003 000004\n", "colours.txt");
  for (int suit = 0; suit < 4; ++suit) {
    // Suit 0 must get 000001 and suit 3 000004, so swapped columns show.
    EXPECT_EQ(colours[suit].at("robe"), Rgb(0, 0, static_cast<std::uint32_t>(suit + 1)));
  }
  // Three colours leave the fourth suit without one, so the row is refused.
  EXPECT_THROW(ParseCourtColours("robe 000001 000002 000003\n", "colours.txt"), std::runtime_error);
}

}  // namespace
}  // namespace velmoria::composer
