#pragma once

#include <QObject>
#include <QPointer>
#include <Qt>

class QWidget;
class QWindow;

namespace velmoria {

// Keeps a Wayland window of a fixed size at that size. A compositor may maximise a window, or make
// it fullscreen, on its own (a key, a title bar of its own, a snap to the screen's edge); it then
// holds the window to the size it chose until the window asks to be normal again, and ends the
// program if the window shows any other size meanwhile. So the window takes that size for the
// moment, asks at once to be normal again, and then goes back to its own size; any other size
// the compositor proposes in the normal state is answered with the window's own. Qt holds the
// native window to the limits of its size, and would show the fixed size where the compositor
// set a bigger one: the keeper lifts those limits, and the widget keeps its own.
//
// The window's states are read as the compositor last set them, from the window system's own
// events: the window's state as the program sees it changes at once when it asks, long before
// the compositor has agreed.
class TNormalSizeKeeper final : public QObject {
 public:
  // `window` is a top-level widget of a fixed size; the keeper starts as it is shown.
  explicit TNormalSizeKeeper(QWidget& window);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void LiftLimits();
  void TakeState(const QWindow& native);
  void KeepSize();

  bool HeldBig() const {
    return Configured.testAnyFlags(Qt::WindowMaximized | Qt::WindowFullScreen);
  }

  QWidget& Window;
  // The native window watched.
  QPointer<QWindow> Watched;
  Qt::WindowStates Configured = Qt::WindowNoState;
};

}  // namespace velmoria
