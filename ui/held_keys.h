#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QSet>
#include <array>
#include <cstdint>

class QCoreApplication;
class QKeyEvent;

namespace velmoria {

// Makes a held key one press: from its first press to its real release, the window system's
// repeats of it reach no window of the program, save an open menu, where a held arrow moves on
// as in any menu. The keys are watched where the window system hands them to a window, once
// for each, before any widget sees them.
// - Under X11 the program asks the server for detectable auto-repeat (see detectable_repeat.h):
//   a repeat is then a press with no release since the key's last press. That is read from the
//   server's own events as they come in, ahead of Qt's key events: Qt drops the key events of a
//   window a box holds, so a release made just as a box came would be lost to the key events,
//   and the key would seem held from then on. (Qt's xcb plugin marks a repeat only when it
//   finds the repeat's release and press together in its queue, which a busy machine splits.)
// - Under Wayland the repeats are Qt's own, made in the program, and marked: the mark decides.
// - Elsewhere (a platform for tests) a press of a key that is down is a repeat.
class THeldKeys final : public QObject, public QAbstractNativeEventFilter {
 public:
  // The one watch of `application`, made at the first call.
  static void WatchFor(QCoreApplication& application);
  ~THeldKeys() override;

  bool eventFilter(QObject* watched, QEvent* event) override;
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  explicit THeldKeys(QCoreApplication& application);
  bool IsRepeat(const QKeyEvent& key);

  enum class TRule { ServerEvents, QtMark, KeysDown };
  TRule Rule = TRule::KeysDown;
  // The keys down now, by the key's place on the keyboard where the platform tells it.
  QSet<quint64> Down;

  // The X server's recent key presses, each with whether it repeats one before it.
  struct TServerPress {
    std::uint32_t Time = 0;
    std::uint8_t KeyCode = 0;
    bool Repeat = false;
  };
  std::array<TServerPress, 64> ServerPresses{};
  std::size_t NextServerPress = 0;
  std::array<bool, 256> ServerDown{};
};

}  // namespace velmoria
