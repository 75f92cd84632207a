// The user's text inside a message: one line, whole characters, nothing a terminal obeys.
#include "script/message_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace velmoria::replay {
namespace {

// Name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. Text is a std::string because a case may contain a NUL byte.
struct TEscapeCase {
  const char* Name;
  std::string Text;
  std::string Shown;
};

// GoogleTest finds this overload by the argument's type and prints the name instead of the
// struct's contents.
void PrintTo(const TEscapeCase& escape, std::ostream* out) {
  *out << escape.Name;
}

class EscapedTest : public testing::TestWithParam<TEscapeCase> {};

TEST_P(EscapedTest, ShowsTheText) {
  EXPECT_EQ(Escaped(GetParam().Text), GetParam().Shown);
}

// Backslashes are doubled so that a typed backslash and n stays distinct from a real line break,
// which becomes a single backslash and n. Controls that are valid characters show their code
// point, while bytes that form no character are shown one by one: E2 82 before an x gives two
// escapes and the x stays. Some literals are split because a hex escape swallows every hex digit
// after it: 80 followed by b would read as 80b. The NUL case passes its length, 4, or the string
// would end after the a.
INSTANTIATE_TEST_SUITE_P(
    Texts, EscapedTest,
    testing::Values(TEscapeCase{"Plain", "click 1 2", "click 1 2"},
                    TEscapeCase{"Cyrillic", "Новая игра", "Новая игра"},
                    TEscapeCase{"FourByteCharacter", "\xF0\x9F\x82\xA1", "\xF0\x9F\x82\xA1"},
                    TEscapeCase{"LineBreaksAndTab", "a\nb\r\tc", "a\\nb\\r\\tc"},
                    TEscapeCase{"Backslash", "a\\n", "a\\\\n"},
                    TEscapeCase{"EscapeSequence", "\x1B[2J\x1B]0;x\x07", "\\x1B[2J\\x1B]0;x\\x07"},
                    TEscapeCase{"NulAndDelete", std::string("a\0b\x7F", 4), "a\\x00b\\x7F"},
                    TEscapeCase{"C1Controls",
                                "\xC2\x85\xC2\x9B"
                                "1m\xC2\xA0",
                                "\\u0085\\u009B1m\xC2\xA0"},
                    TEscapeCase{"EndsOfTheC1Controls", "\xC2\x80\xC2\x9F", "\\u0080\\u009F"},
                    // Each end of each range of them, beside the characters just outside.
                    TEscapeCase{"BidirectionalControls",
                                "\xE2\x80\xAE"
                                "655 \xD8\x9C\xE2\x80\x8E\xE2\x80\x8F\xE2\x81\xA6\xE2\x81\xA9",
                                "\\u202E655 \\u061C\\u200E\\u200F\\u2066\\u2069"},
                    TEscapeCase{"LineAndParagraphSeparators",
                                "a\xE2\x80\xA8"
                                "b\xE2\x80\xA9",
                                "a\\u2028b\\u2029"},
                    TEscapeCase{"BesideTheLayoutControls",
                                "\xD8\x9B\xD8\x9D\xE2\x80\x8D\xE2\x80\x90\xE2\x80\xA7\xE2\x80\xAF"
                                "\xE2\x81\xA5\xE2\x81\xAA",
                                "\xD8\x9B\xD8\x9D\xE2\x80\x8D\xE2\x80\x90\xE2\x80\xA7\xE2\x80\xAF"
                                "\xE2\x81\xA5\xE2\x81\xAA"},
                    TEscapeCase{"BytesOfNoCharacter", "\xFF\xFE", "\\xFF\\xFE"},
                    TEscapeCase{"LoneContinuation",
                                "a\x80"
                                "b",
                                "a\\x80b"},
                    TEscapeCase{"CharacterCutShort", "\xD0", "\\xD0"},
                    TEscapeCase{"ThreeBytesCutShort", "\xE2\x82x", "\\xE2\\x82x"},
                    TEscapeCase{"Overlong", "\xC0\xAF\xE0\x80\xAF", "\\xC0\\xAF\\xE0\\x80\\xAF"},
                    TEscapeCase{"Surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
                    TEscapeCase{"PastTheLastCodePoint", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
                    TEscapeCase{"LastCodePoint", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"}),
    [](const testing::TestParamInfo<TEscapeCase>& info) { return info.param.Name; });

TEST(Excerpt, QuotesAShortTextWhole) {
  EXPECT_EQ(Excerpt("sideways"), "'sideways'");
  EXPECT_EQ(Excerpt(""), "''");
  // A text of exactly the limit still counts as short and gets no dots.
  EXPECT_EQ(Excerpt(std::string(kExcerptBytes, 'x')), "'" + std::string(kExcerptBytes, 'x') + "'");
}

TEST(Excerpt, CutsALongTextAfterItsLimit) {
  // One byte over is enough for a cut. The dots stand outside the closing quote, so they cannot be
  // mistaken for part of the text.
  const std::string text(kExcerptBytes + 1, 'x');
  EXPECT_EQ(Excerpt(text), "'" + std::string(kExcerptBytes, 'x') + "'...");
}

TEST(Excerpt, CutsBetweenCharactersOnly) {
  // 39 bytes, then a two-byte letter that would end at byte 41: it goes whole.
  const std::string text = std::string(kExcerptBytes - 1, 'x') + "йй";
  // The excerpt ends up one byte under the limit, since half a letter is never used to fill it.
  EXPECT_EQ(Excerpt(text), "'" + std::string(kExcerptBytes - 1, 'x') + "'...");
  // Twenty letters are exactly the limit.
  std::string letters;
  // The count is tied to a limit of 40 bytes, two for each letter, and must change with
  // kExcerptBytes.
  for (int i = 0; i < 20; ++i) letters += "й";
  EXPECT_EQ(Excerpt(letters), "'" + letters + "'");
  // At 42 bytes the limit falls exactly between two letters, so all twenty stay.
  EXPECT_EQ(Excerpt(letters + "й"), "'" + letters + "'...");
}

// The cut comes before the escaping: of 45 bytes 40 are kept, and each grows to four characters,
// 160 between the quotes. An excerpt can therefore be longer than kExcerptBytes, but no escape is
// cut in half.
TEST(Excerpt, CountsTheBytesGivenNotTheirEscapes) {
  const std::string text(kExcerptBytes + 5, '\x1B');
  std::string shown;
  for (std::size_t i = 0; i < kExcerptBytes; ++i) shown += "\\x1B";
  EXPECT_EQ(Excerpt(text), "'" + shown + "'...");
}

}  // namespace
}  // namespace velmoria::replay
