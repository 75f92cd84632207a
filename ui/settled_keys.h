#pragma once

#include <QObject>
#include <QSet>
#include <QtGlobal>
#include <functional>
#include <optional>

class QMessageBox;
class QWidget;

namespace velmoria {

// How long after a box appears its keys start to count: a player dealing with quick presses
// of Space needs some time to see that a box has come between.
inline constexpr int kBoxSettleMilliseconds = 500;

// The clock of the keys' own time stamps, in milliseconds: X servers and Wayland compositors
// stamp their input events with the system's monotonic clock, cut to 32 bits.
using TInputClock = std::function<quint32()>;
quint32 MonotonicMilliseconds();

// When a key was pressed: its own stamp, so that a press that waited in a busy machine's queues
// keeps the moment the player made it. A stamp further than a minute from `now` is on another
// clock (an X server on another machine, a synthetic event) and the key counts as pressed now.
quint32 PressedAt(quint64 stamp, quint32 now);
// A key pressed at `pressed` answers a box shown at `shown` (both on the input clock, which
// wraps after 49 days): only once the box has been up for kBoxSettleMilliseconds.
bool PressedOnceSettled(quint32 shown, quint32 pressed);

// Keeps the keys of a modal box from answering it until the player can have seen it: a key
// pressed before the box was shown for kBoxSettleMilliseconds, and any key that was already
// down as it appeared (its repeats and its release), does nothing to the box. Later presses
// work as usual; the mouse is never held back.
class TSettledKeys final : public QObject {
 public:
  explicit TSettledKeys(QWidget& box, TInputClock clock = MonotonicMilliseconds);
  ~TSettledKeys() override;
  TSettledKeys(const TSettledKeys&) = delete;
  TSettledKeys& operator=(const TSettledKeys&) = delete;

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& Box;
  TInputClock Clock;
  std::optional<quint32> Shown;
  // The keys pressed once the box had settled, until they are released.
  QSet<int> Fresh;
};

// Runs `box` modally with settled keys and returns its answer.
int ExecSettled(QMessageBox& box);

}  // namespace velmoria
