/*
 * Turns random numbers into replay commands. Next draws one event by weight, then a helper picks
 * the place, the offset and the button, and the resulting commands are appended to the caller's
 * list. The game is only read, and only for the greedy move, so playing the commands is left to
 * the caller. All draws come from one generator, so an added or removed draw changes what a given
 * seed produces from there on.
 */
#include "tests/reliability/event_source.h"

#include <array>
#include <limits>

#include "game/geometry.h"
#include "greedy/greedy_player.h"

namespace velmoria::reliability {

namespace {

using replay::TCommand;
using replay::TCommandKind;

TCommand LeftClick(TPoint point) {
  return {TCommandKind::Click, TMouseButton::mbLeft, point.X, point.Y};
}

// An event needs both a weight in kWeights, or it is never drawn, and a case in Next, or it
// appends nothing.
enum class TEvent {
  Deck,
  Waste,
  Pile,
  Greedy,
  Edge,
  Anywhere,
  FarOff,
  Paint,
  Undo,
  NewGame,
  Strict,
  Random,
  Rules,
  Author,
  Exit,
};

struct TWeight {
  TEvent Event;
  std::int32_t Weight;
};

// Out of 10000. Mostly what moves a game on, so that games get through both passes to their
// verdict; the menu commands that deal anew are rare enough to let them. Exit ends the run.
constexpr std::array<TWeight, 15> kWeights = {{
    {TEvent::Deck, 2500},
    {TEvent::Waste, 1300},
    {TEvent::Pile, 1800},
    {TEvent::Greedy, 1800},
    {TEvent::Edge, 900},
    {TEvent::Anywhere, 800},
    {TEvent::FarOff, 100},
    {TEvent::Paint, 300},
    {TEvent::Undo, 450},
    {TEvent::NewGame, 12},
    {TEvent::Strict, 15},
    {TEvent::Random, 15},
    {TEvent::Rules, 4},
    {TEvent::Author, 4},
    {TEvent::Exit, 2},
}};

// Summed from the table, 10002 as it stands, so that a weight can change without the draw in Next
// going out of step.
constexpr std::int32_t kTotalWeight = [] {
  std::int32_t total = 0;
  for (const TWeight& weight : kWeights) total += weight.Weight;
  return total;
}();

}  // namespace

std::vector<TCommand> GreedyCommands(const TGame& game) {
  const greedy::TGreedyClicks clicks = greedy::GreedyClicks(game);
  std::vector<TCommand> commands;
  commands.reserve(clicks.Count);
  for (int i = 0; i < clicks.Count; ++i) commands.push_back(LeftClick(clicks.Points[i]));
  return commands;
}

TMouseButton TEventSource::AnyButton() {
  // Rolls 0 to 59 give left, 60 to 84 middle and 85 to 99 right.
  const std::int32_t roll = Below(100);
  if (roll < 60) return TMouseButton::mbLeft;
  if (roll < 85) return TMouseButton::mbMiddle;
  return TMouseButton::mbRight;
}

TCommand TEventSource::ClickInside(std::int32_t left, std::int32_t top) {
  // The offsets run from 1 to the card's size less 1, so the click never lands on the place's own
  // left column or top row; ClickOnEdge covers those.
  return Click(left + 1 + Below(kCardWidth - 1), top + 1 + Below(kCardHeight - 1));
}

TCommand TEventSource::ClickOnEdge(std::int32_t left, std::int32_t top) {
  // The first and last pixels that count, the ones just outside, and the middle.
  const std::array<std::int32_t, 5> xs = {left, left + 1, left + kCardWidth / 2,
                                          left + kCardWidth - 1, left + kCardWidth};
  const std::array<std::int32_t, 5> ys = {top, top + 1, top + kCardHeight / 2,
                                          top + kCardHeight - 1, top + kCardHeight};
  // Column and row are drawn apart, which gives 25 points: corners, mid-edges and the centre among
  // them.
  return Click(xs[Below(5)], ys[Below(5)]);
}

TCommand TEventSource::ClickFarOff() {
  // Extremes for the hit tests' arithmetic: taking a positive corner from the lowest value would
  // overflow 32 bits, and 65536 cut to 16 bits would become 0.
  constexpr std::array<std::int32_t, 8> kFar = {
      std::numeric_limits<std::int32_t>::min(), -1000000, -1, 0, 1, 1000000, 65536,
      std::numeric_limits<std::int32_t>::max()};
  return Click(kFar[Below(kFar.size())], kFar[Below(kFar.size())]);
}

void TEventSource::Next(const TGame& game, std::vector<TCommand>& out) {
  std::int32_t roll = Below(kTotalWeight);
  // Only a starting value: the roll is below the total, so the loop always finds an entry.
  TEvent event = kWeights.back().Event;
  for (const TWeight& weight : kWeights) {
    if (roll < weight.Weight) {
      event = weight.Event;
      break;
    }
    // Takes off each share passed over: a roll of 2600 fails Deck's 2500, becomes 100 and falls
    // within Waste's 1300.
    roll -= weight.Weight;
  }

  switch (event) {
    case TEvent::Deck:
      out.push_back(ClickInside(kDeckPlace.X, kDeckPlace.Y));
      break;
    case TEvent::Waste:
      out.push_back(ClickInside(kWastePlace.X, kWastePlace.Y));
      break;
    case TEvent::Pile: {
      const TPoint corner = kPilePlaces[Below(kRowPileCount)].Corner;
      out.push_back(ClickInside(corner.X, corner.Y));
      break;
    }
    case TEvent::Greedy:
      // Chosen from the game as it stands now, so commands appended earlier count only once they
      // have been applied to it.
      for (const TCommand& command : GreedyCommands(game)) out.push_back(command);
      break;
    case TEvent::Edge: {
      const TPoint place = kTablePlaces[Below(kTablePlaces.size())];
      out.push_back(ClickOnEdge(place.X, place.Y));
      break;
    }
    case TEvent::Anywhere:
      // Reaches from -10 to 789 across and from -10 to 559 down, so some clicks have negative
      // coordinates.
      out.push_back(Click(Below(800) - 10, Below(570) - 10));
      break;
    case TEvent::FarOff:
      out.push_back(ClickFarOff());
      break;
    case TEvent::Paint:
      out.push_back({TCommandKind::Paint});
      break;
    case TEvent::Undo:
      out.push_back({TCommandKind::MenuUndo});
      break;
    case TEvent::NewGame:
      out.push_back({TCommandKind::MenuNew});
      break;
    case TEvent::Strict:
      out.push_back({TCommandKind::MenuStrict});
      break;
    case TEvent::Random:
      out.push_back({TCommandKind::MenuRandom});
      break;
    case TEvent::Rules:
      out.push_back({TCommandKind::MenuRules});
      break;
    case TEvent::Author:
      out.push_back({TCommandKind::MenuAuthor});
      break;
    case TEvent::Exit:
      out.push_back({TCommandKind::MenuExit});
      break;
  }
}

}  // namespace velmoria::reliability
