#include "ui/options.h"

#include <QCommandLineParser>
#include <string_view>

#include "script/message_text.h"
#include "ui/version.h"

namespace velmoria {

namespace {

constexpr std::string_view kUsage =
    "usage: velmoria [--seed N] [--winnable]\n"
    "Opens the window of the patience «Пасьянс \"Velmoria\"».\n"
    "\n"
    "Options:\n"
    "  --seed N       deal the first game from seed N (0...4294967295): the deal that\n"
    "                 velmoria-replay --seed N and velmoria-stats --solve --seed N play;\n"
    "                 later games follow from it as usual. Without it the seed is the\n"
    "                 current time.\n"
    "  --winnable     deal only games that perfect play can win, the first one and every\n"
    "                 later one, in both deal modes: each deal is searched for a winning\n"
    "                 line before it is shown, for at most 50 ms, and dealt again until\n"
    "                 one is found. A new game then takes a few milliseconds, up to 40 ms\n"
    "                 one time in ten, and at worst about 0.15 s.\n"
    "  -h, --help     print this help and exit\n"
    "  -v, --version  print the version and exit\n"
    "Qt's own options (-platform NAME, -display DISPLAY ...) are passed on to Qt.\n"
    "\n"
    "Keys, each a click on a place: Space the deck, Enter the waste, 1...8 the top row,\n"
    "the row below them (Q...I, Й...Ш) the bottom row.\n"
    "\n"
    "Exit status: 0 when the window is closed, and after --help and --version; 1 when the\n"
    "display cannot be opened; 2 for a bad option, with a message on standard error.\n";

// The options that QGuiApplication and QApplication take out of the command line themselves.
constexpr std::string_view kQtValueOptions[] = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
    "display",         "geometry",           "title",         "name",
    "style",           "stylesheet",         "qmljsdebugger"};
constexpr std::string_view kQtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb",
                                               "sync"};

QString Latin(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

int BadOption(std::ostream& err, const QString& message) {
  err << "velmoria: " << message.toStdString() << " (try --help)\n";
  return kExitBadOptions;
}

// An option as the command line wrote it, dashes and all; the parser names it without them.
QString AsGiven(const QStringList& arguments, const QString& name) {
  for (const QString& argument : arguments) {
    QString bare = argument.section(QLatin1Char('='), 0, 0);
    while (bare.startsWith(QLatin1Char('-'))) bare.remove(0, 1);
    if (argument.startsWith(QLatin1Char('-')) && bare == name)
      return argument.section(QLatin1Char('='), 0, 0);
  }
  return name;
}

// What the player typed, as a one-line message may show it: cut short, controls escaped.
QString Quoted(const QString& text) {
  return QString::fromStdString(replay::Excerpt(text.toStdString()));
}

std::optional<std::uint32_t> ParseSeed(const QString& text) {
  // Digits only: no sign, no blanks, no base prefix.
  if (text.isEmpty()) return std::nullopt;
  for (QChar c : text) {
    if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
  }
  bool ok = false;
  const qulonglong value = text.toULongLong(&ok);
  if (!ok || value > 0xFFFFFFFFull) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

}  // namespace

TCommandLine ReadCommandLine(const QStringList& arguments, std::ostream& out, std::ostream& err) {
  QCommandLineParser parser;
  // Qt's own options are written with one dash (-platform xcb), and so may ours be.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
  const QCommandLineOption seed(QStringLiteral("seed"), QString(), QStringLiteral("N"));
  const QCommandLineOption winnable(QStringLiteral("winnable"));
  parser.addOptions({help, version, seed, winnable});
  for (std::string_view name : kQtValueOptions)
    parser.addOption(QCommandLineOption(Latin(name), QString(), QStringLiteral("value")));
  for (std::string_view name : kQtFlagOptions) parser.addOption(QCommandLineOption(Latin(name)));

  TCommandLine line;
  if (!parser.parse(arguments)) {
    const QStringList unknown = parser.unknownOptionNames();
    // Qt's own text reads "Missing value after '--seed'."
    QString message = parser.errorText();
    if (message.endsWith(QLatin1Char('.'))) message.chop(1);
    if (!message.isEmpty()) message[0] = message[0].toLower();
    if (!unknown.isEmpty())
      message = QStringLiteral("unknown option %1").arg(Quoted(AsGiven(arguments, unknown[0])));
    line.ExitStatus = BadOption(err, message);
    return line;
  }
  if (!parser.positionalArguments().isEmpty()) {
    line.ExitStatus = BadOption(
        err, QStringLiteral("unexpected argument %1").arg(Quoted(parser.positionalArguments()[0])));
    return line;
  }
  if (parser.isSet(help)) {
    out << kUsage;
    line.ExitStatus = kExitOk;
    return line;
  }
  if (parser.isSet(version)) {
    out << "velmoria " << kVersion << "\n";
    line.ExitStatus = kExitOk;
    return line;
  }
  if (parser.isSet(seed)) {
    const QStringList values = parser.values(seed);
    if (values.size() > 1) {
      line.ExitStatus = BadOption(err, QStringLiteral("--seed given more than once"));
      return line;
    }
    line.Options.Seed = ParseSeed(values[0]);
    if (!line.Options.Seed) {
      line.ExitStatus =
          BadOption(err, QStringLiteral("bad seed %1: use 0...4294967295").arg(Quoted(values[0])));
      return line;
    }
  }
  line.Options.Winnable = parser.isSet(winnable);
  line.Platform = parser.value(QStringLiteral("platform"));
  line.Display = parser.value(QStringLiteral("display"));
  return line;
}

}  // namespace velmoria
