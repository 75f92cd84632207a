#include "ui/lost_window_watch.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QWidget>

namespace velmoria {

TLostWindowWatch::TLostWindowWatch(const QWidget& window) : Window(window) {
  QCoreApplication::instance()->installNativeEventFilter(this);
}

TLostWindowWatch::~TLostWindowWatch() {
  if (QCoreApplication::instance() != nullptr)
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool TLostWindowWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The top bit tells an event sent by a client from one the server made.
  if ((event->response_type & 0x7F) != XCB_DESTROY_NOTIFY) return false;
  const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
  // Qt destroys a window of its own only as the widget goes, or to make it anew under a new id;
  // by the time that event comes the widget no longer has the id.
  if (Window.internalWinId() != 0 && destroyed->window == Window.internalWinId()) {
    // Leaves every message loop, a message box's as well.
    QCoreApplication::exit(0);
    return false;
  }
  // A box whose window went still holds the game in its message loop, modal, with nothing on
  // the screen to answer it: it counts as answered with OK.
  for (QWidget* top : QApplication::topLevelWidgets()) {
    auto* box = qobject_cast<QDialog*>(top);
    if (box == nullptr || box->internalWinId() != destroyed->window) continue;
    QMetaObject::invokeMethod(
        box, [box] { box->done(QMessageBox::Ok); }, Qt::QueuedConnection);
  }
  return false;
}

}  // namespace velmoria
