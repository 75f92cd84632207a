#pragma once

#include <cstdint>
#include <string>

#include "game/game.h"

namespace velmoria {

// What a screen reader says of a place of the table: where it lies and what it shows. Places
// are numbered as the table's pictures: the top row 0-7, the bottom row 8-15, the waste 16, the
// deck 17. «Верхний ряд, 3-я стопка: пятёрка пик», «Склад: дама червей», «Колода: 87 карт»,
// «Колода пуста, осталась одна раздача».
std::string PlaceName(const TGame& game, int place);

// A count of cards as it is spoken: «1 карта», «2 карты», «87 карт».
std::string CountedCards(std::int32_t count);

// A card as it is named: «пятёрка пик», «король бубён».
std::string SpokenCardName(TCard card);

}  // namespace velmoria
