#pragma once

#include <QObject>
#include <QSet>

class QCoreApplication;
class QKeyEvent;

namespace velmoria {

// Makes a held key one press: from its first press to its real release, the window system's
// repeats of it reach no window of the program, save an open menu, where a held arrow moves on
// as in any menu. A key is known as down by the window system's press, so that a repeat
// counts as one whether or not Qt marks it: Qt's xcb plugin marks an X11 repeat only when it
// finds the repeat's release and press together in its queue, which a busy machine splits.
// Under X11 the program asks the server for detectable auto-repeat as well, after which no
// release comes between the repeats (see detectable_repeat.h). The keys are watched where the
// window system hands them to a window, once for each, before any widget sees them.
class THeldKeys final : public QObject {
 public:
  // The one watch of `application`, made at the first call.
  static void WatchFor(QCoreApplication& application);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  explicit THeldKeys(QCoreApplication& application);
  // The keys down now, by the key's place on the keyboard where the platform tells it.
  QSet<quint64> Down;
};

}  // namespace velmoria
