/*
 * Turns a solver's line into a commented click script. DescribedScript gets the clicks of the
 * whole line first, then walks the moves, writing each one's comment and clicks while making the
 * same clicks in a game of its own. That game supplies the card names, so it must keep step with
 * the script.
 */
#include "tools/stats/solve_script.h"

#include <fmt/format.h>

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>

#include "game/game.h"
#include "game/geometry.h"
#include "game/quiet_view.h"
#include "script/replay_line.h"
#include "solver/line_play.h"
#include "solver/table_model.h"

namespace velmoria::stats {

namespace {

// Indexed by rank from 0: rank 0 is the ace, rank 11 the queen.
constexpr std::array<std::string_view, kRankCount> kRankWords = {
    "ace",   "two",  "three", "four", "five",  "six", "seven",
    "eight", "nine", "ten",   "jack", "queen", "king"};
// Clubs, diamonds, hearts, spades, in the order of the suits.
constexpr std::array<std::string_view, kSuitCount> kSuitWords = {"clubs", "diamonds", "hearts",
                                                                 "spades"};

std::string ClickLine(TPoint click) {
  return replay::FormatCommand(
             {replay::TCommandKind::Click, TMouseButton::mbLeft, click.X, click.Y}) +
         "\n";
}

}  // namespace

std::string CardWords(TCard card) {
  return fmt::format("{} of {}", kRankWords[card.Rank], kSuitWords[card.Suit]);
}

std::string DescribedScript(const solver::TDeal& deal, const std::vector<solver::TMove>& line) {
  // The names come from the game itself, played along with the script.
  TQuietView view;
  const auto game = std::make_unique<TGame>(view, deal.Seed);
  const std::vector<TPoint> clicks = solver::LineClicks(deal, line);
  std::string script;
  // The first click not yet used: a deal takes one and a lay two, so a deal and then a lay leave
  // it at 3.
  std::size_t next = 0;
  auto click = [&] {
    const TPoint point = clicks[next++];
    script += ClickLine(point);
    game->Click(TMouseButton::mbLeft, point.X, point.Y);
  };
  for (const solver::TMove& move : line) {
    if (move.Kind == solver::TMove::TKind::Deal) {
      script += "# deal\n";
      click();
      continue;
    }
    const std::int32_t row = solver::RowOfPair(move.Pair);
    const std::int32_t column = deal.Columns[move.Pair][move.Side];
    // Both cards are read before the clicks, which change what the game shows; column 1 is written
    // as pile 2.
    script += fmt::format("# lay {} on the {} row, pile {}: {}\n",
                          CardWords(game->PeekTopCard(kWasteGroup, kWastePile)),
                          row == kTopRow ? "top" : "bottom", column + 1,
                          CardWords(game->PeekTopCard(row, column)));
    click();
    click();
  }
  return script;
}

}  // namespace velmoria::stats
