/*
 * Turns a text of fields into the state of a game. ChangeTable cuts the text at its separators,
 * Words splits each field, and ChangeField checks the values and hands them on. All writes to the
 * game go through TTableBuilder, which sets the cards first and then the fills and counters that
 * follow from them. Fields take effect in the order they are read, with no rollback, so an error
 * leaves the earlier ones in place. SetTable differs only in emptying the table first.
 */
#include "game/table_builder.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "game/geometry.h"

namespace velmoria {

namespace {

// One message serves both a missing seed and one that does not parse.
const std::string kSeedRange =
    "seed needs " + std::to_string(kLeastSeed) + "..." + std::to_string(kMostSeed);

}  // namespace

// The builder's way to the game's state; declared a friend by TGame.
class TTableBuilder {
 public:
  // The size is tested before the first write, so a refused pile leaves the old one as it was. The
  // deck is not touched: cards laid here are not taken out of it.
  static void LayPile(TGame& game, std::int32_t group, std::int32_t pile,
                      std::span<const TCard> cards) {
    if (cards.size() > static_cast<std::size_t>(kPileSize))
      throw std::invalid_argument("a pile holds at most " + std::to_string(kPileSize) + " cards");
    TPile& slots = game.Piles[group][pile];
    // The new cards cover only the lowest slots. When two cards replace five, slots 2 to 4 must
    // not keep their old cards present.
    for (TCard& slot : slots) slot.Present = false;
    std::copy(cards.begin(), cards.end(), slots.begin());
    game.PileFills[group][pile] = CountPileFill(slots);
    game.ShowPileTop(group, pile);
    if (group == kWasteGroup && pile == kWastePile) {
      game.WasteCount = static_cast<std::int32_t>(cards.size());
    }
  }

  // Slots before i already hold the cards asked for, in order. For 8h 8h 8h the first two searches
  // bring both copies to slots 0 and 1, and the third looks from slot 2 on and finds none. A
  // refusal comes before the marks and the counter are written, but the exchanges made so far
  // stay.
  static void StackDeck(TGame& game, std::span<const TCard> cards) {
    auto& slots = game.Deck.Cards;
    // Each card is sought among the slots not yet stacked, so a third copy of a card, and any
    // card past the deck's size, finds none and is refused.
    std::size_t i = 0;
    for (const TCard& card : cards) {
      const auto same = std::find_if(
          slots.begin() + static_cast<std::ptrdiff_t>(i), slots.end(),
          [&](const TCard& slot) { return slot.Suit == card.Suit && slot.Rank == card.Rank; });
      if (same == slots.end()) {
        throw std::invalid_argument("the deck has no more copies of a card named in it");
      }
      std::swap(slots[i], *same);
      ++i;
    }
    for (std::size_t k = 0; k < slots.size(); ++k) slots[k].Present = k < cards.size();
    game.Deck.Recount();
    game.DeckCount = static_cast<std::int32_t>(cards.size());
  }

  // Only the presence marks go. The deck's slots keep their suits and ranks, which StackDeck needs
  // to find its cards afterwards. Recount comes after the marks are cleared, so that it counts the
  // emptied table.
  static void ClearTable(TGame& game) {
    for (auto& group : game.Piles) {
      for (TPile& pile : group) {
        for (TCard& slot : pile) slot.Present = false;
      }
    }
    for (TCard& card : game.Deck.Cards) card.Present = false;
    game.Recount();
    game.WasteCount = 0;
    game.DeckCount = 0;
  }

