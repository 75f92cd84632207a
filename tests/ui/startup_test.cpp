// The start-up: the application object's name, version and icon, the exception box and where
// it catches, and a whole run from building the window to "Выход".
#include <QApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "tests/ui/ui_test_support.h"
#include "ui/application.h"
#include "ui/version.h"

namespace velmoria::uitest {
namespace {

// Drives the start-up code inside one process, on the application object that `main` builds before
// any test runs. Exceptions are raised on two paths: from a receiver's event handler during
// delivery, and from a function passed to `RunGuarded`. Wherever a box could open, a
// `TModalCatcher` is created first, and the test then reads the caption, text and icon it
// recorded. The last test runs the whole program, so its checks of the live window sit in a timer
// callback that fires inside the run.
const QString kTitle = QStringLiteral("Пасьянс \"Velmoria\"");

// A receiver whose handler fails on the user event and works on every other.
class TFailingObject final : public QObject {
 public:
  bool event(QEvent* event) override {
    // The throw comes before the increment, so `Handled` counts only the events that got through.
    if (event->type() == QEvent::User) throw std::runtime_error("Сбой обработчика");
    ++Handled;
    return QObject::event(event);
  }
  int Handled = 0;
};

// Returns null when no visible `TForm1` is left, which the whole run uses both to find its window
// and to check that it has gone. The caller does not own the result.
TForm1* ShownWindow() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* form = dynamic_cast<TForm1*>(widget);
    if (form != nullptr && form->isVisible()) return form;
  }
  return nullptr;
}

}  // namespace

class TStartupTest : public QObject {
  Q_OBJECT

 private slots:
  void applicationIdentity();
  void exceptionText_data();
  void exceptionText();
  void exceptionInAHandlerIsShownAndPlayGoesOn();
  void exceptionAtStartIsShownAndEndsWithZero();
  void startWithoutTroubleShowsNoBox();
  void wholeRunFromStartToExit();
};

void TStartupTest::applicationIdentity() {
  QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Velmoria"));
  QCOMPARE(QCoreApplication::applicationVersion(), QString::fromLatin1(kVersion));
  QCOMPARE(qApp->property("productVersion").toString(), QString::fromLatin1(kProductVersion));
  const QIcon icon = QApplication::windowIcon();
  QVERIFY(!icon.isNull());
  // `QImage` equality also compares the pixel format, so the icon is brought to the ARGB32 of
  // `IconPicture` first.
  const QImage shown = icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
  QCOMPARE(shown.size(), QSize(32, 32));
  QCOMPARE(shown, IconPicture());
}

// The rows pin a comparison by character code: a stop is added only when the last character sorts
// after "." (U+002E). So "a/" (U+002F) becomes "a/." while "a-" (U+002D) stays as it is, and "?"
// (U+003F) gets a stop though "!" (U+0021) does not.
void TStartupTest::exceptionText_data() {
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("shown");
  QTest::newRow("empty stays empty") << ""
                                     << "";
  QTest::newRow("a word gets a stop") << "Ошибка"
                                      << "Ошибка.";
  QTest::newRow("a stop stays single") << "Ошибка."
                                       << "Ошибка.";
  QTest::newRow("a digit sorts after the stop") << "Код 7"
                                                << "Код 7.";
  QTest::newRow("a slash sorts after the stop") << "a/"
                                                << "a/.";
  QTest::newRow("an exclamation sorts before it") << "Ошибка!"
                                                  << "Ошибка!";
  QTest::newRow("a comma sorts before it") << "a,"
                                           << "a,";
  QTest::newRow("a hyphen sorts before it") << "a-"
                                            << "a-";
  QTest::newRow("a blank sorts before it") << "a "
                                           << "a ";
  QTest::newRow("a closing bracket sorts before it") << "(a)"
                                                     << "(a)";
  QTest::newRow("a question mark sorts after it") << "Как?"
                                                  << "Как?.";
}

void TStartupTest::exceptionText() {
  QFETCH(QString, message);
  QFETCH(QString, shown);
  QCOMPARE(ExceptionText(message), shown);
}

