// The menus by keyboard: Alt alone and F10 reach the menu bar, then the arrows, Enter and Esc
// work as in any Qt menu bar; Alt held with another key and F10 with a modifier do not.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QStringList>
#include <QTest>
#include <utility>
#include <vector>

#include "tests/ui/ui_test_support.h"

namespace velmoria::uitest {
namespace {

// One key as a player types it: `Hold` is pressed, `Key` clicked with it, `Hold` released.
struct TStroke {
  Qt::Key Key;
  Qt::Key Hold = Qt::Key_unknown;
};
using TStrokes = std::vector<TStroke>;

void Type(QWindow* window, const TStroke& stroke) {
  if (stroke.Hold == Qt::Key_Alt) {
    QTest::keyPress(window, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyClick(window, stroke.Key, Qt::AltModifier);
    QTest::keyRelease(window, Qt::Key_Alt, Qt::NoModifier);
  } else if (stroke.Hold == Qt::Key_Shift) {
    QTest::keyClick(window, stroke.Key, Qt::ShiftModifier);
  } else {
    // Alt alone carries its own modifier as it goes down.
    QTest::keyClick(window, stroke.Key,
                    stroke.Key == Qt::Key_Alt ? Qt::AltModifier : Qt::NoModifier);
  }
}

}  // namespace

class TMenuKeysTest : public QObject {
  Q_OBJECT

 private slots:
  // Fusion, the style of a desktop without a theme of its own, marks a bar's item only while
  // its menu is open.
  void initTestCase() { QApplication::setStyle(QStringLiteral("Fusion")); }
  void keysOnTheMenuBar_data();
  void keysOnTheMenuBar();
  void theKeyboardsItemIsMarked();
};

void TMenuKeysTest::keysOnTheMenuBar_data() {
  // The cards dealt before the keys: once play has begun «Настройки» is greyed and «Отмена»
  // open.
  QTest::addColumn<int>("dealt");
  QTest::addColumn<TStrokes>("strokes");
  // The bar's item the keyboard stands on, the menu open and the commands chosen.
  QTest::addColumn<QString>("onBar");
  QTest::addColumn<QString>("open");
  QTest::addColumn<QStringList>("chosen");
  const QString game = QStringLiteral("Игра");
  const QString settings = QStringLiteral("Настройки");
  QTest::newRow("Alt alone") << 0 << TStrokes{{Qt::Key_Alt}} << game << QString() << QStringList();
  QTest::newRow("Alt, Right, Down") << 0 << TStrokes{{Qt::Key_Alt}, {Qt::Key_Right}, {Qt::Key_Down}}
                                    << settings << settings << QStringList();
  QTest::newRow("Alt, Right, Down, Esc, Esc") << 0
                                              << TStrokes{{Qt::Key_Alt},
                                                          {Qt::Key_Right},
                                                          {Qt::Key_Down},
                                                          {Qt::Key_Escape},
                                                          {Qt::Key_Escape}}
                                              << QString() << QString() << QStringList();
  QTest::newRow("F10") << 0 << TStrokes{{Qt::Key_F10}} << game << QString() << QStringList();
  QTest::newRow("F10, Down, Enter")
      << 0 << TStrokes{{Qt::Key_F10}, {Qt::Key_Down}, {Qt::Key_Return}} << QString() << QString()
      << QStringList{QStringLiteral("Новая игра")};
  QTest::newRow("F10, Left, Down, Down, Enter")
      << 0
      << TStrokes{{Qt::Key_F10}, {Qt::Key_Left}, {Qt::Key_Down}, {Qt::Key_Down}, {Qt::Key_Return}}
      << QString() << QString() << QStringList{QStringLiteral("Об авторе")};
  QTest::newRow("F10, Esc") << 0 << TStrokes{{Qt::Key_F10}, {Qt::Key_Escape}} << QString()
                            << QString() << QStringList();
  // «Настройки» greyed is passed over; Down on an item without a menu does nothing.
  QTest::newRow("dealt, F10, Right, Down, Enter")
      << 1 << TStrokes{{Qt::Key_F10}, {Qt::Key_Right}, {Qt::Key_Down}, {Qt::Key_Return}}
      << QString() << QString() << QStringList{QStringLiteral("Отмена")};
  QTest::newRow("Alt held with Q")
      << 0 << TStrokes{{Qt::Key_Q, Qt::Key_Alt}} << QString() << QString() << QStringList();
  QTest::newRow("Shift+F10") << 0 << TStrokes{{Qt::Key_F10, Qt::Key_Shift}} << QString()
                             << QString() << QStringList();
}

void TMenuKeysTest::keysOnTheMenuBar() {
  QFETCH(int, dealt);
  QFETCH(TStrokes, strokes);
  QFETCH(QString, onBar);
  QFETCH(QString, open);
  QFETCH(QStringList, chosen);
  auto form = ShownForm();
  form->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form.get()));
  for (int card = 0; card < dealt; ++card) ClickTable(*form, 656, 398);
  QStringList triggered;
  // The box «Об авторе» opens is answered.
  TModalCatcher catcher;
  QObject::connect(form->menuBar(), &QMenuBar::triggered,
                   [&triggered](QAction* item) { triggered << item->text(); });
  for (const TStroke& stroke : strokes) {
    QWindow* focus = QApplication::activePopupWidget() != nullptr
                         ? QApplication::activePopupWidget()->windowHandle()
                         : form->windowHandle();
    Type(focus, stroke);
  }
  QAction* active = form->menuBar()->activeAction();
  QCOMPARE(active != nullptr ? active->text() : QString(), onBar);
  auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  QCOMPARE(popup != nullptr ? popup->title() : QString(), open);
  QCOMPARE(triggered, chosen);
  if (popup != nullptr) popup->close();
}

// Alt alone leaves no menu open: the item the keyboard stands on must show that it does.
void TMenuKeysTest::theKeyboardsItemIsMarked() {
  auto form = ShownForm();
  form->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form.get()));
  QMenuBar* bar = form->menuBar();
  const QRect item = bar->actionGeometry(form->N1->menuAction());
  const QImage plain = bar->grab(item).toImage();
  Type(form->windowHandle(), {Qt::Key_Alt});
  QCOMPARE(bar->activeAction(), form->N1->menuAction());
  QVERIFY(bar->grab(item).toImage() != plain);
  QTest::keyClick(bar, Qt::Key_Escape);
  QCOMPARE(bar->activeAction(), nullptr);
  QVERIFY(bar->grab(item).toImage() == plain);
}

}  // namespace velmoria::uitest

QTEST_MAIN(velmoria::uitest::TMenuKeysTest)
#include "menu_keys_test.moc"
