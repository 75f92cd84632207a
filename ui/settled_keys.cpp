/*
 * Holds back the keys bound for a modal box until it has been shown for a while. ExecSettled keeps
 * an application-wide filter alive for the length of exec(); the filter starts its clock at the
 * box's Show event.
 */
#include "ui/settled_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QWidget>

namespace velmoria {

// The keys go to the box's focused button first, so the filter sits on the application.
TSettledKeys::TSettledKeys(QWidget& box) : Box(box) {
  QCoreApplication::instance()->installEventFilter(this);
}

TSettledKeys::~TSettledKeys() {
  if (QCoreApplication::instance() != nullptr)
    QCoreApplication::instance()->removeEventFilter(this);
}

bool TSettledKeys::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &Box && event->type() == QEvent::Show) Shown.start();
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  const auto* widget = qobject_cast<const QWidget*>(watched);
  if (widget == nullptr || (widget != &Box && !Box.isAncestorOf(widget))) return false;
  const auto& key = static_cast<const QKeyEvent&>(*event);
  // The clock is invalid until the first Show, so no earlier press counts.
  const bool settled = Shown.isValid() && Shown.elapsed() >= kBoxSettleMilliseconds;
  if (event->type() == QEvent::KeyPress && !key.isAutoRepeat() && settled) {
    Fresh.insert(key.key());
    return false;
  }
  // Repeats and releases follow their press: Space pressed at 499 ms and released at 600 ms is
  // swallowed both times.
  if (!Fresh.contains(key.key())) return true;
  if (event->type() == QEvent::KeyRelease && !key.isAutoRepeat()) Fresh.remove(key.key());
  return false;
}

int ExecSettled(QMessageBox& box) {
  TSettledKeys keys(box);
  return box.exec();
}

}  // namespace velmoria
