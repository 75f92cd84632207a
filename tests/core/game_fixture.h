#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/game.h"
#include "tools/replay/recording_view.h"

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
    game->FormMouseUp(button, x, y);
  }

  // An empty table: no card on any pile, none in the deck, counters at zero.
  void ClearTable() {
    for (auto& group : game->Piles) {
      for (TPile& pile : group) {
        for (TCard& slot : pile) slot.Present = false;
      }
    }
    for (TCard& card : game->Deck.Cards) card.Present = false;
    game->WasteCount = 0;
    game->DeckCount = 0;
  }

  // Lays the cards on a pile from its bottom up, with the waste counter kept right.
  void SetPile(std::int32_t group, std::int32_t pile, std::initializer_list<TCard> cards) {
    TPile& slots = game->Piles[group][pile];
    for (TCard& slot : slots) slot.Present = false;
    std::size_t i = 0;
    for (const TCard& card : cards) slots[i++] = card;
    if (group == kWasteGroup) game->WasteCount = static_cast<std::int32_t>(cards.size());
  }

  // Brings the cards to the deck's first slots, present, in dealing order, and leaves every
  // other slot absent. Cards change slots only by exchange, so the deck still holds two full
  // decks and later deals stay sound.
  void SetDeck(std::initializer_list<TCard> cards) {
    auto& slots = game->Deck.Cards;
    std::size_t i = 0;
    for (const TCard& card : cards) {
      for (std::size_t j = i; j < slots.size(); ++j) {
        if (slots[j].Suit == card.Suit && slots[j].Rank == card.Rank) {
          std::swap(slots[i], slots[j]);
          break;
        }
      }
      ++i;
    }
    for (std::size_t k = 0; k < slots.size(); ++k) slots[k].Present = k < cards.size();
    game->DeckCount = static_cast<std::int32_t>(cards.size());
  }

  // Top row fives and bottom row sixes in the strict columns, nothing else anywhere.
  void SetFoundations() {
    constexpr std::int32_t kSuitOfColumn[8] = {0, 1, 3, 2, 0, 1, 3, 2};
    for (std::int32_t c = 0; c < 8; ++c) {
      SetPile(kTopRow, c, {TCard(kSuitOfColumn[c], kFive)});
      SetPile(kBottomRow, c, {TCard(kSuitOfColumn[c], kSix)});
    }
  }

  // A won table: every top-row pile down to its king, every bottom-row pile up to its queen,
  // nothing on the waste or in the deck.
  void SetFinishedTable() {
    ClearTable();
    for (std::int32_t c = 0; c < 8; ++c) {
      const std::int32_t suit = c % 4;
      SetPile(kTopRow, c,
              {TCard(suit, 4), TCard(suit, 3), TCard(suit, 2), TCard(suit, 1), TCard(suit, 0),
               TCard(suit, kKing)});
      SetPile(kBottomRow, c,
              {TCard(suit, 5), TCard(suit, 6), TCard(suit, 7), TCard(suit, 8), TCard(suit, 9),
               TCard(suit, 10), TCard(suit, kQueen)});
    }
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
