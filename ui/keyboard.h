#pragma once

#include <QPoint>
#include <optional>

class QKeyEvent;

namespace velmoria {

// The place a key stands for, as an index into the table's places in drawing order: the top
// row 0-7, the bottom row 8-15, the waste 16, the deck 17. Space is the deck, Enter the waste,
// 1-8 the top row; the key row below the digits (Q-I on a Latin layout, Й-Ш on the Russian
// one) the bottom row, known by its physical keys so that every layout finds it in the same
// place. Keys held with Shift, Ctrl, Alt or Meta and repeats of a held key stand for nothing.
std::optional<int> KeyPlace(const QKeyEvent& event);

}  // namespace velmoria
