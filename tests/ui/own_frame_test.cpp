// The window's own frame and the keeper of its size, which the window takes under Wayland, on
// a plain fixed-size window of the offscreen screen: that screen maximises and restores a
// window as a compositor does, through the window system's own events.
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <memory>

#include "tests/ui/ui_test_support.h"
#include "ui/normal_size_keeper.h"
#include "ui/own_frame.h"

Q_DECLARE_METATYPE(velmoria::TFrameButtons)

namespace velmoria::uitest {
namespace {

const QSize kSize(320, 240);

std::unique_ptr<QWidget> FixedWindow() {
  auto window = std::make_unique<QWidget>();
  window->setFixedSize(kSize);
  return window;
}

void Show(QWidget& window) {
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
}

}  // namespace

class TOwnFrameTest : public QObject {
  Q_OBJECT

 private slots:
  void framesTheWindow_data();
  void framesTheWindow();
  void liesUnderTheWindowsWidgetsAcrossIt();
  void doubleClickOnTheTitleChangesNothing();
  void closeButtonCloses();
  void systemMenuOffersTheButtons_data();
  void systemMenuOffersTheButtons();
  void systemMenuComesByRightClickOrTheIcon();
  void noButtonActsBehindAModalBox();
  void aBoxsCloseButtonAnswersIt();
  void keeperLiftsTheNativeLimits();
  void keeperUndoesMaximiseAndFullscreen_data();
  void keeperUndoesMaximiseAndFullscreen();
  void keeperAnswersAnotherSizeWithItsOwn();
  void onlyWaylandTakesTheOwnFrame();
};

void TOwnFrameTest::framesTheWindow_data() {
  QTest::addColumn<Qt::WindowType>("type");
  QTest::addColumn<TFrameButtons>("buttons");
  QTest::addColumn<QStringList>("names");
  QTest::newRow("window") << Qt::Window << TFrameButtons::MinimiseAndClose
                          << QStringList{QStringLiteral("Свернуть"), QStringLiteral("Закрыть")};
  QTest::newRow("box") << Qt::Dialog << TFrameButtons::Close
                       << QStringList{QStringLiteral("Закрыть")};
}

void TOwnFrameTest::framesTheWindow() {
  QFETCH(Qt::WindowType, type);
  QFETCH(TFrameButtons, buttons);
  QFETCH(QStringList, names);
  auto window = FixedWindow();
  window->setWindowFlags(type);
  auto* frame = new TOwnFrame(*window, buttons);
  // A box stays a dialog; no window keeps a frame of the window system's.
  QCOMPARE(window->windowType(), type);
  QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
  QCOMPARE(window->contentsMargins(), kOwnFrameMargins);
  QCOMPARE(frame->accessibleName(), QStringLiteral("Заголовок окна"));
  QStringList shown;
  for (QToolButton* button : frame->findChildren<QToolButton*>()) {
    shown << button->accessibleName();
    // The keys stay where they were.
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
  }
  QCOMPARE(shown, names);
  QCOMPARE(frame->MinimiseButton != nullptr, buttons == TFrameButtons::MinimiseAndClose);
}

void TOwnFrameTest::liesUnderTheWindowsWidgetsAcrossIt() {
  auto window = FixedWindow();
  // A box's widgets are there before its frame, and must still lie above it.
  auto* content = new QWidget(window.get());
  content->setGeometry(window->rect());
  auto* frame = new TOwnFrame(*window, TFrameButtons::MinimiseAndClose);
  Show(*window);
  QCOMPARE(frame->geometry(), window->rect());
  QCOMPARE(window->childAt(kSize.width() / 2, kSize.height() / 2), content);
  const QObjectList stacked = window->children();
  QVERIFY(stacked.indexOf(frame) < stacked.indexOf(content));
  // Both buttons in the title's strip, close at its right end, minimise left of it.
  const QRect close = frame->CloseButton->geometry();
  const QRect minimise = frame->MinimiseButton->geometry();
  const QRect title(0, 0, kSize.width(), kOwnFrameMargins.top());
  QVERIFY(title.contains(close));
  QVERIFY(title.contains(minimise));
  QVERIFY(minimise.right() < close.left());
  QVERIFY(close.right() >= kSize.width() - kOwnFrameMargins.right() - 4);
  // A box's size changes with its text.
  window->setFixedSize(kSize + QSize(80, 40));
  QCOMPARE(frame->geometry(), window->rect());
  QCOMPARE(frame->CloseButton->geometry().right(), close.right() + 80);
}

void TOwnFrameTest::doubleClickOnTheTitleChangesNothing() {
  auto window = FixedWindow();
  auto* frame = new TOwnFrame(*window, TFrameButtons::MinimiseAndClose);
  Show(*window);
  const QPoint title(kSize.width() / 3, kOwnFrameMargins.top() / 2);
  QTest::mouseDClick(frame, Qt::LeftButton, Qt::NoModifier, title);
  // Whatever the double click asked for, queued or at once, is done by then.
  RunQueued();
  QCOMPARE(window->windowState(), Qt::WindowNoState);
  QCOMPARE(window->size(), kSize);
  QVERIFY(window->isVisible());
}

void TOwnFrameTest::closeButtonCloses() {
  auto window = FixedWindow();
  auto* frame = new TOwnFrame(*window, TFrameButtons::MinimiseAndClose);
  Show(*window);
  frame->CloseButton->click();
  QVERIFY(!window->isVisible());
}

void TOwnFrameTest::systemMenuOffersTheButtons_data() {
  QTest::addColumn<TFrameButtons>("buttons");
  QTest::addColumn<QStringList>("items");
  QTest::newRow("window") << TFrameButtons::MinimiseAndClose
                          << QStringList{QStringLiteral("Свернуть"), QStringLiteral("Закрыть")};
  QTest::newRow("box") << TFrameButtons::Close << QStringList{QStringLiteral("Закрыть")};
}

void TOwnFrameTest::systemMenuOffersTheButtons() {
  QFETCH(TFrameButtons, buttons);
  QFETCH(QStringList, items);
  auto window = FixedWindow();
  auto* frame = new TOwnFrame(*window, buttons);
  Show(*window);
  QMenu* menu = frame->OpenSystemMenu(QPoint(40, 10));
  QStringList shown;
  for (QAction* action : menu->actions()) shown << action->text();
  QCOMPARE(shown, items);
  menu->actions().back()->trigger();
  QVERIFY(!window->isVisible());
}

void TOwnFrameTest::systemMenuComesByRightClickOrTheIcon() {
  auto window = FixedWindow();
  auto* frame = new TOwnFrame(*window, TFrameButtons::MinimiseAndClose);
  Show(*window);
  const auto menuOpen = [frame] {
    QMenu* menu = frame->findChild<QMenu*>();
    return menu != nullptr && menu->isVisible();
  };
  const QPoint title(kSize.width() / 2, kOwnFrameMargins.top() / 2);
  // A left press on the title moves the window, and opens nothing.
  QTest::mousePress(frame, Qt::LeftButton, Qt::NoModifier, title);
  QTest::mouseRelease(frame, Qt::LeftButton, Qt::NoModifier, title);
  QVERIFY(!menuOpen());
  QVERIFY(frame->IconRect().isValid());
  QVERIFY(!frame->IconRect().contains(title));
  QTest::mouseClick(frame, Qt::LeftButton, Qt::NoModifier, frame->IconRect().center());
  QTRY_VERIFY(menuOpen());
  frame->findChild<QMenu*>()->close();
  QTRY_VERIFY(frame->findChild<QMenu*>() == nullptr);
  QTest::mouseClick(frame, Qt::RightButton, Qt::NoModifier, title);
  QTRY_VERIFY(menuOpen());
  // Below the title, on the frame's border, nothing opens.
  frame->findChild<QMenu*>()->close();
  QTRY_VERIFY(frame->findChild<QMenu*>() == nullptr);
  QTest::mouseClick(frame, Qt::RightButton, Qt::NoModifier, QPoint(1, kSize.height() / 2));
  RunQueued();
  QVERIFY(!menuOpen());
}

// A screen reader presses a button of the window behind a box as it presses any other: the
// window system keeps its clicks from that window, and so do the buttons.
void TOwnFrameTest::noButtonActsBehindAModalBox() {
  auto window = FixedWindow();
  auto* frame = new TOwnFrame(*window, TFrameButtons::MinimiseAndClose);
  Show(*window);
  QDialog box(window.get());
  box.setModal(true);
  box.show();
  QTRY_COMPARE(QApplication::activeModalWidget(), &box);
  frame->CloseButton->click();
  frame->MinimiseButton->click();
  RunQueued();
  QVERIFY(window->isVisible());
  QCOMPARE(window->windowState() & Qt::WindowMinimized, Qt::WindowNoState);
  box.close();
}

void TOwnFrameTest::aBoxsCloseButtonAnswersIt() {
  auto window = FixedWindow();
  Show(*window);
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("c"), QStringLiteral("t"), QMessageBox::Ok,
                  window.get());
  auto* frame = new TOwnFrame(box, TFrameButtons::Close);
  QTimer::singleShot(0, frame->CloseButton, &QToolButton::click);
  // Unanswered, the box ends the test a while later with no answer of its own.
  QTimer::singleShot(2000, &box, [&box] { box.done(-1); });
  QCOMPARE(box.exec(), static_cast<int>(QMessageBox::Ok));
}

