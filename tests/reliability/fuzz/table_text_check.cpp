#include "tests/reliability/fuzz/table_text_check.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "game/game.h"
#include "game/geometry.h"
#include "game/quiet_view.h"
#include "game/table_builder.h"

namespace velmoria::reliability {

namespace {

[[noreturn]] void Broken(const std::string& what, std::string_view text) {
  std::fprintf(stderr, "table text check: %s\n--- text (%zu bytes) ---\n%.*s\n---\n", what.c_str(),
               text.size(), static_cast<int>(text.size()), text.data());
  std::abort();
}

// What a laid table must keep whatever the text: the counters the cards' own, the deck two
// full packs (cards change its slots only by exchange), and every pile one run from slot 0.
std::string CheckLaid(const TGame& game) {
  if (game.GetWasteCount() != static_cast<std::int32_t>(game.WasteCards().size())) {
    return "the waste counter does not follow the waste";
  }
  if (game.GetDeckCount() != game.GetDeck().PresentCount()) {
    return "the deck counter does not follow the deck";
  }
  std::map<std::pair<std::int32_t, std::int32_t>, int> kinds;
  for (const TCard& card : game.GetDeck().Cards) ++kinds[{card.Suit, card.Rank}];
  if (kinds.size() != static_cast<std::size_t>(kPackSize)) return "the deck lost a kind of card";
  for (const auto& [kind, copies] : kinds) {
    if (copies != kPackCount) return "the deck holds a card other than twice";
  }
  for (std::int32_t group = 0; group < kGroupCount; ++group) {
    for (std::int32_t pile = 0; pile < kPilesPerGroup; ++pile) {
      const bool named = ((group == kTopRow || group == kBottomRow) && pile < kColumnCount) ||
                         (group == kWasteGroup && pile == kWastePile);
      bool gap = false;
      for (const TCard& slot : game.GetPiles()[group][pile]) {
        // No text names another pile: a card there ran over the end of the pile before it.
        if (!named && slot.Present) return "a pile the text cannot name holds a card";
        if (gap && slot.Present) return "a pile has a gap under its top card";
        gap = gap || !slot.Present;
      }
    }
  }
  return {};
}

}  // namespace

void CheckTableText(std::string_view text) {
  TQuietView view;
  const auto game = std::make_unique<TGame>(view, 0);
  try {
    SetTable(*game, text);
  } catch (const std::invalid_argument&) {
    return;
  }
  if (const std::string fault = CheckLaid(*game); !fault.empty()) Broken(fault, text);
  for (std::int32_t place = 0; place < kTablePlaceCount; ++place) {
    const TPoint centre = PlaceCentre(place);
    game->Click(TMouseButton::mbLeft, centre.X, centre.Y);
  }
  game->Paint();
}

}  // namespace velmoria::reliability
