#include "ui/display.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cli/bad_argument.h"
#include "cli/exit_status.h"
#include "script/message_text.h"
#include "ui/display_reach.h"
#include "ui/start_memory.h"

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
      for (const QJsonValue& key : keys) names << key.toString();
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
  const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
  const QByteArray x11 = qgetenv("DISPLAY");
  if (IsXcb(platform)) return x11;
  if (!platform.isEmpty() && !wayland.isEmpty()) return wayland;
  return x11.isEmpty() ? wayland : x11;
}

// The display named on the command line or in the environment, for the message; empty for a
// platform that needs none.
QByteArray& NamedDisplay() {
  static QByteArray name;
  return name;
}

// The platform Qt is told to start, for the message.
QString& StartingPlatform() {
  static QString platform;
  return platform;
}

struct THeldMessage {
  QtMsgType Type;
  QString Text;
};

std::vector<THeldMessage>& HeldMessages() {
  static std::vector<THeldMessage> held;
  return held;
}

// Room enough for a platform plugin and the libraries it brings (the graphics drivers among
// them take some hundred mebibytes).
constexpr std::size_t kPluginRoomBytes = std::size_t{256} << 20;

// The first line of a message of Qt's, as it may stand inside one of ours.
std::string OneLine(const QString& text) {
  return replay::Escaped(text.section(QLatin1Char('\n'), 0, 0).trimmed().toStdString());
}

[[noreturn]] void EndStart(const std::string& line) {
  std::fprintf(stderr, "velmoria: %s\n", line.c_str());
  std::fflush(stderr);
  std::_Exit(cli::kExitFailure);
}

void HoldMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (IsThreadStartFailure(text)) EndForThreadStartFailure(text);
  if (type != QtFatalMsg) {
    HeldMessages().push_back({type, text});
    return;
  }
  // Qt aborts as soon as this returns: say in one line what happened and end with our own
  // status. The display was found open just before, so what went wrong is Qt's last word
  // before its own fatal one ("Could not load the Qt platform plugin ..."), which is no cause.
  if (!NamedDisplay().isEmpty()) {
    // Under a limit on the address space (ulimit -v) the plugin, or a library it needs, finds
    // no room to be mapped, and Qt says only that it could not load it.
    if (!AddressRoomFor(kPluginRoomBytes)) {
      EndStart("out of memory: the platform plugin" +
               (StartingPlatform().isEmpty()
                    ? std::string()
                    : " \"" + replay::Escaped(StartingPlatform().toStdString()) + "\"") +
               " cannot be loaded");
    }
    const QString cause = HeldMessages().empty() ? text : HeldMessages().back().Text;
    EndStart("cannot open the display \"" + replay::Escaped(NamedDisplay().toStdString()) +
             "\": " + OneLine(cause));
  }
  EndStart("cannot start the platform \"" + replay::Escaped(StartingPlatform().toStdString()) +
           "\": " + OneLine(text));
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
  const QStringList entries = choice.Platform.split(QLatin1Char(';'), Qt::SkipEmptyParts);
  for (qsizetype i = 0; i < entries.size(); ++i) {
    if (plugins.contains(entries[i].section(QLatin1Char(':'), 0, 0), Qt::CaseInsensitive)) {
      // Qt passes over the names before it that it has no plugin for, and tries those after
      // it when it cannot start.
      choice.Platform = entries.mid(i).join(QLatin1Char(';'));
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

bool DisplayReachable(const TPlatformChoice& choice, const QString& display, std::ostream& err) {
  StartingPlatform() = choice.Platform;
  NamedDisplay() = NeedsDisplay(choice.Platform)
                       ? (display.isEmpty() ? DisplayName(choice.Platform) : display.toLocal8Bit())
                       : QByteArray();
  const QByteArray x11 = display.isEmpty() ? qgetenv("DISPLAY") : display.toLocal8Bit();
  const std::string x11Named = "\"" + replay::Escaped(x11.toStdString()) + "\" (" +
                               (display.isEmpty() ? "DISPLAY" : "-display") + ")";
  const bool waylandSet = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
  QStringList entries = choice.Platform.split(QLatin1Char(';'), Qt::SkipEmptyParts);
  if (entries.isEmpty()) {
    // Qt's own choice goes by the displays the environment names.
    if (x11.isEmpty() && !waylandSet) {
      err << "velmoria: cannot open the display: neither DISPLAY nor WAYLAND_DISPLAY is set\n";
      return false;
    }
    if (waylandSet) entries << QStringLiteral("wayland");
    if (!x11.isEmpty()) entries << QStringLiteral("xcb");
  }
  // Qt starts the first platform it can, so one of them that opens is enough; the line names
  // what stood in the way of each.
  std::vector<std::string> faults;
  const auto note = [&faults](std::string fault) {
    if (std::find(faults.begin(), faults.end(), fault) == faults.end())
      faults.push_back(std::move(fault));
  };
  for (const QString& entry : entries) {
    const QString name = entry.section(QLatin1Char(':'), 0, 0).toLower();
    std::optional<std::string> fault;
    if (name == QLatin1String("xcb")) {
      if (x11.isEmpty()) {
        fault = "DISPLAY is not set";
      } else if (const std::optional<std::string> x11Fault = XDisplayFault(x11)) {
        fault = x11Named + ": " + *x11Fault;
      }
    } else if (name.startsWith(QLatin1String("wayland"))) {
      fault = WaylandDisplayFault();
    } else if (name == QLatin1String("linuxfb")) {
      if (const std::optional<std::string> fbFault = FrameBufferFault(entry.toLocal8Bit()))
        fault = "the frame buffer: " + *fbFault;
    }
    if (!fault) return true;
    note(*fault);
  }
  std::string line = "velmoria: cannot open ";
  if (faults.size() == 1 && faults.front().rfind("the frame buffer: ", 0) == 0) {
    line += faults.front();
  } else if (faults.size() == 2 && faults[0] == "WAYLAND_DISPLAY is not set" &&
             faults[1] == "DISPLAY is not set") {
    line += "the display: neither DISPLAY nor WAYLAND_DISPLAY is set";
  } else if (faults.size() == 1 && faults.front().rfind(x11Named, 0) == 0) {
    // `cannot open the display ":99" (DISPLAY): ...`, the display named first.
    line += "the display " + faults.front();
  } else {
    line += "the display: ";
    for (std::size_t i = 0; i < faults.size(); ++i) line += (i == 0 ? "" : "; nor ") + faults[i];
  }
  err << line << "\n";
  return false;
}

TDisplayGuard::TDisplayGuard() : Previous(qInstallMessageHandler(HoldMessage)) {}

void TDisplayGuard::RequireScreen() const {
  // Qt would end at the window's creation with an abort.
  if (QGuiApplication::screens().isEmpty())
    EndStart("the platform \"" + replay::Escaped(StartingPlatform().toStdString()) +
             "\" gives no screen");
}

TDisplayGuard::~TDisplayGuard() {
  qInstallMessageHandler(Previous);
  std::vector<THeldMessage> held = std::move(HeldMessages());
  HeldMessages().clear();
  const QMessageLogContext context;
  for (const THeldMessage& message : held) qt_message_output(message.Type, context, message.Text);
}

}  // namespace velmoria
