#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/game.h"
#include "game/table_builder.h"
#include "script/recording_view.h"

namespace velmoria::testing {

// A game whose view writes the replay driver's trace lines, so that a test can say in the
// trace's own words what a call showed.
class GameTest : public ::testing::Test {
 protected:
  explicit GameTest(std::uint32_t seed = 0) : game(std::make_unique<TGame>(view, seed)) {}

  // The trace lines written since the last call.
  std::vector<std::string> Trace() {
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    out.str("");
    return lines;
  }

  void Click(std::int32_t x, std::int32_t y, TMouseButton button = TMouseButton::mbLeft) {
    game->Click(button, x, y);
  }

  // An empty table: no card on any pile, none in the deck, counters at zero.
  void ClearTable() { SetTable(*game, ""); }

  // Lays the cards on a pile from its bottom up, with the waste counter kept right.
  void SetPile(std::int32_t group, std::int32_t pile, std::initializer_list<TCard> cards) {
    LayPile(*game, group, pile, std::span<const TCard>(cards.begin(), cards.end()));
  }

  // The cards left to deal, in dealing order, with the deck counter kept right.
  void SetDeck(std::initializer_list<TCard> cards) {
    StackDeck(*game, std::span<const TCard>(cards.begin(), cards.end()));
  }

  // Top row fives and bottom row sixes in the strict columns; the waste and the deck stay.
  void SetFoundations() {
    ChangeTable(*game,
                "top    5c 5d 5s 5h 5c 5d 5s 5h\n"
                "bottom 6c 6d 6s 6h 6c 6d 6s 6h");
  }

  // A won table: every top-row pile down to its king, every bottom-row pile up to its queen,
  // nothing on the waste or in the deck.
  void SetFinishedTable() {
    SetTable(*game,
             "top    5c4c3c2cAcKc 5d4d3d2dAdKd 5h4h3h2hAhKh 5s4s3s2sAsKs"
             "       5c4c3c2cAcKc 5d4d3d2dAdKd 5h4h3h2hAhKh 5s4s3s2sAsKs\n"
             "bottom 6c7c8c9cTcJcQc 6d7d8d9dTdJdQd 6h7h8h9hThJhQh 6s7s8s9sTsJsQs"
             "       6c7c8c9cTcJcQc 6d7d8d9dTdJdQd 6h7h8h9hThJhQh 6s7s8s9sTsJsQs");
  }

  std::ostringstream out;
  replay::TRecordingView view{out};
  std::unique_ptr<TGame> game;
};

// The middle of a place, where a player clicks.
inline constexpr std::int32_t kDeckX = 655, kDeckY = 398;
inline constexpr std::int32_t kWasteX = 579, kWasteY = 398;
constexpr std::int32_t PileX(std::int32_t column) {
  return 123 + 76 * column;
}
inline constexpr std::int32_t kTopY = 136, kBottomY = 237;

}  // namespace velmoria::testing