// Qt holds a native window to its limits, whatever size the window system set: the keeper
// lifts them, and the widget keeps its own.
void TOwnFrameTest::keeperLiftsTheNativeLimits() {
  auto window = FixedWindow();
  new TNormalSizeKeeper(*window);
  Show(*window);
  QTRY_COMPARE(window->windowHandle()->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  QCOMPARE(window->windowHandle()->minimumSize(), QSize(0, 0));
  QCOMPARE(window->minimumSize(), kSize);
  QCOMPARE(window->maximumSize(), kSize);
  // A new fixed size of the widget (a box's, for its new text) is lifted again.
  window->setFixedSize(kSize + QSize(10, 10));
  QTRY_COMPARE(window->windowHandle()->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

void TOwnFrameTest::keeperUndoesMaximiseAndFullscreen_data() {
  QTest::addColumn<Qt::WindowState>("state");
  QTest::newRow("maximised") << Qt::WindowMaximized;
  QTest::newRow("fullscreen") << Qt::WindowFullScreen;
}

void TOwnFrameTest::keeperUndoesMaximiseAndFullscreen() {
  QFETCH(Qt::WindowState, state);
  auto window = FixedWindow();
  new TNormalSizeKeeper(*window);
  Show(*window);
  // The keeper's own start, queued as the window was shown, is done first.
  RunQueued();
  bool sawState = false;
  QObject::connect(window->windowHandle(), &QWindow::windowStateChanged, window.get(),
                   [&sawState, state](Qt::WindowState now) { sawState |= now == state; });
  // Asked of the window system directly, as a compositor's own request comes.
  window->windowHandle()->setWindowStates(state);
  QTRY_VERIFY(sawState);
  QTRY_COMPARE(window->windowHandle()->windowStates(), Qt::WindowStates(Qt::WindowNoState));
  QTRY_COMPARE(window->size(), kSize);
  QTRY_COMPARE(window->windowHandle()->size(), kSize);
  QCOMPARE(window->windowState(), Qt::WindowNoState);
}

void TOwnFrameTest::keeperAnswersAnotherSizeWithItsOwn() {
  auto window = FixedWindow();
  new TNormalSizeKeeper(*window);
  Show(*window);
  QTRY_COMPARE(window->windowHandle()->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
  window->windowHandle()->resize(500, 400);
  QTRY_COMPARE(window->windowHandle()->size(), kSize);
  QCOMPARE(window->size(), kSize);
}

void TOwnFrameTest::onlyWaylandTakesTheOwnFrame() {
  QVERIFY(!DrawsOwnFrame());
  auto window = FixedWindow();
  FrameOwnWindow(*window, TFrameButtons::MinimiseAndClose);
  QVERIFY(window->findChild<TOwnFrame*>() == nullptr);
  QVERIFY(window->findChild<TNormalSizeKeeper*>() == nullptr);
  QVERIFY(!(window->windowFlags() & Qt::FramelessWindowHint));
}

}  // namespace velmoria::uitest

QTEST_MAIN(velmoria::uitest::TOwnFrameTest)
#include "own_frame_test.moc"
