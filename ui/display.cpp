#include "ui/display.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "cli/bad_argument.h"
#include "cli/exit_status.h"
#include "script/message_text.h"

namespace velmoria {

namespace {

// The names of the platforms in Qt's form of the choice: "wayland;xcb:x=1" -> wayland, xcb.
QStringList PlatformNames(const QString& platform) {
  QStringList names;
  for (const QString& entry : platform.split(QLatin1Char(';'), Qt::SkipEmptyParts))
    names << entry.section(QLatin1Char(':'), 0, 0);
  return names;
}

// The platforms that open a window on a display of the desktop.
bool NeedsDisplay(const QString& platform) {
  const QStringList names = PlatformNames(platform);
  if (names.isEmpty()) return true;
  // Qt tries them in turn; the first is the one meant.
  const QString& name = names.first();
  return name.compare(QLatin1String("xcb"), Qt::CaseInsensitive) == 0 ||
         name.startsWith(QLatin1String("wayland"), Qt::CaseInsensitive);
}

// The platform plugins Qt can find, by the names they answer to.
QStringList PlatformPlugins(const QString& pluginPath) {
  QStringList folders;
  if (!pluginPath.isEmpty()) folders << pluginPath;
  const QString environment = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
  if (!environment.isEmpty()) folders << environment;
  for (const QString& path : QCoreApplication::libraryPaths())
    folders << path + QStringLiteral("/platforms");
  QStringList names;
  for (const QString& folder : folders) {
    const QDir dir(folder);
    for (const QString& file : dir.entryList(QDir::Files)) {
      // The plugin's metadata is read without loading the library.
      const QJsonObject meta = QPluginLoader(dir.filePath(file)).metaData();
      if (!meta.value(QLatin1String("IID")).toString().contains(QLatin1String("QPA"))) continue;
      const QJsonArray keys =
          meta.value(QLatin1String("MetaData")).toObject().value(QLatin1String("Keys")).toArray();
      for (const auto& key : keys) names << key.toString();
    }
  }
  names.removeDuplicates();
  names.sort(Qt::CaseInsensitive);
  return names;
}

bool IsXcb(const QString& platform) {
  const QStringList names = PlatformNames(platform);
  return !names.isEmpty() && names.first().compare(QLatin1String("xcb"), Qt::CaseInsensitive) == 0;
}

// The display the platform will open: X11's DISPLAY for xcb; Wayland's for a Wayland platform
// when it is set; otherwise whichever is set, as Qt chooses its platform by them.
QByteArray DisplayName(const QString& platform) {
  QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
  QByteArray x11 = qgetenv("DISPLAY");
  if (IsXcb(platform)) return x11;
  if (!platform.isEmpty() && !wayland.isEmpty()) return wayland;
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
  std::_Exit(cli::kExitFailure);
}

}  // namespace

TPlatformChoice ChosenPlatform(const QString& commandLinePlatform) {
  if (!commandLinePlatform.isEmpty()) return {commandLinePlatform, QStringLiteral("-platform")};
  const QString environment = qEnvironmentVariable("QT_QPA_PLATFORM");
  if (!environment.isEmpty()) return {environment, QStringLiteral("QT_QPA_PLATFORM")};
  return {};
}

bool PlatformKnown(TPlatformChoice& choice, const QString& pluginPath, std::ostream& err) {
  if (choice.Platform.isEmpty()) return true;
  const QStringList plugins = PlatformPlugins(pluginPath);
  if (plugins.isEmpty()) return true;
  for (const QString& entry : choice.Platform.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    if (plugins.contains(entry.section(QLatin1Char(':'), 0, 0), Qt::CaseInsensitive)) {
      // Qt passes over the names before it that it has no plugin for.
      choice.Platform = entry;
      return true;
    }
  }
  const std::string given = replay::Excerpt(choice.Platform.toStdString());
  const std::string message =
      "unknown platform " + given +
      (choice.Source == QLatin1String("-platform") ? std::string()
                                                   : " in " + choice.Source.toStdString()) +
      ": use " + plugins.join(QStringLiteral(", ")).toStdString();
  err << cli::BadArgumentLine("velmoria", message);
  return false;
}

bool DisplayNamed(const TPlatformChoice& choice, const QString& display, std::ostream& err) {
  if (!NeedsDisplay(choice.Platform)) return true;
  NamedDisplay() = display.isEmpty() ? DisplayName(choice.Platform) : display.toLocal8Bit();
  if (!NamedDisplay().isEmpty()) return true;
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
    err << "velmoria: cannot open the display: neither DISPLAY nor WAYLAND_DISPLAY is set\n";
  else
    err << "velmoria: cannot open the display: DISPLAY is not set, and xcb takes no other\n";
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
