#include "greedy/compact_game.h"

#include <memory>
#include <span>

#include "cards/deck.h"
#include "cards/random_source.h"
#include "cards/shuffle.h"
#include "game/rules.h"
#include "greedy/quiet_view.h"

namespace velmoria::greedy {

namespace {

static_assert(kPassesPerGame == 2, "the model knows a first pass and a second one");
static_assert(kCardsPerDeal == 1, "the model deals one card at a time");

// The deck's fixed order as card bytes, suit * 13 + rank.
constexpr std::array<std::uint8_t, kDeckSize> kFixedOrderBytes = [] {
  std::array<std::uint8_t, kDeckSize> bytes{};
  for (std::int32_t i = 0; i < kDeckSize; ++i) {
    const TCard card = FixedOrderCard(i);
    bytes[i] = static_cast<std::uint8_t>(card.Suit * kRankCount + card.Rank);
  }
  return bytes;
}();

TCard ByteCard(std::uint8_t byte) {
  return TCard(byte / kRankCount, byte % kRankCount);
}

}  // namespace

std::array<std::uint8_t, kDeckSize> ShuffledSlots(std::uint32_t seed) {
  // A local source, so that its state stays in a register: through an object's memory each of
  // the shuffle's steps waits for the last one's store, which once made the shuffle alone cost
  // twice the whole game after it.
  TRandomSource random;
  random.SeedRandom(seed);
  std::array<std::uint8_t, kDeckSize> slots = kFixedOrderBytes;
  ShuffleSlots(slots, random);
  return slots;
}

// The strict deal's columns, taken once from a game the engine dealt, so that the model
// follows the engine's layout instead of restating it.
const TCompactGame::TLayout& TCompactGame::StrictLayout() {
  static const TLayout layout = [] {
    TQuietView view;
    const auto game = std::make_unique<TGame>(view, 0);
    TLayout read;
    for (std::int32_t row : {kTopRow, kBottomRow}) {
      for (std::int32_t column = 0; column < kColumnCount; ++column) {
        const std::int32_t suit = game->PileCards(row, column).front().Suit;
        read.Suit[row * kColumnCount + column] = static_cast<std::uint8_t>(suit);
        TSuitColumns& columns = read.Columns[row][suit];
        columns.Columns[columns.Count++] = static_cast<std::int8_t>(column);
      }
    }
    return read;
  }();
  return layout;
}

TCompactGame::TCompactGame(std::uint32_t seed) : Layout(&StrictLayout()) {
  for (std::uint8_t card : ShuffledSlots(seed)) {
    // The fives and sixes stand on the rows; the others are dealt in slot order.
    if (!IsFoundingRank(card % kRankCount)) FirstPass[PassLength++] = card;
  }
  for (int pile = 0; pile < kRowPileCount; ++pile) {
    const std::int32_t row = pile < kColumnCount ? kTopRow : kBottomRow;
    TopRank[pile] = static_cast<std::uint8_t>(kRowRules[row].Founding);
  }
  Pass = FirstPass;
  Deal();
}

bool TCompactGame::WasteTop(TCard& card) const {
  if (WasteSize == 0) return false;
  card = ByteCard(Waste[WasteSize - 1]);
  return true;
}

void TCompactGame::Lay(TRowPile pile) {
  TopRank[pile.Row * kColumnCount + pile.Column] = Waste[--WasteSize] % kRankCount;
  ++Laid;
}

bool TCompactGame::Deal() {
  if (Dealt == PassLength) return false;
  Waste[WasteSize++] = Pass[Dealt++];
  return true;
}

bool TCompactGame::TurnOver() {
  if (SecondPass) return false;
  std::array<std::uint8_t, kPackSize> left{};
  for (int i = 0; i < WasteSize; ++i) ++left[Waste[i]];
  PassLength = 0;
  DealtAgain(std::span<const std::uint8_t>(FirstPass), left,
             [this](std::int32_t position) { Pass[PassLength++] = FirstPass[position]; });
  Dealt = 0;
  WasteSize = 0;
  SecondPass = true;
  return true;
}

TGreedyResult PlayCompactGreedy(std::uint32_t seed, std::vector<TRowPile>* lays) {
  TCompactGame game(seed);
  for (;;) {
    if (const auto pile = PileForWaste(game)) {
      game.Lay(*pile);
      if (lays != nullptr) lays->push_back(*pile);
    } else if (!game.Deal() && !game.TurnOver()) {
      break;
    }
  }
  return {game.CardsLaid() == kDealtCards, game.CardsLaid()};
}

}  // namespace velmoria::greedy
