// Starts a program and reports how long it takes until the pixel at the centre of the screen
// turns the table's green, and how much memory the program holds then: one line,
// "<milliseconds> <resident KiB>". Both the game and the floor window paint that pixel green
// with their first paint. With --card DX,DY the pixel that far from the centre must at the
// same moment show something else than the green or the empty screen's black: a card, so
// the table is painted and not only its cloth. With --watch MS the probe goes on looking at
// the whole screen until MS milliseconds after the launch and adds a third figure, the time
// of the last change it saw: a window that is moved or resized after its first paint, by
// itself or by a window manager, shows there. Exit status 1 when the paint does not come, 2
// for a bad command line.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QThread>
#include <cstdio>

namespace {

constexpr int kTimeoutMs = 20000;
const QRgb kGreen = qRgb(0, 128, 0);

long ResidentKib(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  }
  return -1;
}

int Usage(const QString& problem) {
  std::fprintf(stderr, "velmoria-startup-probe: %s\n", qPrintable(problem));
  std::fprintf(stderr,
               "usage: velmoria-startup-probe [--card DX,DY] [--watch MS] PROGRAM [ARGUMENTS]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Times a program's first painted table."));
  parser.addHelpOption();
  const QCommandLineOption cardOption(
      QStringLiteral("card"),
      QStringLiteral("The pixel DX,DY from the screen's centre must show a card as well."),
      QStringLiteral("DX,DY"));
  const QCommandLineOption watchOption(
      QStringLiteral("watch"),
      QStringLiteral("Watch the screen until MS ms after the launch; report its last change."),
      QStringLiteral("MS"));
  parser.addOption(cardOption);
  parser.addOption(watchOption);
  parser.addPositionalArgument(QStringLiteral("program"), QStringLiteral("The program to start."),
                               QStringLiteral("PROGRAM [ARGUMENTS...]"));
  // Everything from the program's name on is the program's own.
  parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
  if (!parser.parse(QCoreApplication::arguments())) return Usage(parser.errorText());
  if (parser.isSet(QStringLiteral("help"))) parser.showHelp(0);

  const QStringList arguments = parser.positionalArguments();
  if (arguments.isEmpty()) return Usage(QStringLiteral("no program given"));
  const bool checkCard = parser.isSet(cardOption);
  QPoint card;
  if (checkCard) {
    const QStringList offset = parser.value(cardOption).split(QLatin1Char(','));
    bool xOk = false;
    bool yOk = false;
    if (offset.size() == 2) card = QPoint(offset[0].toInt(&xOk), offset[1].toInt(&yOk));
    if (!xOk || !yOk) return Usage(QStringLiteral("--card wants DX,DY, two whole numbers"));
  }
  int watchMs = 0;
  if (parser.isSet(watchOption)) {
    bool ok = false;
    watchMs = parser.value(watchOption).toInt(&ok);
    if (!ok || watchMs <= 0 || watchMs > kTimeoutMs)
      return Usage(
          QStringLiteral("--watch wants a number of milliseconds, 1 to %1").arg(kTimeoutMs));
  }

  QScreen* screen = QGuiApplication::primaryScreen();
  const QPoint centre = screen->geometry().center();
  auto pixel = [&](QPoint at) {
    return screen->grabWindow(0, at.x(), at.y(), 1, 1).toImage().pixel(0, 0);
  };
  auto painted = [&] {
    if (pixel(centre) != kGreen) return false;
    if (!checkCard) return true;
    const QRgb seen = pixel(centre + card);
    return seen != kGreen && seen != qRgb(0, 0, 0);
  };
  if (pixel(centre) == kGreen) {
    std::fprintf(stderr, "velmoria-startup-probe: the screen is green before the start\n");
    return 2;
  }

  QProcess program;
  program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  QElapsedTimer clock;
  clock.start();
  program.start(arguments.front(), arguments.mid(1));
  if (!program.waitForStarted()) {
    std::fprintf(stderr, "velmoria-startup-probe: cannot start %s\n",
                 qPrintable(arguments.front()));
    return 2;
  }
  auto elapsedMs = [&] { return static_cast<double>(clock.nsecsElapsed()) / 1e6; };
  int status = 1;
  double paintMs = 0;
  while (clock.elapsed() < kTimeoutMs) {
    if (painted()) {
      paintMs = elapsedMs();
      std::printf("%.1f %ld", paintMs, ResidentKib(program.processId()));
      status = 0;
      break;
    }
    QThread::usleep(500);
  }
  if (status == 0 && watchMs > 0) {
    // A change is dated by the first look that shows it.
    QImage last = screen->grabWindow(0).toImage();
    double lastChangeMs = paintMs;
    while (clock.elapsed() < watchMs) {
      const QImage now = screen->grabWindow(0).toImage();
      const double nowMs = elapsedMs();
      if (now != last) {
        last = now;
        lastChangeMs = nowMs;
      }
    }
    std::printf(" %.1f", lastChangeMs);
  }
  if (status == 0) std::printf("\n");
  program.kill();
  program.waitForFinished();
  return status;
}
