#include "tools/stats/solve_script.h"

#include <fmt/format.h>

#include <cstddef>
#include <memory>

#include "game/game.h"
#include "game/geometry.h"
#include "game/place_names.h"
#include "game/quiet_view.h"
#include "script/replay_line.h"
#include "solver/line_play.h"
#include "solver/table_model.h"

namespace velmoria::stats {

namespace {

std::string ClickLine(TPoint click) {
  return replay::FormatCommand(
             {replay::TCommandKind::Click, TMouseButton::mbLeft, click.X, click.Y}) +
         "\n";
}

}  // namespace

std::string DescribedScript(const solver::TDeal& deal, const std::vector<solver::TMove>& line) {
  // The names come from the game itself, played along with the script.
  TQuietView view;
  const auto game = std::make_unique<TGame>(view, deal.Seed);
  const std::vector<TPoint> clicks = solver::LineClicks(deal, line);
  std::string script;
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
    const std::int32_t place =
        PlaceOfPile(solver::RowOfPair(move.Pair), deal.Columns[move.Pair][move.Side]);
    script +=
        fmt::format("# lay {} on {}\n", SpokenCardName(game->PeekTopCard(kWasteGroup, kWastePile)),
                    PlaceName(*game, place));
    click();
    click();
  }
  return script;
}

}  // namespace velmoria::stats
