#pragma once

#include <QString>
#include <QtMessageHandler>
#include <ostream>

namespace velmoria {

// False, with `velmoria: cannot open the display ...` on `err`, when the window has no screen
// to go on: neither DISPLAY nor WAYLAND_DISPLAY is set (nor Qt's -display given) and Qt is not
// told to use a platform that needs none (-platform offscreen, QT_QPA_PLATFORM=offscreen ...).
bool DisplayNamed(const QString& platform, const QString& display, std::ostream& err);

// While it lives, Qt's end of the program when its platform plugin cannot reach the display
// (a fatal message, then an abort) becomes `velmoria: cannot open the display ...` and exit
// status 1. Qt's other messages meanwhile are held back and passed on at its end, so that a
// display that opens shows them as before.
class TDisplayGuard {
 public:
  TDisplayGuard();
  ~TDisplayGuard();
  TDisplayGuard(const TDisplayGuard&) = delete;
  TDisplayGuard& operator=(const TDisplayGuard&) = delete;

 private:
  QtMessageHandler Previous;
};

}  // namespace velmoria
