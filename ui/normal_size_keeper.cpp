#include "ui/normal_size_keeper.h"

#include <QEvent>
#include <QMetaObject>
#include <QWidget>
#include <QWindow>

namespace velmoria {

TNormalSizeKeeper::TNormalSizeKeeper(QWidget& window, QSize size)
    : QObject(&window), Window(window), Size(size) {
  window.windowHandle()->installEventFilter(this);
}

bool TNormalSizeKeeper::eventFilter(QObject* watched, QEvent* event) {
  if (watched != Window.windowHandle() || !event->spontaneous()) return false;
  switch (event->type()) {
    case QEvent::WindowStateChange:
      // Comes before the size the compositor set with the state.
      Configured = Window.windowHandle()->windowStates();
      if (HeldBig()) {
        QMetaObject::invokeMethod(
            &Window,
            [this] {
              if (HeldBig()) Window.showNormal();
            },
            Qt::QueuedConnection);
      }
      break;
    case QEvent::Resize:
      // Checked again when it runs: a new state may have come in between.
      QMetaObject::invokeMethod(
          &Window,
          [this] {
            if (!HeldBig() && Window.size() != Size) Window.resize(Size);
          },
          Qt::QueuedConnection);
      break;
    default:
      break;
  }
  return false;
}

}  // namespace velmoria
