#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/game.h"
#include "game/geometry.h"

// Sets a game's table from a short text, the way a chess engine sets a position from FEN, and
// keeps the waste and deck counters in step with the cards, so no test sets them by hand.
//
//   top 5c4c 5d 5s 5h 5c 5d 5s 5h; bottom 6c 6d 6s 6h 6c 6d 6s 6h; waste 9d4c; deck 8h; deals 1
//
// Fields are parted by ';' or a line break, each a word and its values:
//   top, bottom   the row's eight piles in column order, each a run of cards from its bottom
//                 up, "-" for an empty pile;
//   waste         the waste's cards from the bottom up;
//   deck          the cards left to deal, in dealing order;
//   deals N       the deals left (DealsLeft);
//   run-out yes|no  whether this pass's running out has been counted (DeckRunOut).
// A card is its rank A 2 3 4 5 6 7 8 9 T J Q K and its suit c d h s (clubs, diamonds, hearts,
// spades). A text that breaks these rules throws std::invalid_argument.
namespace velmoria::testing {

inline TCard ParseCard(std::string_view text) {
  constexpr std::string_view kRanks = "A23456789TJQK";
  constexpr std::string_view kSuits = "cdhs";
  const std::size_t rank = text.size() == 2 ? kRanks.find(text[0]) : std::string_view::npos;
  const std::size_t suit = text.size() == 2 ? kSuits.find(text[1]) : std::string_view::npos;
  if (rank == std::string_view::npos || suit == std::string_view::npos) {
    throw std::invalid_argument("'" + std::string(text) + "' is no card: use e.g. 5c, Td, Ks");
  }
  return TCard(static_cast<std::int32_t>(suit), static_cast<std::int32_t>(rank));
}

// A run of cards without blanks ("5c4c3c"); "-" is no card at all.
inline std::vector<TCard> ParseCards(std::string_view text) {
  std::vector<TCard> cards;
  if (text == "-") return cards;
  if (text.size() % 2 != 0) {
    throw std::invalid_argument("'" + std::string(text) + "' is not a run of two-letter cards");
  }
  for (std::size_t i = 0; i < text.size(); i += 2) cards.push_back(ParseCard(text.substr(i, 2)));
  return cards;
}

// Lays the cards on a pile from its bottom up; laid on the waste, they set the waste counter.
inline void LayPile(TGame& game, std::int32_t group, std::int32_t pile,
                    std::span<const TCard> cards) {
  TPile& slots = game.Piles[group][pile];
  for (TCard& slot : slots) slot.Present = false;
  std::size_t i = 0;
  for (const TCard& card : cards) slots[i++] = card;
  if (group == kWasteGroup) game.WasteCount = static_cast<std::int32_t>(cards.size());
}

// Brings the cards to the deck's first slots, present, in dealing order, leaves every other
// slot absent and sets the deck counter. Cards change slots only by exchange, so the deck
// still holds two full decks and later deals stay sound.
inline void StackDeck(TGame& game, std::span<const TCard> cards) {
  auto& slots = game.Deck.Cards;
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
  game.DeckCount = static_cast<std::int32_t>(cards.size());
}

namespace table_builder_detail {

inline std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = text.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(text.find_first_of(" \t", start), text.size());
    words.push_back(text.substr(start, end - start));
    at = end;
  }
  return words;
}

inline void ChangeField(TGame& game, const std::vector<std::string_view>& words) {
  const std::string_view name = words[0];
  const std::string field(name);
  if (name == "top" || name == "bottom") {
    if (words.size() != 1 + kColumnCount) {
      throw std::invalid_argument(field + " needs one pile for each of the 8 columns");
    }
    for (std::int32_t column = 0; column < kColumnCount; ++column) {
      LayPile(game, name == "top" ? kTopRow : kBottomRow, column, ParseCards(words[1 + column]));
    }
  } else if (name == "waste" || name == "deck") {
    if (words.size() != 2) throw std::invalid_argument(field + " needs one run of cards or -");
    const std::vector<TCard> cards = ParseCards(words[1]);
    if (name == "waste") {
      LayPile(game, kWasteGroup, kWastePile, cards);
    } else {
      StackDeck(game, cards);
    }
  } else if (name == "deals") {
    if (words.size() != 2 || words[1].size() != 1 || words[1][0] < '0' || words[1][0] > '2') {
      throw std::invalid_argument("deals needs 0, 1 or 2");
    }
    game.DealsLeft = words[1][0] - '0';
  } else if (name == "run-out") {
    if (words.size() != 2 || (words[1] != "yes" && words[1] != "no")) {
      throw std::invalid_argument("run-out needs yes or no");
    }
    game.DeckRunOut = words[1] == "yes";
  } else {
    throw std::invalid_argument("unknown field '" + field +
                                "': use top, bottom, waste, deck, deals or run-out");
  }
}

}  // namespace table_builder_detail

// Changes only what the text names; every other pile, the deck and the counters stay.
inline void ChangeTable(TGame& game, std::string_view text) {
  std::size_t at = 0;
  while (at <= text.size()) {
    const std::size_t end = std::min(text.find_first_of(";\n", at), text.size());
    const std::vector<std::string_view> words =
        table_builder_detail::Words(text.substr(at, end - at));
    if (!words.empty()) table_builder_detail::ChangeField(game, words);
    at = end + 1;
  }
}

// The whole table: every pile and the deck the text does not name are empty, and their
// counters zero. The deals left and the run-out mark change only when named.
inline void SetTable(TGame& game, std::string_view text) {
  for (auto& group : game.Piles) {
    for (TPile& pile : group) {
      for (TCard& slot : pile) slot.Present = false;
    }
  }
  for (TCard& card : game.Deck.Cards) card.Present = false;
  game.WasteCount = 0;
  game.DeckCount = 0;
  ChangeTable(game, text);
}

}  // namespace velmoria::testing
