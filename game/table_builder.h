#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "game/game.h"

// Sets a game's table from a short text, the way a chess engine sets a position from FEN, and
// keeps the waste and deck counters in step with the cards, so that no caller sets them by
// hand. It is the one way to lay a table other than by playing: tests, benches and the fuzzer
// use it.
//
//   top 5c4c 5d 5s 5h 5c 5d 5s 5h; bottom 6c 6d 6s 6h 6c 6d 6s 6h; waste 9d4c; deck 8h; deals 1
//
// Fields are parted by ';' or a line break, each a word and its values:
//   top, bottom   the row's eight piles in column order, each a run of cards from its bottom
//                 up, "-" for an empty pile;
//   waste         the waste's cards from the bottom up;
//   deck          the cards left to deal, in dealing order; "new" for both packs in the fixed
//                 order a new deck has, which the next deal shuffles as the first game's;
//   deals N       the deals left (DealsLeft), 0, 1 or 2;
//   run-out yes|no  whether this pass's running out has been counted (DeckRunOut);
//   mode strict|random  the deal mode the next deal uses (StrictDeal);
//   seed N        the random source seeded anew, as the game's construction seeds it.
// A card is its rank A 2 3 4 5 6 7 8 9 T J Q K and its suit c d h s (clubs, diamonds, hearts,
// spades). A text that breaks these rules throws std::invalid_argument and may have changed
// the fields before the one it stopped at.
namespace velmoria {

TCard ParseCard(std::string_view text);
// A run of cards without blanks ("5c4c3c"); "-" is no card at all.
std::vector<TCard> ParseCards(std::string_view text);

// Changes only what the text names; every other pile, the deck and the counters stay.
void ChangeTable(TGame& game, std::string_view text);
// The whole table: every pile and the deck the text does not name are empty, and their
// counters zero. The deals left, the run-out mark, the mode and the seed change only when
// named.
void SetTable(TGame& game, std::string_view text);

// The same for a pile or the deck given as cards: any pile of the grid, up to all its slots.
// Laid on the waste, the cards set the waste counter.
void LayPile(TGame& game, std::int32_t group, std::int32_t pile, std::span<const TCard> cards);
// Brings the cards to the deck's first slots, present, in dealing order, leaves every other
// slot absent and sets the deck counter. Cards change slots only by exchange, so the deck
// still holds two full packs and later deals stay sound.
void StackDeck(TGame& game, std::span<const TCard> cards);

}  // namespace velmoria
