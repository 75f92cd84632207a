#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QSet>

class QMessageBox;
class QWidget;

namespace velmoria {

// How long after a box appears its keys start to count: a player dealing with quick presses
// of Space needs some time to see that a box has come between.
inline constexpr int kBoxSettleMilliseconds = 500;

// Keeps the keys of a modal box from answering it until the player can have seen it: a key
// pressed before the box was shown for kBoxSettleMilliseconds, and any key that was already
// down as it appeared (its repeats and its release), does nothing to the box. Later presses
// work as usual; the mouse is never held back.
class TSettledKeys final : public QObject {
 public:
  explicit TSettledKeys(QWidget& box);
  ~TSettledKeys() override;
  TSettledKeys(const TSettledKeys&) = delete;
  TSettledKeys& operator=(const TSettledKeys&) = delete;

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& Box;
  QElapsedTimer Shown;
  // The keys pressed once the box had settled, until they are released.
  QSet<int> Fresh;
};

// Runs `box` modally with settled keys and returns its answer.
int ExecSettled(QMessageBox& box);

}  // namespace velmoria
