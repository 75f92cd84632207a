/*
 * Turns a place of the table into Russian words, reading the game and changing nothing. PlaceName
 * sorts the place number into deck, waste or row pile. A deck with cards is spoken by count, an
 * empty one by the passes left, and other piles by their top card.
 */
#include "game/place_names.h"

#include <array>
#include <string_view>

#include "game/geometry.h"
#include "game/rules.h"
#include "game/view.h"

namespace velmoria {

namespace {

// 1 карта, 2 карты, 5 карт, 11 карт, 21 карта, 22 карты ...
std::string_view CardsWord(std::int32_t count) {
  const std::int32_t lastTwo = count % 100;
  const std::int32_t last = count % 10;
  // The teens break the last-digit rule: 21 gives "карта", but 11 and 111 end in 11 and fall
  // through to "карт".
  if (last == 1 && lastTwo != 11) return "карта";
  if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return "карты";
  return "карт";
}

constexpr std::array<std::string_view, kRankCount> kRankNames = {
    "туз",       "двойка",  "тройка",  "четвёрка", "пятёрка", "шестёрка", "семёрка",
    "восьмёрка", "девятка", "десятка", "валет",    "дама",    "король"};
// Clubs, diamonds, hearts, spades, as the suit follows the rank.
constexpr std::array<std::string_view, kSuitCount> kSuitNames = {"треф", "бубён", "червей", "пик"};

// With more passes, a DealsLeft of 3 would reach the default below and be spoken as no deals left.
static_assert(kPassesPerGame == 2, "the empty deck's names count up to two passes");

std::string DeckName(const TGame& game) {
  if (game.GetDeck().HasCards()) return "Колода: " + CountedCards(game.GetDeckCount());
  // The passes through the deck still to come, as the empty deck's ring and cross show them.
  switch (game.GetDealsLeft()) {
    case 2:
      return "Колода пуста, осталось две раздачи";
    case 1:
      return "Колода пуста, осталась одна раздача";
    default:
      return "Колода пуста, раздач больше нет";
  }
}

}  // namespace

std::string CountedCards(std::int32_t count) {
  return std::to_string(count) + " " + std::string(CardsWord(count));
}

// Rank and suit index the name tables unchecked, so the card must be a real one.
std::string SpokenCardName(TCard card) {
  return std::string(kRankNames[card.Rank]) + " " + std::string(kSuitNames[card.Suit]);
}

std::string PlaceName(const TGame& game, int place) {
  if (place == kDeckPlaceIndex) return DeckName(game);
  if (place == kWastePlaceIndex) {
    if (!game.PileHasCards(kWasteGroup, kWastePile)) return "Склад пуст";
    return "Склад: " + SpokenCardName(game.PeekTopCard(kWasteGroup, kWastePile));
  }
  // Deck and waste have returned by now, leaving 0-15: place 10 is bottom row, column 2, spoken as
  // pile 3.
  const std::int32_t row = place < kColumnCount ? kTopRow : kBottomRow;
  const std::int32_t column = place % kColumnCount;
  std::string name = row == kTopRow ? "Верхний ряд, " : "Нижний ряд, ";
  name += std::to_string(column + 1) + "-я стопка: ";
  if (!game.PileHasCards(row, column)) return name + "пусто";
  return name + SpokenCardName(game.PeekTopCard(row, column));
}

}  // namespace velmoria
