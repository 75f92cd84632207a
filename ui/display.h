#pragma once

#include <QString>
#include <QtMessageHandler>
#include <ostream>

namespace velmoria {

// The platform Qt is told to use, and where that was said, for the messages.
struct TPlatformChoice {
  // Qt's form: one name or several, tried in turn, "a;b", each with arguments after a colon
  // ("offscreen:size=800x600"); empty for Qt's own choice.
  QString Platform;
  // "-platform" or "QT_QPA_PLATFORM"; empty when nothing was said.
  QString Source;
};

// The command line's -platform, or else the environment's QT_QPA_PLATFORM, as Qt takes them.
TPlatformChoice ChosenPlatform(const QString& commandLinePlatform);

// False, with `velmoria: unknown platform 'NAME': use ...` (the platforms there are) on `err`,
// when Qt has no plugin for the platform chosen. Qt looks for the plugins in `pluginPath`
// (-platformpluginpath), QT_QPA_PLATFORM_PLUGIN_PATH and its plugin folders; when none is found
// there at all, Qt is left to say what it finds. Of a list, `choice` keeps the one Qt will take.
bool PlatformKnown(TPlatformChoice& choice, const QString& pluginPath, std::ostream& err);

// False, with one line `velmoria: cannot open the display ...` on `err` naming the display or
// the variable, when the window has no screen to go on: the platform's display (X11's DISPLAY
// or Qt's -display for xcb, WAYLAND_DISPLAY for Wayland, either for Qt's own choice) is not
// set or cannot be opened; likewise `velmoria: cannot open the frame buffer ...` for linuxfb.
// A platform that needs none (-platform offscreen ...) passes.
bool DisplayReachable(const TPlatformChoice& choice, const QString& display, std::ostream& err);

// While it lives, Qt's end of the program when its platform plugin cannot start (a fatal
// message, then an abort) becomes one line, `velmoria: cannot open the display "NAME": CAUSE`
// or `velmoria: cannot start the platform "NAME": CAUSE`, and exit status 1. Qt's other
// messages meanwhile are held back and passed on at its end, so that a display that opens
// shows them as before.
class TDisplayGuard {
 public:
  TDisplayGuard();
  ~TDisplayGuard();
  TDisplayGuard(const TDisplayGuard&) = delete;
  TDisplayGuard& operator=(const TDisplayGuard&) = delete;

  // Once the application object is built: a platform that started without a screen (linuxfb on
  // a device that is no frame buffer) ends the program in one line, with status 1.
  void RequireScreen() const;

 private:
  QtMessageHandler Previous;
};

}  // namespace velmoria
