// Starts a program and reports how long it takes until the pixel at the centre of the screen
// turns the table's green, and how much memory the program holds then: one line,
// "<milliseconds> <resident KiB>". Both the game and the floor window paint that pixel green
// with their first paint. With --card DX DY the pixel that far from the centre must at the
// same moment show something else than the green or the empty screen's black: a card, so
// the table is painted and not only its cloth. Exit status 1 when that does not come.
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

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  QStringList arguments = QCoreApplication::arguments().mid(1);
  QPoint card;
  const bool checkCard = arguments.size() > 3 && arguments.front() == QStringLiteral("--card");
  if (checkCard) {
    card = QPoint(arguments[1].toInt(), arguments[2].toInt());
    arguments = arguments.mid(3);
  }
  if (arguments.isEmpty()) {
    std::fprintf(stderr, "usage: velmoria-startup-probe [--card DX DY] PROGRAM [ARGUMENTS]\n");
    return 2;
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
  int status = 1;
  while (clock.elapsed() < kTimeoutMs) {
    if (painted()) {
      const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
      std::printf("%.1f %ld\n", ms, ResidentKib(program.processId()));
      status = 0;
      break;
    }
    QThread::usleep(500);
  }
  program.kill();
  program.waitForFinished();
  return status;
}
