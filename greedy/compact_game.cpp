#include "greedy/compact_game.h"

#include <memory>
#include <utility>

#include "cards/deck.h"
#include "greedy/quiet_view.h"

namespace velmoria::greedy {

namespace {

// The exchanges of one shuffle, as TDeck::Shuffle makes them.
constexpr int kShuffleSteps = 2000;
constexpr std::int32_t kLastSlot = kDeckSize - 1;

// TRandomSource seeded, then stepped by Random31, with its state in a register: through the
// object's memory each of the 2000 steps of a shuffle waits for the last one's store, which
// made the shuffle alone cost twice the whole game after it.
class TRegisterRandom {
 public:
  // SeedRandom: the seed in the low word, then one step of the 15-bit generator there.
  explicit TRegisterRandom(std::uint32_t seed) : State(seed * 22695477u + 1) {}
  std::int32_t Random31() {
    State = State * ((std::uint64_t{346} << 32) + 20021) + 1;
    return static_cast<std::int32_t>((State >> 32) & 0x7FFFFFFF);
  }

 private:
  std::uint64_t State;
};

TCard ByteCard(std::uint8_t byte) {
  return TCard(byte / kRankCount, byte % kRankCount);
}

}  // namespace

std::array<std::uint8_t, kDeckSize> ShuffledSlots(std::uint32_t seed) {
  TRegisterRandom random(seed);
  // The deck's fixed order: slot i holds suit (i mod 52) div 13, rank i mod 13.
  std::array<std::uint8_t, kDeckSize> slots{};
  for (std::int32_t i = 0; i < kDeckSize; ++i)
    slots[i] = static_cast<std::uint8_t>(i % (kSuitCount * kRankCount));
  // Every exchange involves the last slot, so its card is kept aside until the end instead of
  // going through memory 2000 times: most of what makes this faster than the deck's own.
  std::uint8_t last = slots[kLastSlot];
  for (int step = 0; step < kShuffleSteps; ++step) {
    const std::int32_t j = random.Random31() % kDeckSize;
    if (j != kLastSlot) std::swap(last, slots[j]);
  }
  slots[kLastSlot] = last;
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
    const int rank = card % kRankCount;
    if (rank != kFive && rank != kSix) FirstPass[PassLength++] = card;
  }
  for (int pile = 0; pile < kRowPileCount; ++pile) {
    TopRank[pile] = pile < kColumnCount ? kFive : kSix;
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
  // Each card left goes back into the lowest empty deck slot of its own suit and rank, and the
  // deck deals its slots in order: a card left once takes the slot of its first copy.
  std::array<std::uint8_t, kSuitCount * kRankCount> left{};
  for (int i = 0; i < WasteSize; ++i) ++left[Waste[i]];
  std::array<std::uint8_t, kSuitCount * kRankCount> seen{};
  PassLength = 0;
  for (std::uint8_t card : FirstPass) {
    if (++seen[card] <= left[card]) Pass[PassLength++] = card;
  }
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
