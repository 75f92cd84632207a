#pragma once

#include <array>
#include <cstdint>

#include "cards/card_kind.h"
#include "cards/deck.h"
#include "cards/shuffle.h"

namespace velmoria {

// The deck's slots after a shuffle, one byte a slot: the card's kind (CardKind).
using TDeckBytes = std::array<std::uint8_t, kDeckSize>;

// The deck's first shuffle for a seed, slot by slot as card kinds: the deck's own generator
// and shuffle, run on one byte a slot for speed.
TDeckBytes ShuffledSlots(std::uint32_t seed);

// The same for kShuffleLanes seeds from `first` on (past 4294967295 on from 0): shuffled side
// by side in vector registers where the processor has AVX-512 (ShuffledSlotVectorLanes), one
// after another elsewhere, where that is faster (ShuffledSlotsInTurn).
std::array<TDeckBytes, kShuffleLanes> ShuffledSlotLanes(std::uint32_t first);
// Whether this processor runs ShuffledSlotVectorLanes the fast way; where it does not, the
// vector form may not run at all (it is built for AVX-512) or is slower than one deal after
// another.
bool VectorLanesRun();
std::array<TDeckBytes, kShuffleLanes> ShuffledSlotVectorLanes(std::uint32_t first);
std::array<TDeckBytes, kShuffleLanes> ShuffledSlotsInTurn(std::uint32_t first);

}  // namespace velmoria
