/*
 * Turns the raw command line into a TCommandLine before any Qt application object exists. Each
 * argument is widened byte by byte into a QString, parsed by QCommandLineParser together with the
 * options Qt takes for itself, and narrowed back to bytes wherever a value or a message needs
 * them. Every path that ends the program sets ExitStatus and returns at once; the play options and
 * the three display strings are complete only when ExitStatus is empty, so a caller must look at
 * it first.
 */
#include "ui/options.h"

#include <QCommandLineParser>
#include <chrono>
#include <string_view>

#include "cli/bad_argument.h"
#include "cli/exit_status.h"
#include "script/message_text.h"
#include "solver/winnable_deals.h"
#include "ui/version.h"

namespace velmoria {

namespace {

// The seed range and the search budget are put in from the code that enforces them, so those two
// cannot drift from the text; the other figures are plain text to be kept up by hand.
std::string Usage() {
  return "usage: velmoria [--seed N] [--winnable]\n"
         "Opens the window of the patience «Пасьянс \"Velmoria\"».\n"
         "\n"
         "Options:\n"
         "  --seed N       deal the first game from seed N (" +
         cli::SeedRange() +
         "): the deal that\n"
         "                 velmoria-replay --seed N and velmoria-stats --solve --seed N play;\n"
         "                 later games follow from it as usual. Without it the seed is the\n"
         "                 current time.\n"
         "  --winnable     deal only games that perfect play can win, the first one and every\n"
         "                 later one, in both deal modes: each deal is searched for a winning\n"
         "                 line before it is shown, for at most " +
         std::to_string(solver::kWinnableBudget.count()) +
         " ms, and dealt again until\n"
         "                 one is found. While a game is played, the deals after it are searched\n"
         "                 in the background for both modes, so a new game, a verdict's new deal\n"
         "                 or a change of mode is shown at once, in under 10 ms even on a busy\n"
         "                 machine. The first game, and a new deal asked for within about half\n"
         "                 a second of the last, may wait for the search: up to about 0.15 s.\n"
         "  -h, --help     print this help and exit\n"
         "  -v, --version  print the version and exit\n"
         "Qt's own options (-platform NAME, -display DISPLAY ...) are passed on to Qt.\n"
         "\n"
         "Keys, each a click on a place: Space the deck, Enter the waste, 1...8 the top row,\n"
         "the row below them (Q...I, Й...Ш) the bottom row.\n"
         "\n"
         "Exit status: 0 when the window is closed, and after --help and --version; 1 when the\n"
         "display cannot be opened or Qt cannot start; 2 for a bad option or a platform Qt has\n"
         "no plugin for; each with a message on standard error.\n";
}

// The options that QGuiApplication and QApplication take out of the command line themselves.
constexpr std::string_view kQtValueOptions[] = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
    "display",         "geometry",           "title",         "name",
    "style",           "stylesheet",         "qmljsdebugger"};
// Kept apart from the list above because these take no value: registered with one, -reverse would
// swallow the argument after it.
constexpr std::string_view kQtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb",
                                               "sync"};

// The parser reads the arguments as Latin-1, one character a byte, so that every byte of a
// value comes back as it was given, whatever the locale: a message quotes the bytes escaped.
QString Latin(std::string_view bytes) {
  return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// Undoes Latin() exactly, but only for text made of such characters: one above U+00FF has no
// Latin-1 byte and would be lost.
std::string Bytes(const QString& latin) {
  return latin.toLatin1().toStdString();
}

int BadOption(std::ostream& err, std::string_view message) {
  err << cli::BadArgumentLine("velmoria", message);
  return cli::kExitBadArguments;
}

}  // namespace

TCommandLine ReadCommandLine(const std::vector<std::string>& arguments, std::ostream& out,
                             std::ostream& err) {
  QStringList latin;
  for (const std::string& argument : arguments) latin << Latin(argument);

  QCommandLineParser parser;
  // Qt's own options are written with one dash (-platform xcb), and so may ours be.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  // As a single dash starts a whole name, -h matches the name "h", while -hv is one unknown option
  // rather than -h and -v.
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
  const QCommandLineOption seed(QStringLiteral("seed"), QString(), QStringLiteral("N"));
  const QCommandLineOption winnable(QStringLiteral("winnable"));
  parser.addOptions({help, version, seed, winnable});
  // Qt's options are declared so that parsing neither rejects them nor takes the xcb of "-platform
  // xcb" for a stray argument.
  for (std::string_view name : kQtValueOptions)
    parser.addOption(QCommandLineOption(Latin(name), QString(), QStringLiteral("value")));
  for (std::string_view name : kQtFlagOptions) parser.addOption(QCommandLineOption(Latin(name)));

  TCommandLine line;
  // parse() only reports failure, where process() would print and exit by itself; it also needs no
  // application object.
  if (!parser.parse(latin)) {
    const QStringList unknown = parser.unknownOptionNames();
    // Qt's own text reads "Missing value after '--seed'."
    QString message = parser.errorText();
    // "Missing value after '--seed'." becomes "missing value after '--seed'", to follow the
    // program's name on the line.
    if (message.endsWith(QLatin1Char('.'))) message.chop(1);
    if (!message.isEmpty()) message[0] = message[0].toLower();
    std::string said = replay::Escaped(Bytes(message));
    // An unknown option takes the place of Qt's text; only the first is named, looked up in the
    // original arguments since the parser reports names without their dashes.
    if (!unknown.isEmpty())
      said = "unknown option " + replay::Excerpt(cli::OptionAsGiven(arguments, Bytes(unknown[0])));
    line.ExitStatus = BadOption(err, said);
    return line;
  }
  if (!parser.positionalArguments().isEmpty()) {
    line.ExitStatus = BadOption(
        err, "unexpected argument " + replay::Excerpt(Bytes(parser.positionalArguments()[0])));
    return line;
  }
  // Stands before the seed check, so "--help --seed x" still prints the usage and ends with 0.
  if (parser.isSet(help)) {
    out << Usage();
    line.ExitStatus = cli::kExitOk;
    return line;
  }
  if (parser.isSet(version)) {
    out << "velmoria " << kVersion << "\n";
    line.ExitStatus = cli::kExitOk;
    return line;
  }
  if (parser.isSet(seed)) {
    const QStringList values = parser.values(seed);
    if (values.size() > 1) {
      line.ExitStatus = BadOption(err, cli::GivenTwice("--seed"));
      return line;
    }
    // There is exactly one value here: a --seed without one has already failed in parse().
    const std::string text = Bytes(values[0]);
    line.Options.Seed = cli::ParseSeed(text);
    if (!line.Options.Seed) {
      line.ExitStatus = BadOption(err, cli::BadSeed(text));
      return line;
    }
  }
  line.Options.Winnable = parser.isSet(winnable);
  // Qt reads these in the locale's encoding.
  const auto local = [&parser](const char* name) {
    // toLatin1() restores the original bytes, which are then decoded anew: under UTF-8, an é held
    // as two characters becomes one. An option not given yields an empty string, a repeated one
    // its last value.
    return QString::fromLocal8Bit(parser.value(QLatin1String(name)).toLatin1());
  };
  line.Platform = local("platform");
  line.PlatformPluginPath = local("platformpluginpath");
  line.Display = local("display");
  return line;
}

}  // namespace velmoria
