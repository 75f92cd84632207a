#include "greedy/compact_game.h"

#include <memory>

#include "cards/deck.h"
#include "cards/random_source.h"
#include "greedy/quiet_view.h"

namespace velmoria::greedy {

namespace {

std::uint8_t CardByte(TCard card) {
  return static_cast<std::uint8_t>(card.Suit * kRankCount + card.Rank);
}

TCard ByteCard(std::uint8_t byte) {
  return TCard(byte / kRankCount, byte % kRankCount);
}

// The suit of each row pile in the strict deal, the same in every game: taken once from a
// game the engine dealt, so that the model follows the engine's layout instead of restating it.
const std::array<std::uint8_t, kRowPileCount>& StrictColumnSuits() {
  static const std::array<std::uint8_t, kRowPileCount> suits = [] {
    TQuietView view;
    const auto game = std::make_unique<TGame>(view, 0);
    std::array<std::uint8_t, kRowPileCount> read{};
    for (std::int32_t row : {kTopRow, kBottomRow}) {
      for (std::int32_t column = 0; column < kColumnCount; ++column) {
        read[row * kColumnCount + column] =
            static_cast<std::uint8_t>(game->Piles[row][column][0].Suit);
      }
    }
    return read;
  }();
  return suits;
}

}  // namespace

TCompactGame::TCompactGame(std::uint32_t seed) : ColumnSuit(StrictColumnSuits()) {
  TRandomSource random;
  random.SeedRandom(seed);
  TDeck deck;
  deck.Shuffle(random);
  for (const TCard& card : deck.Cards) {
    // The fives and sixes stand on the rows; the others are dealt in slot order.
    if (card.Rank != kFive && card.Rank != kSix) FirstPass[PassLength++] = CardByte(card);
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