  // Sets the field alone; the panel is not told, as ShowDealsLeft is not called here.
  static void SetDealsLeft(TGame& game, std::int32_t deals) { game.DealsLeft = deals; }
  static void SetDeckRunOut(TGame& game, bool runOut) { game.DeckRunOut = runOut; }
  static void SetStrictDeal(TGame& game, bool strict) { game.StrictDeal = strict; }
  static void Seed(TGame& game, std::uint32_t seed) { game.Random.SeedRandom(seed); }
};

namespace {

// Both packs in a new deck's fixed order.
std::vector<TCard> NewDeckOrder() {
  std::vector<TCard> cards;
  for (std::int32_t i = 0; i < kDeckSize; ++i) cards.push_back(FixedOrderCard(i));
  return cards;
}

// The words are views into the text and hold only as long as it does. A field of nothing but
// blanks gives an empty list.
std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  // A search from past the end finds nothing, so the text's end needs no test of its own.
  for (std::size_t at = 0;;) {
    const std::size_t start = text.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(text.find_first_of(" \t", start), text.size());
    words.push_back(text.substr(start, end - start));
    at = end;
  }
  return words;
}

// from_chars stops at the first character that is no digit, so 12x parses as 12 and is caught only
// by comparing the end. An empty word, a sign or a number too large for 32 bits fails as well.
std::uint32_t ParseSeed(std::string_view text) {
  const char* const last = std::to_address(text.end());
  std::uint32_t seed{};
  const auto [end, error] = std::from_chars(text.data(), last, seed);
  if (error != std::errc() || end != last) {
    throw std::invalid_argument(kSeedRange);
  }
  return seed;
}

// Needs at least one word, the field's name.
void ChangeField(TGame& game, const std::vector<std::string_view>& words) {
  const std::string_view name = words[0];
  const std::string field(name);
  if (name == "top" || name == "bottom") {
    if (words.size() != 1 + kColumnCount) {
      throw std::invalid_argument(field + " needs one pile for each of the 8 columns");
    }
    // Each pile is parsed and laid in turn: a bad card in the fifth pile throws with the first
    // four already changed.
    for (std::int32_t column = 0; column < kColumnCount; ++column) {
      LayPile(game, name == "top" ? kTopRow : kBottomRow, column, ParseCards(words[1 + column]));
    }
  } else if (name == "waste" || name == "deck") {
    if (words.size() != 2) throw std::invalid_argument(field + " needs one run of cards or -");
    if (name == "deck") {
      // The word new is tested before parsing, which would refuse its three letters as an odd run.
      StackDeck(game, words[1] == "new" ? NewDeckOrder() : ParseCards(words[1]));
    } else {
      LayPile(game, kWasteGroup, kWastePile, ParseCards(words[1]));
    }
  } else if (name == "deals") {
    constexpr std::string_view kDeals[] = {"0", "1", "2"};
    // A word's index in the list is its number. A wrong count of words gives the list's end too,
    // so one test refuses both cases, and words[1] is read only when it exists.
    const auto* const deals = words.size() == 2
                                  ? std::find(std::begin(kDeals), std::end(kDeals), words[1])
                                  : std::end(kDeals);
    if (deals == std::end(kDeals)) throw std::invalid_argument("deals needs 0, 1 or 2");
    TTableBuilder::SetDealsLeft(game, static_cast<std::int32_t>(deals - std::begin(kDeals)));
  } else if (name == "run-out") {
    if (words.size() != 2 || (words[1] != "yes" && words[1] != "no")) {
      throw std::invalid_argument("run-out needs yes or no");
    }
    TTableBuilder::SetDeckRunOut(game, words[1] == "yes");
  } else if (name == "mode") {
    if (words.size() != 2 || (words[1] != "strict" && words[1] != "random")) {
      throw std::invalid_argument("mode needs strict or random");
    }
    TTableBuilder::SetStrictDeal(game, words[1] == "strict");
  } else if (name == "seed") {
    if (words.size() != 2) throw std::invalid_argument(kSeedRange);
    TTableBuilder::Seed(game, ParseSeed(words[1]));
  } else {
    throw std::invalid_argument("unknown field '" + field +
                                "': use top, bottom, waste, deck, deals, run-out, mode or seed");
  }
}

}  // namespace

// A character's position in its list is the number of the rank or suit, so the order of both lists
// matters: Td gives rank 9 and suit 1. Case counts, and a text of another length is refused before
// its characters are read.
TCard ParseCard(std::string_view text) {
  constexpr std::string_view kRanks = "A23456789TJQK";
  constexpr std::string_view kSuits = "cdhs";
  const std::size_t rank = text.size() == 2 ? kRanks.find(text[0]) : std::string_view::npos;
  const std::size_t suit = text.size() == 2 ? kSuits.find(text[1]) : std::string_view::npos;
  if (rank == std::string_view::npos || suit == std::string_view::npos) {
    throw std::invalid_argument("'" + std::string(text) + "' is no card: use e.g. 5c, Td, Ks");
  }
  return TCard(static_cast<std::int32_t>(suit), static_cast<std::int32_t>(rank));
}

std::vector<TCard> ParseCards(std::string_view text) {
  std::vector<TCard> cards;
  // Has to come before the length test, since a single dash is odd. An empty text also gives no
  // cards.
  if (text == "-") return cards;
  if (text.size() % 2 != 0) {
    throw std::invalid_argument("'" + std::string(text) + "' is not a run of two-letter cards");
  }
  for (std::size_t i = 0; i < text.size(); i += 2) cards.push_back(ParseCard(text.substr(i, 2)));
  return cards;
}

void ChangeTable(TGame& game, std::string_view text) {
  for (std::size_t at = 0; at != std::string_view::npos;) {
    const std::size_t end = text.find_first_of(";\n", at);
    // The last field runs to the text's end: substr takes no more than there is.
    const std::vector<std::string_view> words = Words(text.substr(at, end - at));
    // Skipping empty fields allows doubled separators and blank lines, and keeps words[0] valid in
    // ChangeField.
    if (!words.empty()) ChangeField(game, words);
    // After a closing separator this is the text's size, which substr still accepts: one empty
    // field follows and the loop ends.
    at = end == std::string_view::npos ? end : end + 1;
  }
}

// The clearing is not undone when the text turns out to be wrong.
void SetTable(TGame& game, std::string_view text) {
  TTableBuilder::ClearTable(game);
  ChangeTable(game, text);
}

void LayPile(TGame& game, std::int32_t group, std::int32_t pile, std::span<const TCard> cards) {
  TTableBuilder::LayPile(game, group, pile, cards);
}

void StackDeck(TGame& game, std::span<const TCard> cards) {
  TTableBuilder::StackDeck(game, cards);
}

}  // namespace velmoria
