#include "greedy/compact_game.h"

#include <algorithm>
#include <span>

#include "cards/deck.h"
#include "game/rules.h"

namespace velmoria::greedy {

namespace {

static_assert(kPassesPerGame == 2, "the model knows a first pass and a second one");
static_assert(kCardsPerDeal == 1, "the model deals one card at a time");

// The piles that take each card kind on a fresh table: the strict deal lays every game's
// founding cards in the same columns, so each of the 16 piles takes first the card after the
// founding card of its suit.
constexpr std::array<TCompactGame::TPileBits, kCardKindCount> kFreshTaking = [] {
  std::array<TCompactGame::TPileBits, kCardKindCount> fresh{};
  for (std::int32_t row : {kTopRow, kBottomRow}) {
    for (std::int32_t suit = 0; suit < kSuitCount; ++suit) {
      const std::uint8_t founding = CardKind(suit, kRowRules[row].Founding);
      for (std::int32_t copy = 0; copy < kPackCount; ++copy) {
        const std::int32_t column = StrictColumn(suit, copy);
        fresh[compact::kNextKind[row][founding]] |=
            static_cast<TCompactGame::TPileBits>(1u << (row * kColumnCount + column));
      }
    }
  }
  return fresh;
}();

}  // namespace

TCompactGame::TCompactGame(std::uint32_t seed) : TCompactGame(ShuffledSlots(seed)) {}

TCompactGame::TCompactGame(const TDeckBytes& slots) {
  // The fives and sixes stand on the rows; the others are dealt in slot order. Kept without a
  // branch, which would guess wrong at every sixth card or so: each card is written, and the
  // length moves on past the dealt ones.
  std::array<std::uint8_t, kDeckSize> dealt;
  for (const std::uint8_t kind : slots) {
    dealt[Counters.PassLength] = kind;
    Counters.PassLength += IsFoundingRank(KindCard(kind).Rank) ? 0 : 1;
  }
  std::copy_n(dealt.begin(), kDealtCards, Cards.FirstPass.begin());
  std::copy_n(dealt.begin(), kDealtCards, Cards.Pass.begin());
  Cards.Taking = kFreshTaking;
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
