#pragma once

#include <QApplication>

namespace velmoria {

// Whether the game's window takes input now. Qt keeps the mouse and the keys of the window
// system from a window behind a modal box, but not a screen reader's press, a timer's click or
// an item triggered from outside: those reach the handlers while the box's own message loop
// runs, in the middle of the game's turn, and are kept out by this.
inline bool TakesInput() {
  return QApplication::activeModalWidget() == nullptr;
}

}  // namespace velmoria
