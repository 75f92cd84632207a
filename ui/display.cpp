#include "ui/display.h"

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "ui/options.h"

namespace velmoria {

namespace {

// The platforms that open a window on a display of the desktop.
bool NeedsDisplay(const QByteArray& platform) {
  if (platform.isEmpty()) return true;
  const QByteArray name = platform.left(platform.indexOf(':'));
  return name == "xcb" || name.startsWith("wayland");
}

QByteArray DisplayName() {
  const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
  const QByteArray x11 = qgetenv("DISPLAY");
  if (qgetenv("QT_QPA_PLATFORM").startsWith("wayland") && !wayland.isEmpty()) return wayland;
  return x11.isEmpty() ? wayland : x11;
}

// The display named on the command line or in the environment, for the message.
QByteArray& NamedDisplay() {
  static QByteArray name;
  return name;
}

struct THeldMessage {
  QtMsgType Type;
  QString Text;
};

std::vector<THeldMessage>& HeldMessages() {
  static std::vector<THeldMessage> held;
  return held;
}

void HoldMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type != QtFatalMsg) {
    HeldMessages().push_back({type, text});
    return;
  }
  // Qt aborts as soon as this returns: say what happened and end with our own status.
  std::fprintf(stderr, "velmoria: cannot open the display \"%s\"\n", NamedDisplay().constData());
  for (const THeldMessage& message : HeldMessages())
    std::fprintf(stderr, "  %s\n", message.Text.toLocal8Bit().constData());
  std::fflush(stderr);
  std::_Exit(kExitNoDisplay);
}

}  // namespace

bool DisplayNamed(const QString& platform, const QString& display, std::ostream& err) {
  // The command line's -platform goes before the environment's, as Qt takes them.
  if (!NeedsDisplay(platform.isEmpty() ? qgetenv("QT_QPA_PLATFORM") : platform.toLocal8Bit()))
    return true;
  NamedDisplay() = display.isEmpty() ? DisplayName() : display.toLocal8Bit();
  if (!NamedDisplay().isEmpty()) return true;
  err << "velmoria: cannot open the display: neither DISPLAY nor WAYLAND_DISPLAY is set\n";
  return false;
}

TDisplayGuard::TDisplayGuard() : Previous(qInstallMessageHandler(HoldMessage)) {}

TDisplayGuard::~TDisplayGuard() {
  qInstallMessageHandler(Previous);
  std::vector<THeldMessage> held = std::move(HeldMessages());
  HeldMessages().clear();
  const QMessageLogContext context;
  for (const THeldMessage& message : held) qt_message_output(message.Type, context, message.Text);
}

}  // namespace velmoria
