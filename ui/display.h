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

// False, with `velmoria: cannot open the display ...` on `err`, when the window has no screen
// to go on: neither DISPLAY nor WAYLAND_DISPLAY is set (nor Qt's -display given) and Qt is not
// told to use a platform that needs none (-platform offscreen, QT_QPA_PLATFORM=offscreen ...).
bool DisplayNamed(const TPlatformChoice& choice, const QString& display, std::ostream& err);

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
