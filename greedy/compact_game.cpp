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

// The deck's fixed order as card kinds: the shuffle moves the kinds the model plays with.
constexpr TDeckBytes kFixedOrderKinds = [] {
  TDeckBytes kinds{};
  for (std::int32_t i = 0; i < kDeckSize; ++i) {
    const TCard card = FixedOrderCard(i);
    kinds[i] = compact::Kind(card.Suit, card.Rank);
  }
  return kinds;
}();

}  // namespace

TDeckBytes ShuffledSlots(std::uint32_t seed) {
  TRandomSource random;
  random.SeedRandom(seed);
  TDeckBytes slots = kFixedOrderKinds;
  ShuffleSlots(slots, random);
  return slots;
}

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
// The lanes pay only where the vector unit multiplies 64-bit lanes in one instruction, as
// AVX-512 does: built for AVX2 or plain x86-64 they take longer a deal than one deal shuffled
// after another. The vector build is made for AVX-512 alone, and run only where it is.
#define VELMORIA_VECTOR_LANES __attribute__((target("arch=x86-64-v4")))
bool VectorLanesRun() {
  static const bool runs = __builtin_cpu_supports("x86-64-v4") != 0;
  return runs;
}
#else
#define VELMORIA_VECTOR_LANES
bool VectorLanesRun() {
  return true;
}
#endif

VELMORIA_VECTOR_LANES std::array<TDeckBytes, kShuffleLanes> ShuffledSlotVectorLanes(
    std::uint32_t first) {
  TShuffleWords states{};
  for (std::size_t lane = 0; lane < kShuffleLanes; ++lane) {
    TRandomSource random;
    random.SeedRandom(first + static_cast<std::uint32_t>(lane));
    states[lane] = random.Word();
  }
  std::array<TDeckBytes, kShuffleLanes> slots;
  slots.fill(kFixedOrderKinds);
  ShuffleSlotLanes(slots.data(), states);
  return slots;
}

std::array<TDeckBytes, kShuffleLanes> ShuffledSlotsInTurn(std::uint32_t first) {
  std::array<TDeckBytes, kShuffleLanes> slots;
  for (std::size_t lane = 0; lane < kShuffleLanes; ++lane) {
    slots[lane] = ShuffledSlots(first + static_cast<std::uint32_t>(lane));
  }
  return slots;
}

std::array<TDeckBytes, kShuffleLanes> ShuffledSlotLanes(std::uint32_t first) {
  return VectorLanesRun() ? ShuffledSlotVectorLanes(first) : ShuffledSlotsInTurn(first);
}

namespace {

// The piles that take each card kind on a fresh table: the suit of each row pile in the
// strict deal is the same in every game, so it is taken once from a game the engine dealt,
// and the model follows the engine's layout instead of restating it.
const std::array<TCompactGame::TPileBits, compact::kKindCount>& FreshTaking() {
  static const std::array<TCompactGame::TPileBits, compact::kKindCount> taking = [] {
    TQuietView view;
    const auto game = std::make_unique<TGame>(view, 0);
    std::array<TCompactGame::TPileBits, compact::kKindCount> fresh{};
    for (std::int32_t row : {kTopRow, kBottomRow}) {
      for (std::int32_t column = 0; column < kColumnCount; ++column) {
        const std::int32_t suit = game->PileCards(row, column).front().Suit;
        const std::uint8_t founding = compact::Kind(suit, kRowRules[row].Founding);
        fresh[compact::kNextKind[row][founding]] |=
            static_cast<TCompactGame::TPileBits>(1u << (row * kColumnCount + column));
      }
    }
    return fresh;
  }();
  return taking;
}

}  // namespace

TCompactGame::TCompactGame(std::uint32_t seed) : TCompactGame(ShuffledSlots(seed)) {}

TCompactGame::TCompactGame(const TDeckBytes& slots) {
  // The fives and sixes stand on the rows; the others are dealt in slot order. Kept without a
  // branch, which would guess wrong at every sixth card or so: each card is written, and the
  // length moves on past the dealt ones.
  std::array<std::uint8_t, kDeckSize> dealt;
  for (const std::uint8_t kind : slots) {
    dealt[Counters.PassLength] = kind;
    Counters.PassLength += IsFoundingRank(compact::KindCard(kind).Rank) ? 0 : 1;
  }
  std::copy_n(dealt.begin(), kDealtCards, Cards.FirstPass.begin());
  std::copy_n(dealt.begin(), kDealtCards, Cards.Pass.begin());
  Cards.Taking = FreshTaking();
  Deal();
}

TGreedyResult PlayCompactGreedy(TCompactGame& game, std::vector<TRowPile>* lays) {
  // The statistics record nothing: their loop then holds no call.
  if (lays == nullptr) {
    game.PlayGreedy([](int) {});
  } else {
    game.PlayGreedy([lays](int first) {
      if (first != kNoPile) lays->push_back({first / kColumnCount, first % kColumnCount});
    });
  }
  return {game.CardsLaid() == kDealtCards, game.CardsLaid()};
}

std::array<TGreedyResult, 2> PlayCompactGreedyPair(TCompactGame& one, TCompactGame& other) {
  TCompactGame::PlayGreedyPair(one, other);
  return {TGreedyResult{one.CardsLaid() == kDealtCards, one.CardsLaid()},
          TGreedyResult{other.CardsLaid() == kDealtCards, other.CardsLaid()}};
}

TGreedyResult PlayCompactGreedy(std::uint32_t seed, std::vector<TRowPile>* lays) {
  TCompactGame game(seed);
  return PlayCompactGreedy(game, lays);
}

}  // namespace velmoria::greedy
