#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cards/card_kind.h"
#include "cards/deck.h"
#include "cards/random_source.h"
#include "cards/shuffled_slots.h"

namespace velmoria {
namespace {

// The first seeds, and some far off, where the random source's high word is busy.
std::vector<std::uint32_t> ComparedSeeds() {
  std::vector<std::uint32_t> seeds;
  for (std::uint32_t seed = 0; seed < 2000; ++seed) seeds.push_back(seed);
  for (std::uint32_t seed : {2147483647u, 2147483648u, 4000000000u, 4294967294u, 4294967295u}) {
    seeds.push_back(seed);
  }
  return seeds;
}

// A card written as its rank and suit: "KH" the king of hearts, "TC" the ten of clubs.
TCard CardOfText(std::string_view text) {
  constexpr std::string_view kRanks = "A23456789TJQK";
  constexpr std::string_view kSuits = "CDHS";
  return TCard(static_cast<std::int32_t>(kSuits.find(text[1])),
               static_cast<std::int32_t>(kRanks.find(text[0])));
}

// Every slot of the shuffled deck for the first and the last seed, written down once
// from the generator and the exchanges: a change to either moves some card here, and the
// games, the replays and the statistics of every seed with it.
const std::vector<std::pair<std::uint32_t, std::string>> kPinnedDecks = {
    {0u,
     "KH 9C 5H JH 5D AS 2D 4S 7D JC AH 5C JD 4H 4C 6C 6D 3S 4D AC 7S 3D QC 5S 5D 8H "
     "TC JS KD 7D KH TH 7S 7H QD 2H QH TS 4S JD KS QD 9D 6D 7C 9H TD QS JC KC 9S 7C "
     "QH 3C 2H 8C 6H 5H 2S 4D AH AD 9S 3D JH TD KS 3S AC 3C 6C TS AD 5C 6S 8D 9C KC "
     "8S 9D 2D 2C QS JS 8S 4H 2C 3H 3H 8H 8D 4C 9H TC AS 7H QC 6S KD 2S 5S 8C TH 6H"},
    {4294967295u,
     "8H 9H 3C AC JS 5H QD 3S 2S 7H JH KS 5C 7D 4D 4C 3H 6D 8S 2H QH AH AD TS 6D TH "
     "5D KH 6S JC 6C TD 8D QC AC 6H KD 8D KC 3C KH 9S KC 5D 2H 9C 5C 6C KS 7H TH KD "
     "AS 2D 8S TC 4C 9C 2S 5S 7C 7S 7C JS QS QS JD 9H 8H 3D 5S 9D QH 3D 5H 7S JC 2C "
     "AS 6S TS 4S JD 7D AD 3H QD 4D 2C 8C 3S 8C 2D 4H 4H JH TC QC 6H 9D AH 4S 9S TD"},
};

std::array<TCard, kDeckSize> PinnedDeck(const std::string& text) {
  std::array<TCard, kDeckSize> cards{};
  for (std::int32_t slot = 0; slot < kDeckSize; ++slot) {
    cards[slot] = CardOfText(std::string_view(text).substr(3 * slot, 2));
  }
  return cards;
}

TEST(ShuffledSlots, TheDeckAndTheKindsShuffleToThePinnedCards) {
  for (const auto& [seed, text] : kPinnedDecks) {
    ASSERT_EQ(text.size(), 3u * kDeckSize - 1) << "seed " << seed;
    const std::array<TCard, kDeckSize> pinned = PinnedDeck(text);
    TRandomSource random;
    random.SeedRandom(seed);
    TDeck deck;
    deck.Shuffle(random);
    const TDeckBytes kinds = ShuffledSlots(seed);
    for (std::int32_t slot = 0; slot < kDeckSize; ++slot) {
      EXPECT_EQ(deck.CardAt(slot), pinned[slot]) << "seed " << seed << ", slot " << slot;
      EXPECT_EQ(KindCard(kinds[slot]), pinned[slot]) << "seed " << seed << ", slot " << slot;
    }
  }
}

// The models' shuffle of card kinds is the deck's, slot by slot.
TEST(ShuffledSlots, ShuffleAsTheDeckDoes) {
  for (std::uint32_t seed : ComparedSeeds()) {
    TRandomSource random;
    random.SeedRandom(seed);
    TDeck deck;
    deck.Shuffle(random);
    const std::array<std::uint8_t, kDeckSize> slots = ShuffledSlots(seed);
    for (std::int32_t slot = 0; slot < kDeckSize; ++slot) {
      ASSERT_EQ(slots[slot], CardKind(deck.Cards[slot])) << "seed " << seed << ", slot " << slot;
    }
  }
}

// The shuffles made side by side are each seed's own, batches past the last seed included:
// a lane's generator, slots or seed mixed up with another's shows here.
TEST(ShuffledSlots, ShuffleSideBySideAsOneByOne) {
  std::vector<std::uint32_t> firsts;
  for (std::uint32_t first = 0; first < 2000; first += kShuffleLanes) firsts.push_back(first);
  // The last whole batch, batches that cross from 4294967295 to 0, and odd starts.
  for (std::uint32_t first : {4294967288u, 4294967290u, 4294967295u, 7u, 2147483645u}) {
    firsts.push_back(first);
  }
  // Each way the statistics may take, whichever this processor picks.
  using TLanesWay = std::array<TDeckBytes, kShuffleLanes> (*)(std::uint32_t);
  std::vector<std::pair<const char*, TLanesWay>> ways = {
      {"the way this processor takes", &ShuffledSlotLanes},
      {"one after another", &ShuffledSlotsInTurn}};
  // Without AVX-512 the vector build cannot run here; it is tried where it can.
  if (VectorLanesRun()) ways.emplace_back("in vector registers", &ShuffledSlotVectorLanes);
  for (const auto& [way, shuffled] : ways) {
    for (std::uint32_t first : firsts) {
      const std::array<TDeckBytes, kShuffleLanes> lanes = shuffled(first);
      for (std::size_t lane = 0; lane < kShuffleLanes; ++lane) {
        const std::uint32_t seed = first + static_cast<std::uint32_t>(lane);
        ASSERT_EQ(lanes[lane], ShuffledSlots(seed))
            << way << ": seed " << seed << " from " << first;
      }
    }
  }
}

}  // namespace
}  // namespace velmoria
