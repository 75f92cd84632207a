#include "game/invariants.h"

#include <algorithm>
#include <array>

#include "game/geometry.h"
#include "game/rules.h"
#include "game/texts.h"

namespace velmoria {

namespace {

// Each pack holds every card once.
constexpr std::int32_t kCopiesOfEachCard = kPackCount;
// The deck of a new deal: all but the fives and sixes and the first waste card.
constexpr std::int32_t kDeckAfterTheDeal = kDealtCards - kCardsPerDeal;

std::string SuitAndRankText(const TCard& card) {
  return "suit " + std::to_string(card.Suit) + " rank " + std::to_string(card.Rank);
}

std::string PileName(std::int32_t group, std::int32_t pile) {
  if (group == kTopRow && pile < kColumnCount) return "top-row pile " + std::to_string(pile);
  if (group == kBottomRow && pile < kColumnCount) return "bottom-row pile " + std::to_string(pile);
  if (group == kWasteGroup && pile == kWastePile) return "the waste";
  return "unused pile " + std::to_string(group) + "/" + std::to_string(pile);
}

bool IsInPlay(std::int32_t group, std::int32_t pile) {
  return ((group == kTopRow || group == kBottomRow) && pile < kColumnCount) ||
         (group == kWasteGroup && pile == kWastePile);
}

// What one pass over a pile finds: how many cards it holds and the first empty slot below its
// top card, if any.
struct TPileScan {
  std::int32_t Cards = 0;
  std::int32_t Gap = -1;
};

using TTally = std::array<std::array<std::int32_t, kRankCount>, kSuitCount>;

// Counts the pile's cards into `tally`; false when a present slot holds no real card.
bool ScanPile(const TPile& pile, TPileScan& scan, TTally& tally, TCard& strange) {
  std::int32_t top = -1;
  for (std::int32_t slot = 0; slot < kPileSize; ++slot) {
    const TCard& card = pile[slot];
    if (!card.Present) continue;
    if (!IsRealCard(card)) {
      strange = card;
      return false;
    }
    ++tally[card.Suit][card.Rank];
    ++scan.Cards;
    top = slot;
  }
  // Cards are put into the lowest free slot and leave from the top, so a pile never has a gap.
  if (top + 1 != scan.Cards) {
    for (std::int32_t slot = 0; slot < top; ++slot) {
      if (!pile[slot].Present) {
        scan.Gap = slot;
        break;
      }
    }
  }
  return true;
}

std::string CheckRow(const TPile& pile, std::int32_t count, std::int32_t group,
                     std::int32_t index) {
  const TRowRanks& ranks = RowRanks(group);
  if (count == 0) return PileName(group, index) + " has lost its founding card";
  if (count > ranks.Count) {
    return PileName(group, index) + " holds " + std::to_string(count) + " cards, at most " +
           std::to_string(ranks.Count) + " fit";
  }
  const std::int32_t suit = pile[0].Suit;
  for (std::int32_t slot = 0; slot < count; ++slot) {
    const TCard& card = pile[slot];
    if (card.Suit != suit || card.Rank != ranks.Ranks[slot]) {
      return PileName(group, index) + " slot " + std::to_string(slot) + " holds " +
             SuitAndRankText(card) + " where suit " + std::to_string(suit) + " rank " +
             std::to_string(ranks.Ranks[slot]) + " belongs";
    }
  }
  return {};
}

// The pile that holds a card no rule puts anywhere, if any: the piles the game never uses.
std::string StrayCard(const TGame& game) {
  for (std::int32_t group = 0; group < kGroupCount; ++group) {
    for (std::int32_t pile = 0; pile < kPilesPerGroup; ++pile) {
      if (IsInPlay(group, pile)) continue;
      for (const TCard& slot : game.GetPiles()[group][pile]) {
        if (slot.Present) return PileName(group, pile) + " holds cards";
      }
    }
  }
  return {};
}

// Every pile in play without gaps and its row built as the placement rule allows; and every
// card of the two decks in exactly one place: a present deck slot, the waste or a row. A card
// anywhere else is missing from that count, so the piles never used need no scan of their own.
std::string CheckTable(const TGame& game) {
  TTally inDeck{};
  TTally onTable{};
  TTally deckSlots{};

  for (const TCard& slot : game.GetDeck().Cards) {
    if (!IsRealCard(slot)) return "a deck slot holds no real card: " + SuitAndRankText(slot);
    ++deckSlots[slot.Suit][slot.Rank];
    if (slot.Present) ++inDeck[slot.Suit][slot.Rank];
  }
  for (std::int32_t group = kTopRow; group <= kWasteGroup; ++group) {
    for (std::int32_t pile = 0; pile < kColumnCount; ++pile) {
      if (!IsInPlay(group, pile)) continue;
      const TPile& slots = game.GetPiles()[group][pile];
      TPileScan scan;
      TCard strange;
      if (!ScanPile(slots, scan, onTable, strange)) {
        return PileName(group, pile) + " holds no real card: " + SuitAndRankText(strange);
      }
      if (scan.Gap >= 0) {
        return PileName(group, pile) + " has " + std::to_string(scan.Cards) + " cards but slot " +
               std::to_string(scan.Gap) + " is empty";
      }
      if (group == kTopRow || group == kBottomRow) {
        if (std::string fault = CheckRow(slots, scan.Cards, group, pile); !fault.empty()) {
          return fault;
        }
      }
    }
  }
  for (std::int32_t suit = 0; suit < kSuitCount; ++suit) {
    for (std::int32_t rank = 0; rank < kRankCount; ++rank) {
      // Only the shuffle moves cards between deck slots, so the slots keep two of each card.
      if (deckSlots[suit][rank] != kCopiesOfEachCard) {
        return "the deck has " + std::to_string(deckSlots[suit][rank]) + " slots for " +
               SuitAndRankText(TCard(suit, rank));
      }
      const std::int32_t total = inDeck[suit][rank] + onTable[suit][rank];
      if (total != kCopiesOfEachCard) {
        if (std::string stray = StrayCard(game); !stray.empty()) return stray;
        return SuitAndRankText(TCard(suit, rank)) + " is there " + std::to_string(total) +
               " times (deck " + std::to_string(inDeck[suit][rank]) + ", table " +
               std::to_string(onTable[suit][rank]) + "), two expected";
      }
    }
  }
  return {};
}

std::int32_t CardsIn(const TPile& pile) {
  std::int32_t count = 0;
  for (const TCard& slot : pile) count += slot.Present ? 1 : 0;
  return count;
}

std::string CheckCounters(const TGame& game) {
  const std::int32_t deckCards = game.GetDeck().CountPresentSlots();
  if (game.GetDeckCount() != deckCards) {
    return "DeckCount is " + std::to_string(game.GetDeckCount()) + " but the deck holds " +
           std::to_string(deckCards) + " cards";
  }
  const std::int32_t wasteCards = CardsIn(game.GetPiles()[kWasteGroup][kWastePile]);
  if (game.GetWasteCount() != wasteCards) {
    return "WasteCount is " + std::to_string(game.GetWasteCount()) + " but the waste holds " +
           std::to_string(wasteCards) + " cards";
  }
  if (game.GetDealsLeft() < 0 || game.GetDealsLeft() > kPassesPerGame) {
    return "DealsLeft is " + std::to_string(game.GetDealsLeft()) + ", outside 0..." +
           std::to_string(kPassesPerGame);
  }
  return {};
}

std::string Flag(bool on) {
  return on ? "set" : "clear";
}

// A pass is counted off by the very click that turns the deck's last card, and only the
// turn-over and the new deal clear that again; so the passes left and the run-out flag move
// together, and after a run-out only Undo, one card at a time, puts a card back in the deck.
std::string CheckPasses(const TGame& game) {
  const std::string passes = "with DealsLeft " + std::to_string(game.GetDealsLeft()) +
                             ", DeckRunOut is " + Flag(game.GetDeckRunOut()) +
                             " and the deck holds " + std::to_string(game.GetDeckCount()) +
                             " cards";
  if (game.GetDealsLeft() == kPassesPerGame && game.GetDeckRunOut()) {
    return passes + ": the first pass is marked run out but not counted off";
  }
  if (game.GetDealsLeft() == kPassesPerGame && game.GetDeckCount() == 0) {
    return passes + ": the first pass ran out uncounted";
  }
  if (game.GetDealsLeft() == 0 && !game.GetDeckRunOut()) {
    return passes + ": the last pass was counted off without running out";
  }
  if (game.GetDeckRunOut() && game.GetDeckCount() > 1) {
    return passes + ": only one card can come back after the deck ran out";
  }
  // Undo gives back the last card dealt and is then greyed until the next deal.
  if (game.GetDeckRunOut() && game.GetDeckCount() == 1 && game.GetUndoEnabled()) {
    return passes + ": Undo is still enabled after giving a card back";
  }
  // The deck is empty in a pass not yet run out only after an empty waste was turned over.
  if (!game.GetDeckRunOut() && game.GetDeckCount() == 0 && game.GetWasteCount() != 0) {
    return passes + ", yet the waste holds " + std::to_string(game.GetWasteCount()) +
           " cards: a pass ran out uncounted";
  }
  return {};
}

// The deal mode is open only until the first card is turned, and Undo only after one is.
std::string CheckMenus(const TGame& game) {
  if (game.GetUndoEnabled() && game.GetSettingsEnabled())
    return "Undo and the deal mode are both enabled";
  if (game.GetSettingsEnabled() &&
      (game.GetDealsLeft() != kPassesPerGame || game.GetDeckCount() != kDeckAfterTheDeal)) {
    return "the deal mode is open with DealsLeft " + std::to_string(game.GetDealsLeft()) + " and " +
           std::to_string(game.GetDeckCount()) + " cards in the deck, though a card was turned";
  }
  return {};
}

// The pile a click hit: none (both -1) or a real card.
std::string CheckClickTarget(const TGame& game) {
  const bool none = game.GetDstSuit() == -1 && game.GetDstRank() == -1;
  if (!none && !IsRealCard(TCard(game.GetDstSuit(), game.GetDstRank()))) {
    return "the pile clicked reads as suit " + std::to_string(game.GetDstSuit()) + " rank " +
           std::to_string(game.GetDstRank());
  }
  return {};
}

// A pick-up lasts only while the waste shows the same card; an empty waste reads as the five
// under the first column of the top row.
std::string CheckPickUp(const TGame& game) {
  if (game.GetSelSuit() == -1 && game.GetSelRank() == -1) return {};
  const TCard top = game.PeekTopCard(kWasteGroup, kWastePile);
  if (game.GetSelSuit() != top.Suit || game.GetSelRank() != top.Rank) {
    return "the pick-up is suit " + std::to_string(game.GetSelSuit()) + " rank " +
           std::to_string(game.GetSelRank()) + " but the waste reads as " + SuitAndRankText(top);
  }
  return {};
}

std::string FillText(const TPileFill& fill) {
  return "height " + std::to_string(fill.Height) + ", end " + std::to_string(fill.End);
}

// What the game keeps so as not to scan its slots must match them: a pile's fill, and the
// deck's count of its present slots.
std::string CheckKeptCounts(const TGame& game, bool unusedPiles) {
  for (std::int32_t group = 0; group < kGroupCount; ++group) {
    for (std::int32_t pile = 0; pile < kPilesPerGroup; ++pile) {
      if (IsInPlay(group, pile) == unusedPiles) continue;
      const TPileFill kept = game.GetPileFills()[group][pile];
      const TPileFill slots = CountPileFill(game.GetPiles()[group][pile]);
      if (kept != slots) {
        return PileName(group, pile) + " is kept as " + FillText(kept) + " but its slots give " +
               FillText(slots);
      }
    }
  }
  if (unusedPiles) return {};
  const TTablePictures shown = game.TablePictures();
  for (std::int32_t group = kTopRow; group <= kWasteGroup; ++group) {
    for (std::int32_t pile = 0; pile < kColumnCount; ++pile) {
      const std::int32_t place = PlaceOfPile(group, pile);
      if (place < 0) continue;
      const TPile& slots = game.GetPiles()[group][pile];
      const std::int32_t height = CountPileFill(slots).Height;
      const TCard& top = slots[std::max(height - 1, 0)];
      const std::int32_t picture = height == 0 ? kEmptyPicture : FacePicture(top.Suit, top.Rank);
      if (shown[place] != picture) {
        return PileName(group, pile) + " is kept showing picture " + std::to_string(shown[place]) +
               " but its top card gives " + std::to_string(picture);
      }
    }
  }
  const std::int32_t kept = game.GetDeck().PresentCount();
  const std::int32_t slots = game.GetDeck().CountPresentSlots();
  if (kept != slots) {
    return "the deck is kept as " + std::to_string(kept) + " cards but its slots hold " +
           std::to_string(slots);
  }
  return {};
}

}  // namespace

std::string CheckInvariants(const TGame& game) {
  if (std::string fault = CheckTable(game); !fault.empty()) return fault;
  if (std::string fault = CheckCounters(game); !fault.empty()) return fault;
  if (std::string fault = CheckPasses(game); !fault.empty()) return fault;
  if (std::string fault = CheckMenus(game); !fault.empty()) return fault;
  if (std::string fault = CheckClickTarget(game); !fault.empty()) return fault;
  if (std::string fault = CheckPickUp(game); !fault.empty()) return fault;
  return CheckKeptCounts(game, false);
}

std::string CheckUnusedPiles(const TGame& game) {
  if (std::string fault = StrayCard(game); !fault.empty()) return fault;
  return CheckKeptCounts(game, true);
}

std::string CheckPictures(const TTablePictures& drawn) {
  for (std::size_t place = 0; place < drawn.size(); ++place) {
    if (drawn[place] < 0 || drawn[place] >= kPictureKinds) {
      return "place " + std::to_string(place) + " was drawn with picture " +
             std::to_string(drawn[place]) + ", outside 0..." + std::to_string(kPictureKinds - 1);
    }
  }
  return {};
}

std::string CheckInvariants(const TGame& game, const TTablePictures& lastDrawn) {
  if (std::string fault = CheckInvariants(game); !fault.empty()) return fault;
  return CheckPictures(lastDrawn);
}

std::string ExpectedPanelText(const TGame& game, int panel) {
  switch (panel) {
    case kDealsLeftPanel:
      return std::string(texts::kDealsLeftPrefix) + std::to_string(game.GetDealsLeft());
    case kDeckCountPanel:
      return std::string(texts::kDeckCountPrefix) + std::to_string(game.GetDeckCount());
    case kWasteCountPanel:
      return std::string(texts::kWasteCountPrefix) + std::to_string(game.GetWasteCount());
    default:
      return std::string(game.GetStrictDeal() ? texts::kStrictDealMode : texts::kRandomDealMode);
  }
}

}  // namespace velmoria
