// The winning script of --solve says each move in words, and is the same script without them.
#include "tools/stats/solve_script.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "script/replay_line.h"
#include "solver/line_play.h"

namespace velmoria::stats {
namespace {

using solver::TMove;

// The card the script names so, over all 52.
std::map<std::string, TCard> CardsByName() {
  std::map<std::string, TCard> cards;
  for (std::int32_t suit = 0; suit < kSuitCount; ++suit) {
    for (std::int32_t rank = 0; rank < kRankCount; ++rank) {
      cards[CardWords(TCard(suit, rank))] = TCard(suit, rank);
    }
  }
  return cards;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Seed 684's first deal is won only by a line that deals over cards it could lay.
TEST(DescribedScript, SaysEachMoveBeforeItsClicksAndNamesTheCardsTheGameShows) {
  const solver::TDeal deal = solver::ReadDeal(684);
  solver::TSolver solver;
  std::vector<TMove> line;
  ASSERT_TRUE(solver.Solve(deal, &line));
  const std::vector<std::string> lines = Lines(DescribedScript(deal, line));
  // The comments are in the tool's one language, English, as its messages are.
  for (const std::string& text : lines) {
    for (const char byte : text)
      ASSERT_EQ(static_cast<unsigned char>(byte) & 0x80u, 0u) << "not English: " << text;
  }

  std::string clicks;
  std::size_t at = 0;
  const std::map<std::string, TCard> cards = CardsByName();
  // The waste of the first pass, followed by hand: the deal's order, less the cards laid.
  std::vector<TCard> waste{deal.Order[0]};
  int dealt = 0;
  for (const TMove& move : line) {
    ASSERT_LT(at, lines.size());
    const std::string& comment = lines[at++];
    const bool lay = move.Kind == TMove::TKind::Lay;
    if (!lay) {
      EXPECT_EQ(comment, "# deal");
      if (++dealt < deal.Count) waste.push_back(deal.Order[dealt]);
    } else {
      ASSERT_EQ(comment.rfind("# lay ", 0), 0u) << comment;
      const std::size_t on = comment.find(" on ");
      const std::size_t shows = comment.find(": ");
      ASSERT_NE(on, std::string::npos) << comment;
      ASSERT_NE(shows, std::string::npos) << comment;
      const TCard laid = cards.at(comment.substr(6, on - 6));
      const TCard top = cards.at(comment.substr(shows + 2));
      if (dealt + 1 < deal.Count) {
        EXPECT_EQ(laid, waste.back()) << comment;
        waste.pop_back();
      }
      // A top pile goes down in its suit, from the ace to the king; a bottom one up.
      const bool topRow = comment.find(" on the top row, pile ") != std::string::npos;
      EXPECT_EQ(topRow, move.Pair < 4) << comment;
      EXPECT_EQ(laid.Suit, top.Suit) << comment;
      EXPECT_EQ(laid.Rank, topRow ? (top.Rank + kRankCount - 1) % kRankCount : top.Rank + 1)
          << comment;
    }
    for (int click = 0; click < (lay ? 2 : 1); ++click) {
      ASSERT_LT(at, lines.size());
      EXPECT_EQ(lines[at].rfind("click ", 0), 0u) << lines[at];
      clicks += lines[at++] + "\n";
    }
  }
  EXPECT_EQ(at, lines.size()) << "nothing after the last move";
  std::string lineClicks;
  for (const TPoint& click : solver::LineClicks(deal, line)) {
    lineClicks += replay::FormatCommand(
                      {replay::TCommandKind::Click, TMouseButton::mbLeft, click.X, click.Y}) +
                  "\n";
  }
  EXPECT_EQ(clicks, lineClicks);
}

}  // namespace
}  // namespace velmoria::stats
