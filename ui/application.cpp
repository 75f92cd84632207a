#include "ui/application.h"

#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#include "cli/exit_status.h"
#include "drawing/card_painter.h"
#include "game/texts.h"
#include "solver/winnable_ahead.h"
#include "ui/form1.h"
#include "ui/own_frame.h"
#include "ui/qt_text.h"
#include "ui/settled_keys.h"
#include "ui/version.h"

namespace velmoria {

QString ExceptionText(const QString& message) {
  if (message.isEmpty() || message.back() <= QLatin1Char('.')) return message;
  return message + QLatin1Char('.');
}

void ShowException(const QString& message) {
  QMessageBox box(QMessageBox::Critical, ToQString(texts::kTitle), ExceptionText(message),
                  QMessageBox::Ok);
  box.setTextFormat(Qt::PlainText);
  FrameOwnWindow(box, TFrameButtons::Close);
  ExecSettled(box);
}

TVelmoriaApplication::TVelmoriaApplication(int& argc, char** argv) : QApplication(argc, argv) {
  setApplicationName(QStringLiteral("Velmoria"));
  setApplicationVersion(QString::fromLatin1(kVersion));
  // Lets a desktop match the window to its menu entry and icon.
  setDesktopFileName(QStringLiteral("org.velmoria.Velmoria"));
  setProperty("productVersion", QString::fromLatin1(kProductVersion));
  setWindowIcon(QIcon(QPixmap::fromImage(IconImage())));
}

bool TVelmoriaApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    // Shown once the event is done with: a box opened in the middle of a paint would paint
    // the window again from inside its own paint.
    const QString message = QString::fromUtf8(error.what());
    QTimer::singleShot(0, this, [message] { ShowException(message); });
    return false;
  }
}

int RunGuarded(const std::function<void()>& body) {
  try {
    body();
  } catch (const std::exception& error) {
    ShowException(QString::fromUtf8(error.what()));
  }
  return 0;
}

int RunVelmoria(const TPlayOptions& options) {
  return RunGuarded([&options] {
    const std::uint32_t seed = options.Seed.value_or(ClockSeed());
    // Outlives the window, so that its worker stops only once the window is gone.
    std::unique_ptr<solver::TWinnableDealsAhead> winnable;
    std::unique_ptr<TForm1> form;
    try {
      if (options.Winnable) winnable = std::make_unique<solver::TWinnableDealsAhead>(seed);
      form = std::make_unique<TForm1>(seed, winnable.get());
    } catch (const std::bad_alloc&) {
      // No window to show a box over, and none to play in: the search of --winnable, which
      // lays out the first deal, wants some hundreds of mebibytes of address space.
      std::fprintf(stderr, "velmoria: out of memory%s\n",
                   options.Winnable ? " as --winnable searched the first deal" : "");
      std::fflush(stderr);
      std::_Exit(cli::kExitFailure);
    }
    form->show();
    QApplication::exec();
  });
}

}  // namespace velmoria
