#pragma once

#include <cstdint>
#include <string>

#include "game/game.h"
#include "game/view.h"

namespace velmoria {

// The rules a game in any state must keep: every card somewhere once, counters that match the
// slots, piles without gaps, rows built only as the placement rule allows, two or fewer passes
// left, the passes left in step with the deck's running out, Undo and the deal mode never open
// together, a pick-up that names the waste's top card, and the heights and counts the game
// keeps of its piles and deck in step with their slots. Tests call it after every event; it
// scans the whole table and builds a text, so it stays out of the shipped program.
// Returns a readable description of the first rule broken, or an empty text when all hold.
std::string CheckInvariants(const TGame& game);

// The piles no rule ever uses hold nothing, and are kept so. A card that wandered there is
// missing from the count above already; this finds a copy that appeared there, at the price
// of a scan of some 14,000 slots, so tests call it now and then rather than after every event.
std::string CheckUnusedPiles(const TGame& game);

// Every index the view was asked to draw must name one of the 56 pictures.
std::string CheckPictures(const TTablePictures& drawn);

// Both of the above: the table, and the pictures the view last drew.
std::string CheckInvariants(const TGame& game, const TTablePictures& lastDrawn);

// The text status panel `panel` (0-3) must show for the game as it stands.
std::string ExpectedPanelText(const TGame& game, int panel);

}  // namespace velmoria
