#include "ui/held_keys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QWindow>

#include "ui/detectable_repeat.h"

namespace velmoria {

namespace {

// A key's place on the keyboard where the platform reports one, else what it types; the two
// never meet, as key codes fit in 32 bits.
quint64 KeyIdentity(const QKeyEvent& key) {
  if (key.nativeScanCode() != 0) return key.nativeScanCode();
  return (quint64{1} << 32) | static_cast<quint32>(key.key());
}

// A menu that has the keyboard takes the repeats too: a held arrow moves on through it.
bool MenuHasTheKeys() {
  return QApplication::activePopupWidget() != nullptr ||
         qobject_cast<const QMenuBar*>(QApplication::focusWidget()) != nullptr;
}

// The watch is known by its name: without a meta-object of its own, qobject_cast would take
// any child of the application for it.
constexpr char kWatchName[] = "velmoria-held-keys";

}  // namespace

void THeldKeys::WatchFor(QCoreApplication& application) {
  if (application.findChild<QObject*>(QLatin1String(kWatchName), Qt::FindDirectChildrenOnly) !=
      nullptr)
    return;
  new THeldKeys(application);
}

THeldKeys::THeldKeys(QCoreApplication& application) : QObject(&application) {
  setObjectName(QLatin1String(kWatchName));
  application.installEventFilter(this);
  AskForDetectableRepeat();
  // A key let go while another program has the keyboard sends its release there: what is
  // down is forgotten as the program loses the keyboard. (Qt may tell of a loss for a moment
  // as the keyboard passes to a box; a repeat then is a new press within the box's first half
  // second, which the box ignores, and the key is known as down again.)
  if (auto* gui = qobject_cast<QGuiApplication*>(&application)) {
    connect(gui, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
              if (state != Qt::ApplicationActive) Down.clear();
            });
  }
}

bool THeldKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  if (!watched->isWindowType()) return false;
  const auto& key = static_cast<const QKeyEvent&>(*event);
  const quint64 identity = KeyIdentity(key);
  bool repeat = key.isAutoRepeat();
  if (event->type() == QEvent::KeyPress) {
    if (Down.contains(identity)) repeat = true;
    Down.insert(identity);
  } else {
    // A release Qt marks as a repeat's is followed by the repeat's press, marked too.
    Down.remove(identity);
  }
  return repeat && !MenuHasTheKeys();
}

}  // namespace velmoria
