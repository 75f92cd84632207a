#include "ui/settled_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QWidget>
#include <cstdint>
#include <ctime>
#include <utility>

namespace velmoria {

namespace {

// Further apart than any queue on a loaded machine holds a key back.
constexpr std::int32_t kSameClockMilliseconds = 60'000;

// The signed distance from `from` to `to` on a clock that wraps at 32 bits.
std::int32_t Ahead(quint32 from, quint32 to) {
  return static_cast<std::int32_t>(to - from);
}

}  // namespace

quint32 MonotonicMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<quint32>(static_cast<quint64>(now.tv_sec) * 1000 +
                              static_cast<quint64>(now.tv_nsec) / 1'000'000);
}

quint32 PressedAt(quint64 stamp, quint32 now) {
  const auto own = static_cast<quint32>(stamp);
  const std::int32_t ahead = Ahead(own, now);
  return ahead > -kSameClockMilliseconds && ahead < kSameClockMilliseconds ? own : now;
}

bool PressedOnceSettled(quint32 shown, quint32 pressed) {
  return Ahead(shown, pressed) >= kBoxSettleMilliseconds;
}

// The keys go to the box's focused button first, so the filter sits on the application.
TSettledKeys::TSettledKeys(QWidget& box, TInputClock clock) : Box(box), Clock(std::move(clock)) {
  QCoreApplication::instance()->installEventFilter(this);
}

TSettledKeys::~TSettledKeys() {
  if (QCoreApplication::instance() != nullptr)
    QCoreApplication::instance()->removeEventFilter(this);
}

bool TSettledKeys::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &Box && event->type() == QEvent::Show) Shown = Clock();
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  const auto* widget = qobject_cast<const QWidget*>(watched);
  if (widget == nullptr || (widget != &Box && !Box.isAncestorOf(widget))) return false;
  const auto& key = static_cast<const QKeyEvent&>(*event);
  const bool settled = Shown && PressedOnceSettled(*Shown, PressedAt(key.timestamp(), Clock()));
  if (event->type() == QEvent::KeyPress && !key.isAutoRepeat() && settled) {
    Fresh.insert(key.key());
    return false;
  }
  if (!Fresh.contains(key.key())) return true;
  if (event->type() == QEvent::KeyRelease && !key.isAutoRepeat()) Fresh.remove(key.key());
  return false;
}

int ExecSettled(QMessageBox& box) {
  TSettledKeys keys(box);
  return box.exec();
}

}  // namespace velmoria
