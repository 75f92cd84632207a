#include "greedy/compact_game.h"

#include <algorithm>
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
constexpr TDeckBytes kFixedOrderBytes = [] {
  TDeckBytes bytes{};
  for (std::int32_t i = 0; i < kDeckSize; ++i) {
    const TCard card = FixedOrderCard(i);
    bytes[i] = static_cast<std::uint8_t>(card.Suit * kRankCount + card.Rank);
  }
  return bytes;
}();

}  // namespace

TDeckBytes ShuffledSlots(std::uint32_t seed) {
  TRandomSource random;
  random.SeedRandom(seed);
  TDeckBytes slots = kFixedOrderBytes;
  ShuffleSlots(slots, random);
  return slots;
}

// Built for the machine's vector unit where it has one (AVX2, AVX-512), chosen as the program
// starts; the plain build runs everywhere else.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("default", "arch=x86-64-v3", "arch=x86-64-v4")))
#endif
std::array<TDeckBytes, kShuffleLanes>
ShuffledSlotLanes(std::uint32_t first) {
  TShuffleWords states{};
  for (std::size_t lane = 0; lane < kShuffleLanes; ++lane) {
    TRandomSource random;
    random.SeedRandom(first + static_cast<std::uint32_t>(lane));
    states[lane] = random.Word();
  }
  std::array<TDeckBytes, kShuffleLanes> slots;
  slots.fill(kFixedOrderBytes);
  ShuffleSlotLanes(slots.data(), states);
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
        TSuitColumns& columns = read.Columns[row][suit];
        columns.Columns[columns.Count++] = static_cast<std::int8_t>(column);
      }
    }
    return read;
  }();
  return layout;
}

TCompactGame::TCompactGame(std::uint32_t seed) : TCompactGame(ShuffledSlots(seed)) {}

TCompactGame::TCompactGame(const TDeckBytes& slots) : Layout(&StrictLayout()) {
  // The fives and sixes stand on the rows; the others are dealt in slot order. Kept without a
  // branch, which would guess wrong at every sixth card or so: each card is written, and the
  // length moves on past the dealt ones.
  TDeckBytes dealt;
  for (std::uint8_t card : slots) {
    dealt[PassLength] = card;
    PassLength += IsFoundingRank(kByteCards[card].Rank) ? 0 : 1;
  }
  std::copy_n(dealt.begin(), kDealtCards, FirstPass.begin());
  for (int pile = 0; pile < kRowPileCount; ++pile) {
    const std::int32_t row = pile < kColumnCount ? kTopRow : kBottomRow;
    Wanted[pile] = kWantedAfter[row][kRowRules[row].Founding];
  }
  Pass = FirstPass;
  Deal();
}

TGreedyResult PlayCompactGreedy(TCompactGame& game, std::vector<TRowPile>* lays) {
  // A copy the loop alone sees, so that its counters can stay in registers.
  TCompactGame played = game;
  for (;;) {
    if (const auto pile = PileForWaste(played)) {
      played.Lay(*pile);
      if (lays != nullptr) lays->push_back(*pile);
    } else if (!played.Deal() && !played.TurnOver()) {
      break;
    }
  }
  game = played;
  return {game.CardsLaid() == kDealtCards, game.CardsLaid()};
}

TGreedyResult PlayCompactGreedy(std::uint32_t seed, std::vector<TRowPile>* lays) {
  TCompactGame game(seed);
  return PlayCompactGreedy(game, lays);
}

}  // namespace velmoria::greedy