void TStartupTest::exceptionInAHandlerIsShownAndPlayGoesOn() {
  TModalCatcher catcher;
  TFailingObject receiver;
  QEvent failing(QEvent::User);
  QVERIFY(!QCoreApplication::sendEvent(&receiver, &failing));
  // Waits with events running, so the box may open after `sendEvent` has returned. A failed
  // comparison leaves the test here, which keeps `front()` below off an empty list.
  QTRY_COMPARE(catcher.Boxes.size(), std::size_t{1});
  const TCaughtBox& box = catcher.Boxes.front();
  QCOMPARE(box.Caption, kTitle);
  QCOMPARE(box.Text, QStringLiteral("Сбой обработчика."));
  QCOMPARE(box.Icon, QMessageBox::Critical);
  QCOMPARE(box.ButtonCount, 1);
  QVERIFY(box.HasOk);
  // The loop goes on: the next event is handled as usual.
  QEvent next(static_cast<QEvent::Type>(QEvent::User + 1));
  QCoreApplication::sendEvent(&receiver, &next);
  QCOMPARE(receiver.Handled, 1);
}

void TStartupTest::exceptionAtStartIsShownAndEndsWithZero() {
  TModalCatcher catcher;
  const int status = RunGuarded([] { throw std::runtime_error("Нет памяти для колоды"); });
  QCOMPARE(status, 0);
  // No waiting here: the box must have been shown and answered by the time `RunGuarded` returns.
  QCOMPARE(catcher.Boxes.size(), std::size_t{1});
  QCOMPARE(catcher.Boxes.front().Caption, kTitle);
  QCOMPARE(catcher.Boxes.front().Text, QStringLiteral("Нет памяти для колоды."));
  QCOMPARE(catcher.Boxes.front().Icon, QMessageBox::Critical);
}

void TStartupTest::startWithoutTroubleShowsNoBox() {
  TModalCatcher catcher;
  bool ran = false;
  QCOMPARE(RunGuarded([&ran] { ran = true; }), 0);
  QVERIFY(ran);
  QVERIFY(catcher.Boxes.empty());
}

// The real start-up: the window is built, dealt and shown centred on the desktop, and "Выход"
// ends the message loop with status 0.
void TStartupTest::wholeRunFromStartToExit() {
  TModalCatcher catcher;
  bool seen = false;
  QPoint position;
  QString deckPanel;
  // Queued before the run starts, as `RunVelmoria` blocks until the window is closed. The captured
  // locals outlive the call.
  QTimer::singleShot(0, [&] {
    TForm1* form = ShownWindow();
    if (form == nullptr) {
      // Without a window nothing would trigger the exit, so the loop is ended here and `seen`
      // stays false, failing the test instead of hanging it.
      QCoreApplication::exit(1);
      return;
    }
    seen = true;
    // Position and text are copied out now, because the form is no longer there to ask once the
    // run has ended.
    position = form->frameGeometry().topLeft();
    deckPanel = form->Panels[1]->text();
    form->mnuExit->trigger();
  });
  QCOMPARE(RunVelmoria(), 0);
  QVERIFY(seen);
  QVERIFY(catcher.Boxes.empty());
  QCOMPARE(deckPanel, QStringLiteral("Карт в колоде: 87"));
  const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
  // On a 1920 by 1080 desktop at the origin this gives (571, 262), the halves rounded down. On one
  // narrower than 777 the difference is negative and the window starts at the left edge.
  // `virtualGeometry` spans all the screens of the desktop, not just the primary one.
  const QPoint centred(desktop.left() + std::max(0, (desktop.width() - 777) / 2),
                       desktop.top() + std::max(0, (desktop.height() - 555) / 2));
  QCOMPARE(position, centred);
  QCOMPARE(ShownWindow(), nullptr);
}

}  // namespace velmoria::uitest

int main(int argc, char** argv) {
  // `QTEST_MAIN` would build a plain `QApplication`; the tests need this class, whose identity and
  // handling of exceptions they check.
  velmoria::TVelmoriaApplication app(argc, argv);
  velmoria::uitest::TStartupTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "startup_test.moc"
