#include "ui/keyboard.h"

#include <QKeyEvent>
#include <array>

#include "drawing/card_painter.h"
#include "game/geometry.h"
#include "game/view.h"

namespace velmoria {

namespace {

// X11 and Wayland both report a key's place on the keyboard as its XKB key code, the Linux
// input code plus 8: the digits 1-8 are 10-17, the row below them 24-31.
constexpr quint32 kFirstDigitKeyCode = 10;
constexpr quint32 kFirstBottomRowKeyCode = 24;

// Without a key code (a platform that reports none) the row is known by its letters.
constexpr std::array<int, kColumnCount> kLatinRow = {Qt::Key_Q, Qt::Key_W, Qt::Key_E, Qt::Key_R,
                                                     Qt::Key_T, Qt::Key_Y, Qt::Key_U, Qt::Key_I};
// Qt names a Cyrillic letter's key by its capital: Й Ц У К Е Н Г Ш.
constexpr std::array<int, kColumnCount> kRussianRow = {0x419, 0x426, 0x423, 0x41A,
                                                       0x415, 0x41D, 0x413, 0x428};

std::optional<int> RowColumn(const std::array<int, kColumnCount>& row, int key) {
  for (int c = 0; c < kColumnCount; ++c) {
    if (row[c] == key) return c;
  }
  return std::nullopt;
}

}  // namespace

std::optional<int> KeyPlace(const QKeyEvent& event) {
  if (event.isAutoRepeat()) return std::nullopt;
  if (event.modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)) return std::nullopt;
  const int key = event.key();
  if (key == Qt::Key_Space) return kDeckPlaceIndex;
  if (key == Qt::Key_Return || key == Qt::Key_Enter) return kWastePlaceIndex;
  if (key >= Qt::Key_1 && key < Qt::Key_1 + kColumnCount) return key - Qt::Key_1;

  const quint32 code = event.nativeScanCode();
  if (code != 0) {
    if (code >= kFirstDigitKeyCode && code < kFirstDigitKeyCode + kColumnCount)
      return static_cast<int>(code - kFirstDigitKeyCode);
    if (code >= kFirstBottomRowKeyCode && code < kFirstBottomRowKeyCode + kColumnCount)
      return kColumnCount + static_cast<int>(code - kFirstBottomRowKeyCode);
    return std::nullopt;
  }
  std::optional<int> column = RowColumn(kLatinRow, key);
  if (!column) column = RowColumn(kRussianRow, key);
  if (column) return kColumnCount + *column;
  return std::nullopt;
}

}  // namespace velmoria
