#pragma once

#include <cstdint>

#include "game/game.h"
#include "game/geometry.h"
#include "tools/autoplay/quiet_view.h"

namespace velmoria::autoplay {

// The middle of each place, where a player clicks.
inline constexpr TPoint kDeckClick{kDeckPlace.X + kCardWidth / 2, kDeckPlace.Y + kCardHeight / 2};
inline constexpr TPoint kWasteClick{kWastePlace.X + kCardWidth / 2,
                                    kWastePlace.Y + kCardHeight / 2};
constexpr TPoint PileClickPoint(std::int32_t group, std::int32_t pile) {
  return {kColumnLeft + kColumnStep * pile + kCardWidth / 2,
          (group == kTopRow ? kTopRowY : kBottomRowY) + kCardHeight / 2};
}

struct TGreedyResult {
  bool Won = false;
  // Cards laid on the rows during the game, 0 ... 88.
  std::int32_t CardsLaid = 0;
  std::int32_t Clicks = 0;
};

// Finds the first row pile that takes the waste's top card, in the order the game scans them;
// false when the waste is empty or its card fits nowhere.
bool FindFit(const TGame& game, std::int32_t& group, std::int32_t& pile);

// One click of a player who lays the waste card wherever it fits and deals otherwise.
void GreedyStep(TGame& game);

// Plays the game in progress to its verdict with greedy steps, through the same clicks a
// person makes. The game must report to `view`; afterwards the next game has been dealt.
TGreedyResult PlayGreedyGame(TGame& game, const TQuietView& view);

}  // namespace velmoria::autoplay
