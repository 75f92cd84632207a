#include "ui/held_keys.h"

#include <xcb/xcb.h>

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
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("xcb")) {
    Rule = TRule::ServerEvents;
    application.installNativeEventFilter(this);
    AskForDetectableRepeat();
  } else if (platform.startsWith(QLatin1String("wayland"))) {
    Rule = TRule::QtMark;
  }
  // A key let go while another program has the keyboard sends its release there: what is
  // down is forgotten as the program loses the keyboard.
  if (auto* gui = qobject_cast<QGuiApplication*>(&application)) {
    connect(gui, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
              if (state != Qt::ApplicationActive) Down.clear();
            });
  }
}

THeldKeys::~THeldKeys() {
  if (QCoreApplication::instance() != nullptr)
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

// Seen as Qt reads them from the server, before Qt makes key events of them or drops them.
bool THeldKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  const std::uint8_t type = event->response_type & 0x7F;
  if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE) return false;
  const auto* key = static_cast<const xcb_key_press_event_t*>(message);
  if (type == XCB_KEY_RELEASE) {
    ServerDown[key->detail] = false;
    return false;
  }
  ServerPresses[NextServerPress] = {key->time, key->detail, ServerDown[key->detail]};
  NextServerPress = (NextServerPress + 1) % ServerPresses.size();
  ServerDown[key->detail] = true;
  return false;
}

bool THeldKeys::IsRepeat(const QKeyEvent& key) {
  if (key.isAutoRepeat() || Rule == TRule::QtMark) return key.isAutoRepeat();
  if (Rule == TRule::ServerEvents) {
    for (const TServerPress& press : ServerPresses) {
      if (press.KeyCode == key.nativeScanCode() &&
          press.Time == static_cast<std::uint32_t>(key.timestamp()))
        return press.Repeat;
    }
    return false;
  }
  return Down.contains(KeyIdentity(key));
}

bool THeldKeys::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
  if (!watched->isWindowType()) return false;
  const auto& key = static_cast<const QKeyEvent&>(*event);
  const quint64 identity = KeyIdentity(key);
  bool repeat = key.isAutoRepeat();
  if (event->type() == QEvent::KeyPress) {
    repeat = IsRepeat(key);
    Down.insert(identity);
  } else {
    // A release Qt marks as a repeat's is followed by the repeat's press, marked too.
    Down.remove(identity);
  }
  return repeat && !MenuHasTheKeys();
}

}  // namespace velmoria
