// The names a screen reader reads for the 18 places: the row and pile, the top card, the
// waste, and the deck's count or what is left of it.
#include "game/place_names.h"

#include <string>

#include "game/game_damage.h"
#include "tests/core/game_fixture.h"

namespace velmoria::testing {
namespace {

// Each test gets a fresh game dealt from seed 0, the fixture's default, changes its table through
// the fixture's helpers where it needs to, and compares the Russian text for a place number with a
// literal. The names are built from the game's current state, so a change to the table shows in
// the next call. The grammar of counted cards is checked apart, without a game.
class PlaceNamesTest : public GameTest {};

TEST_F(PlaceNamesTest, TheFirstGameOfSeedZero) {
  // The list's order is the place numbering: 0 to 7 the top row, 8 to 15 the bottom row, 16 the
  // waste, 17 the deck. It needs an entry for each place, since the loop below indexes it
  // unchecked.
  const std::vector<std::string> expected = {"Верхний ряд, 1-я стопка: пятёрка треф",
                                             "Верхний ряд, 2-я стопка: пятёрка бубён",
                                             "Верхний ряд, 3-я стопка: пятёрка пик",
                                             "Верхний ряд, 4-я стопка: пятёрка червей",
                                             "Верхний ряд, 5-я стопка: пятёрка треф",
                                             "Верхний ряд, 6-я стопка: пятёрка бубён",
                                             "Верхний ряд, 7-я стопка: пятёрка пик",
                                             "Верхний ряд, 8-я стопка: пятёрка червей",
                                             "Нижний ряд, 1-я стопка: шестёрка треф",
                                             "Нижний ряд, 2-я стопка: шестёрка бубён",
                                             "Нижний ряд, 3-я стопка: шестёрка пик",
                                             "Нижний ряд, 4-я стопка: шестёрка червей",
                                             "Нижний ряд, 5-я стопка: шестёрка треф",
                                             "Нижний ряд, 6-я стопка: шестёрка бубён",
                                             "Нижний ряд, 7-я стопка: шестёрка пик",
                                             "Нижний ряд, 8-я стопка: шестёрка червей",
                                             "Склад: король червей",
                                             "Колода: 87 карт"};
  for (int place = 0; place < kTablePlaceCount; ++place)
    EXPECT_EQ(PlaceName(*game, place), expected[place]) << "place " << place;
}

// A row pile's place is 8 * row + column, so bottom row, column 7 is place 15. Ranks count from
// the ace at 0: the last card laid there has rank 7 and is read as the eight.
TEST_F(PlaceNamesTest, TheTopCardOfAPileAndOfTheWaste) {
  SetPile(kTopRow, 3, {TCard(2, kFive), TCard(2, 3), TCard(2, 2), TCard(2, 1), TCard(2, 0)});
  SetPile(kBottomRow, 7, {TCard(2, kSix), TCard(2, 6), TCard(2, 7)});
  SetPile(kWasteGroup, kWastePile, {TCard(0, 9), TCard(1, 10)});
  EXPECT_EQ(PlaceName(*game, 3), "Верхний ряд, 4-я стопка: туз червей");
  EXPECT_EQ(PlaceName(*game, 15), "Нижний ряд, 8-я стопка: восьмёрка червей");
  EXPECT_EQ(PlaceName(*game, 16), "Склад: валет бубён");
  SetPile(kWasteGroup, kWastePile, {});
  EXPECT_EQ(PlaceName(*game, 16), "Склад пуст");
  // An emptied row pile still tells its row and number, while the empty waste has a phrase of its
  // own.
  SetPile(kTopRow, 0, {});
  EXPECT_EQ(PlaceName(*game, 0), "Верхний ряд, 1-я стопка: пусто");
}

TEST_F(PlaceNamesTest, EveryRankAndSuitHasItsName) {
  // Both lists are indexed by the card's own numbers, so their order matters: ace 0 to king 12,
  // then clubs, diamonds, hearts, spades. The table's columns run in another suit order.
  const char* const ranks[] = {"туз",      "двойка",  "тройка",    "четвёрка", "пятёрка",
                               "шестёрка", "семёрка", "восьмёрка", "девятка",  "десятка",
                               "валет",    "дама",    "король"};
  const char* const suits[] = {"треф", "бубён", "червей", "пик"};
  for (std::int32_t suit = 0; suit < kSuitCount; ++suit) {
    for (std::int32_t rank = 0; rank < 13; ++rank) {
      EXPECT_EQ(SpokenCardName(TCard(suit, rank)), std::string(ranks[rank]) + " " + suits[suit]);
    }
  }
}

// The last digit picks the word's form, except that 11 to 14 take the form of 5. So 21 ends like
// 1, but 111 and 112 go by their last two digits, 11 and 12, and end like 5.
TEST(CountedCards, CountCardsInRussian) {
  const std::pair<std::int32_t, const char*> cases[] = {
      {1, "1 карта"},    {2, "2 карты"},    {4, "4 карты"},   {5, "5 карт"},      {11, "11 карт"},
      {12, "12 карт"},   {14, "14 карт"},   {21, "21 карта"}, {22, "22 карты"},   {25, "25 карт"},
      {71, "71 карта"},  {83, "83 карты"},  {88, "88 карт"},  {101, "101 карта"}, {111, "111 карт"},
      {112, "112 карт"}, {122, "122 карты"}};
  for (const auto& [count, name] : cases) EXPECT_EQ(CountedCards(count), name) << count;
}

// Of the 104 cards, 16 start the row piles and one lies on the waste, which leaves 87. One deck
// click deals one more.
TEST_F(PlaceNamesTest, TheDeckSaysHowManyCardsItHolds) {
  EXPECT_EQ(PlaceName(*game, 17), "Колода: 87 карт");
  game->Click(TMouseButton::mbLeft, kDeckClick.X, kDeckClick.Y);
  EXPECT_EQ(PlaceName(*game, 17), "Колода: 86 карт");
}

TEST_F(PlaceNamesTest, TheEmptyDeckSaysWhatIsLeft) {
  SetDeck({});
  const std::pair<std::int32_t, const char*> cases[] = {{2, "Колода пуста, осталось две раздачи"},
                                                        {1, "Колода пуста, осталась одна раздача"},
                                                        {0, "Колода пуста, раздач больше нет"}};
  for (const auto& [dealsLeft, name] : cases) {
    // Only the deals left change here, so the deck emptied above stays empty for all three cases.
    // The field takes a single digit from 0 to 2 and throws on anything else.
    ChangeTable(*game, "deals " + std::to_string(dealsLeft));
    EXPECT_EQ(PlaceName(*game, 17), name);
  }
}

}  // namespace
}  // namespace velmoria::testing
