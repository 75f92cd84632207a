// The command line: the program's own options, Qt's let through, and every bad one turned away
// with a message and status 2 before a window is made.
#include <QTest>
#include <sstream>
#include <string>
#include <vector>

#include "cli/exit_status.h"
#include "ui/options.h"
#include "ui/version.h"

namespace velmoria::uitest {

// Feeds whole command lines to ReadCommandLine and checks its result together with what it wrote
// to two string streams standing in for the program's output and error. The table-driven tests
// take one row at a time from their _data slot, and Words turns the row's line into the argument
// list. ExitStatus separates the outcomes: empty means the program goes on, with both streams
// silent; a set one comes with text on one stream only, err for a refusal and out for help or
// version. Each test makes its own streams, so no text carries over from row to row.
class TOptionsTest : public QObject {
  Q_OBJECT

 private slots:
  void accepted_data();
  void accepted();
  void refused_data();
  void refused();
  void helpAndVersion_data();
  void helpAndVersion();
  void qtsDisplayOptionsAreNoted();
};

namespace {

// The command line's bytes, as the program gets them: the table's lines are bytes, so that a
// row may hold bytes that are not UTF-8.
std::vector<std::string> Words(const QByteArray& line) {
  // The program's name takes the first slot, as in argv: "--seed 3" becomes velmoria, --seed, 3.
  std::vector<std::string> words{"velmoria"};
  // Splitting an empty QByteArray yields one empty word, not none, so without this check the bare
  // command line would carry an empty argument.
  if (!line.isEmpty()) {
    // There is no quoting: a row cannot hold a value with a space in it, and two spaces in a row
    // would make an empty word.
    for (const QByteArray& word : line.split(' ')) words.push_back(word.toStdString());
  }
  return words;
}

}  // namespace

void TOptionsTest::accepted_data() {
  // QTest stores a bare string literal as a QString, so rows must wrap this column in QByteArray
  // to match its type.
  QTest::addColumn<QByteArray>("line");
  QTest::addColumn<bool>("hasSeed");
  QTest::addColumn<quint32>("seed");
  QTest::addColumn<bool>("winnable");
  // Where hasSeed is false the seed column is only a filler, which accepted() does not compare.
  QTest::newRow("nothing: the clock, every deal") << QByteArray("") << false << 0u << false;
  QTest::newRow("seed 0") << QByteArray("--seed 0") << true << 0u << false;
  QTest::newRow("the largest seed")
      << QByteArray("--seed 4294967295") << true << 4294967295u << false;
  QTest::newRow("seed with =") << QByteArray("--seed=684") << true << 684u << false;
  QTest::newRow("one dash, as Qt's own") << QByteArray("-seed 7") << true << 7u << false;
  QTest::newRow("leading zeros") << QByteArray("--seed 007") << true << 7u << false;
  QTest::newRow("winnable") << QByteArray("--winnable") << false << 0u << true;
  QTest::newRow("both") << QByteArray("--winnable --seed 12") << true << 12u << true;
  // The word after -platform must be taken as its value; read as a stray word, it would be refused
  // as "game" is in refused_data.
  QTest::newRow("Qt's options pass")
      << QByteArray("-platform offscreen --seed 3 -style=fusion -reverse") << true << 3u << false;
}

void TOptionsTest::accepted() {
  QFETCH(QByteArray, line);
  QFETCH(bool, hasSeed);
  QFETCH(quint32, seed);
  QFETCH(bool, winnable);
  std::ostringstream out, err;
  const TCommandLine read = ReadCommandLine(Words(line), out, err);
  // On failure this prints the refusal's own message, which tells why the row was turned away.
  QVERIFY2(!read.ExitStatus, err.str().c_str());
  QCOMPARE(read.Options.Seed.has_value(), hasSeed);
  if (hasSeed) QCOMPARE(*read.Options.Seed, seed);
  QCOMPARE(read.Options.Winnable, winnable);
  QVERIFY(out.str().empty());
  QVERIFY(err.str().empty());
}

void TOptionsTest::refused_data() {
  QTest::addColumn<QByteArray>("line");
  QTest::addColumn<QString>("message");
  QTest::newRow("unknown") << QByteArray("--seeds 3")
                           << "velmoria: unknown option '--seeds' (try --help)\n";
  QTest::newRow("unknown, one dash")
      << QByteArray("-x") << "velmoria: unknown option '-x' (try --help)\n";
  QTest::newRow("no number") << QByteArray("--seed")
                             << "velmoria: missing value after '--seed' (try --help)\n";
  // One past the largest 32-bit value: cut to 32 bits it would become 0, a valid but different
  // seed.
  QTest::newRow("past the largest")
      << QByteArray("--seed 4294967296")
      << "velmoria: bad seed '4294967296': use 0...4294967295 (try --help)\n";
  QTest::newRow("negative") << QByteArray("--seed=-1")
                            << "velmoria: bad seed '-1': use 0...4294967295 (try --help)\n";
  QTest::newRow("a sign") << QByteArray("--seed +5")
                          << "velmoria: bad seed '+5': use 0...4294967295 (try --help)\n";
  QTest::newRow("hex") << QByteArray("--seed 0x10")
                       << "velmoria: bad seed '0x10': use 0...4294967295 (try --help)\n";
  // The = makes the value present but empty, hence a bad seed and not the missing value of the row
  // "no number".
  QTest::newRow("empty") << QByteArray("--seed=")
                         << "velmoria: bad seed '': use 0...4294967295 (try --help)\n";
  QTest::newRow("twice") << QByteArray("--seed 1 --seed 2")
                         << "velmoria: --seed given more than once (try --help)\n";
  // The message must spell the escape byte as the four characters \x1B, so that a terminal does
  // not act on it.
  QTest::newRow("an escape sequence")
      << QByteArray("--seed \x1b[2J")
      << "velmoria: bad seed '\\x1B[2J': use 0...4294967295 (try --help)\n";
  QTest::newRow("bytes that are not UTF-8")
      << QByteArray("--seed \xff\xfe")
      << "velmoria: bad seed '\\xFF\\xFE': use 0...4294967295 (try --help)\n";
  QTest::newRow("UTF-8 as it is")
      << QByteArray("--seed \xd0\xb9")
      << QStringLiteral("velmoria: bad seed 'й': use 0...4294967295 (try --help)\n");
  QTest::newRow("an option that is not UTF-8")
      << QByteArray("--\xff") << "velmoria: unknown option '--\\xFF' (try --help)\n";
  QTest::newRow("a word") << QByteArray("game")
                          << "velmoria: unexpected argument 'game' (try --help)\n";
  QTest::newRow("a value to a flag")
      << QByteArray("--winnable=yes")
      << "velmoria: unexpected value after '--winnable' (try --help)\n";
}

void TOptionsTest::refused() {
  QFETCH(QByteArray, line);
  QFETCH(QString, message);
  std::ostringstream out, err;
  const TCommandLine read = ReadCommandLine(Words(line), out, err);
  // Comparing optionals lets an accepted line fail the check, where dereferencing an empty status
  // would be undefined.
  QCOMPARE(read.ExitStatus, std::optional<int>(cli::kExitBadArguments));
  QCOMPARE(QString::fromStdString(err.str()), message);
  QVERIFY(out.str().empty());
}

void TOptionsTest::helpAndVersion_data() {
  QTest::addColumn<QByteArray>("line");
  QTest::addColumn<QString>("firstLine");
  QTest::newRow("--help") << QByteArray("--help") << "usage: velmoria [--seed N] [--winnable]";
  QTest::newRow("-h") << QByteArray("-h") << "usage: velmoria [--seed N] [--winnable]";
  QTest::newRow("help wins over a seed")
      << QByteArray("--seed 3 --help") << "usage: velmoria [--seed N] [--winnable]";
  QTest::newRow("--version") << QByteArray("--version")
                             << QStringLiteral("velmoria ") + QString::fromLatin1(kVersion);
  QTest::newRow("-v") << QByteArray("-v")
                      << QStringLiteral("velmoria ") + QString::fromLatin1(kVersion);
}

void TOptionsTest::helpAndVersion() {
  QFETCH(QByteArray, line);
  QFETCH(QString, firstLine);
  std::ostringstream out, err;
  const TCommandLine read = ReadCommandLine(Words(line), out, err);
  QCOMPARE(read.ExitStatus, std::optional<int>(cli::kExitOk));
  // Only the text before the first newline is compared, so the lines after it can change without
  // touching these rows.
  QCOMPARE(QString::fromStdString(out.str()).section(QLatin1Char('\n'), 0, 0), firstLine);
  QVERIFY(err.str().empty());
}

// The display check before Qt starts must see the platform and display Qt will be told of.
void TOptionsTest::qtsDisplayOptionsAreNoted() {
  std::ostringstream out, err;
  // The seed between Qt's options shows that reading goes on correctly after a value has been
  // taken.
  const TCommandLine read = ReadCommandLine(
      Words("-platform offscreen --seed 1 -display :5 -platformpluginpath /p"), out, err);
  QVERIFY(!read.ExitStatus);
  QCOMPARE(read.Platform, QStringLiteral("offscreen"));
  QCOMPARE(read.Display, QStringLiteral(":5"));
  QCOMPARE(read.PlatformPluginPath, QStringLiteral("/p"));
}

}  // namespace velmoria::uitest

// No application object is created, so these tests run without a display.
QTEST_APPLESS_MAIN(velmoria::uitest::TOptionsTest)
#include "options_test.moc"
