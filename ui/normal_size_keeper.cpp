#include "ui/normal_size_keeper.h"

#include <QEvent>
#include <QMetaObject>
#include <QWidget>
#include <QWindow>

namespace velmoria {

TNormalSizeKeeper::TNormalSizeKeeper(QWidget& window) : QObject(&window), Window(window) {
  window.installEventFilter(this);
}

bool TNormalSizeKeeper::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &Window) {
    // The widget sets its native window's limits as it is made and as its own limits change,
    // which changes its size. They are lifted before the native window is shown, should the
    // compositor maximise it at once; and again once the show is over, since a box sets them
    // in its own show event, after this one.
    if (event->type() == QEvent::Show || event->type() == QEvent::Resize) LiftLimits();
    if (event->type() == QEvent::Show)
      QMetaObject::invokeMethod(this, &TNormalSizeKeeper::LiftLimits, Qt::QueuedConnection);
    return false;
  }
  if (watched != Watched || !event->spontaneous()) return false;
  if (event->type() == QEvent::WindowStateChange) TakeState(*Watched);
  if (event->type() == QEvent::Resize) {
    // Checked again when it runs: a new state may have come in between.
    QMetaObject::invokeMethod(this, &TNormalSizeKeeper::KeepSize, Qt::QueuedConnection);
  }
  return false;
}

void TNormalSizeKeeper::LiftLimits() {
  QWindow* native = Window.windowHandle();
  if (native == nullptr) return;
  // The widget makes a new native window when its flags change.
  if (native != Watched) {
    Watched = native;
    native->installEventFilter(this);
  }
  native->setMinimumSize(QSize(0, 0));
  native->setMaximumSize(QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

// The window system's state event comes before the size the compositor set with the state.
// Back in the normal state the size is answered whether or not a resize comes with it: when
// several configures come at once, the newest may keep the size the one before it set (the
// desktop's), and no resize follows it.
void TNormalSizeKeeper::TakeState(const QWindow& native) {
  Configured = native.windowStates();
  if (!HeldBig()) {
    QMetaObject::invokeMethod(this, &TNormalSizeKeeper::KeepSize, Qt::QueuedConnection);
    return;
  }
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (HeldBig()) Window.showNormal();
      },
      Qt::QueuedConnection);
}

void TNormalSizeKeeper::KeepSize() {
  const QSize size = Window.minimumSize();
  if (HeldBig() || size != Window.maximumSize()) return;
  if (Window.size() != size) {
    Window.resize(size);
  } else if (Watched && Watched->size() != size) {
    // The widget kept its size where the native window took the compositor's.
    Watched->resize(size);
  }
}

}  // namespace velmoria
