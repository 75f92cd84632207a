#pragma once

#include <QObject>
#include <QSize>
#include <Qt>

class QWidget;

namespace velmoria {

// Keeps a Wayland window at its one size. A compositor may maximise a window, or make it
// fullscreen, on its own (a key, a title bar of its own, a snap to the screen's edge); it then
// holds the window to the size it chose until the window asks to be normal again, and ends the
// program if the window shows any other size meanwhile. So the window takes that size for the
// moment, asks at once to be normal again, and then goes back to its own size; any other size
// the compositor proposes in the normal state is answered with the window's own.
//
// The window's states are read as the compositor last set them, from the window system's own
// events: the window's state as the program sees it changes at once when it asks, long before
// the compositor has agreed.
class TNormalSizeKeeper final : public QObject {
 public:
  // `window` is a top-level widget whose native window exists already; `size` its one size.
  TNormalSizeKeeper(QWidget& window, QSize size);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool HeldBig() const {
    return Configured.testAnyFlags(Qt::WindowMaximized | Qt::WindowFullScreen);
  }

  QWidget& Window;
  const QSize Size;
  Qt::WindowStates Configured = Qt::WindowNoState;
};

}  // namespace velmoria
