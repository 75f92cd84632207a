// The message boxes hold the game still: while one is open no way into the window plays, and
// each kind of box closes as a player answers it.
#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <functional>
#include <vector>

#include "game/geometry.h"
#include "game/invariants.h"
#include "game/texts.h"
#include "tests/ui/ui_test_support.h"
#include "ui/qt_text.h"
#include "ui/settled_keys.h"
#include "ui/table_widget.h"

namespace velmoria::uitest {
namespace {

// What a player can see of the game: the panels, the table and the menu's state.
struct TSeen {
  std::array<QString, kPanelCount> Panels;
  QImage Table;
  bool Undo = false;
  bool Settings = false;
  bool Strict = false;
  bool Random = false;
  bool Visible = false;
};

TSeen Seen(TForm1& form) {
  return {PanelTexts(form),
          RenderTable(form, 1),
          form.mnuUndo->isEnabled(),
          form.mnu_Settings->menuAction()->isEnabled(),
          form.mnuStrogo->isChecked(),
          form.mnuRazno->isChecked(),
          form.isVisible()};
}

QMessageBox* OpenBox() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  return box != nullptr && box->isVisible() ? box : nullptr;
}

// Runs `During` once in each message box that opens, then answers it with OK. A box that opens
// on top of the one being tried is answered at once and counted: nothing should open it. Qt
// does not fire a timer again while its own handler runs, so each job has a timer of its own.
class TBoxProber {
 public:
  explicit TBoxProber(std::function<void()> during) : During(std::move(during)) {
    for (QTimer* timer : {&TryTimer, &NestedTimer}) timer->setInterval(5);
    QObject::connect(&TryTimer, &QTimer::timeout, [this] { Try(); });
    QObject::connect(&NestedTimer, &QTimer::timeout, [this] { AnswerNested(); });
    TryTimer.start();
    NestedTimer.start();
  }

  std::vector<QString> Texts;
  int Nested = 0;

 private:
  void Try() {
    QPointer<QMessageBox> box = OpenBox();
    if (box == nullptr || Trying != nullptr) return;
    Trying = box;
    Texts.push_back(box->text());
    During();
    Trying = nullptr;
    if (box != nullptr) box->button(QMessageBox::Ok)->click();
  }

  void AnswerNested() {
    QMessageBox* box = OpenBox();
    if (box == nullptr || Trying == nullptr || box == Trying) return;
    ++Nested;
    box->button(QMessageBox::Ok)->click();
  }

  std::function<void()> During;
  QTimer TryTimer;
  QTimer NestedTimer;
  QMessageBox* Trying = nullptr;
};

void Release(TForm1& form, int place, Qt::MouseButton button) {
  const TPoint centre = PlaceCentre(place);
  const QPointF at(centre.X, centre.Y);
  QMouseEvent release(QEvent::MouseButtonRelease, at, at, at, button, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(form.Table, &release);
}

void PressAccessibly(TForm1& form, int place) {
  QAccessible::queryAccessibleInterface(form.Table)
      ->child(place)
      ->actionInterface()
      ->doAction(QAccessibleActionInterface::pressAction());
}

// Every way into the game, straight to the widgets: Qt's own modality stops only the window
// system's events, and a screen reader, a timer or an outside trigger comes past it. The waste
// first, so that a click on a pile after it would lay the waste's card.
void TryEveryInput(TForm1& form) {
  std::vector<int> places = {kWastePlaceIndex};
  for (int place = 0; place < kRowPileCount; ++place) places.push_back(place);
  places.push_back(kDeckPlaceIndex);
  for (int place : places) {
    Release(form, place, Qt::LeftButton);
    Release(form, place, Qt::RightButton);
    PressAccessibly(form, place);
  }
  for (int key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_1, Qt::Key_Q}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(form.Table, &press);
  }
  for (QAction* item : {form.mnuNewGame, form.mnuUndo, form.mnuStrogo, form.mnuRazno, form.mnuRules,
                        form.nmuAuthor, form.mnuExit})
    item->trigger();
  // The screen reader's presses click once its request is answered.
  QTest::qWait(20);
}

}  // namespace

class TBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void nothingPlaysBehindABox();
  void keysAnswerOnlyASettledBox_data();
  void keysAnswerOnlyASettledBox();
  void theMouseAnswersABoxAtOnce();
};

void TBoxTest::nothingPlaysBehindABox() {
  auto form = ShownForm();
  TForm1& window = *form;
  int tried = 0;
  TBoxProber prober([&window, &tried] {
    const TSeen before = Seen(window);
    TryEveryInput(window);
    const TSeen after = Seen(window);
    QCOMPARE(after.Panels, before.Panels);
    QVERIFY(after.Table == before.Table);
    QCOMPARE(after.Undo, before.Undo);
    QCOMPARE(after.Settings, before.Settings);
    QCOMPARE(after.Strict, before.Strict);
    QCOMPARE(after.Random, before.Random);
    QCOMPARE(after.Visible, before.Visible);
    QCOMPARE(QString::fromStdString(CheckInvariants(*window.Game)), QString());
    ++tried;
  });
  TriggerHelpItem(*form, *form->mnuRules);
  TriggerHelpItem(*form, *form->nmuAuthor);
  // The deck alone plays the deal to its end: the note before the second pass, then the
  // verdict.
  for (int click = 0; click < 400; ++click) {
    ClickTable(window, PlaceCentre(kDeckPlaceIndex).X, PlaceCentre(kDeckPlaceIndex).Y);
    if (!prober.Texts.empty() && texts::IsVerdict(prober.Texts.back().toStdString())) break;
  }
  const std::vector<QString> kinds = {ToQString(texts::kRules), ToQString(texts::kAuthor),
                                      ToQString(texts::kOnePassLeft)};
  QVERIFY(prober.Texts.size() >= 4);
  for (std::size_t i = 0; i < kinds.size(); ++i) QCOMPARE(prober.Texts[i], kinds[i]);
  QVERIFY(texts::IsVerdict(prober.Texts.back().toStdString()));
  QCOMPARE(tried, static_cast<int>(prober.Texts.size()));
  QCOMPARE(prober.Nested, 0);
  // Once the boxes are answered, the game plays again: the verdict dealt anew.
  QCOMPARE(QString::fromStdString(CheckInvariants(*window.Game)), QString());
  QVERIFY(window.isVisible());
}

void TBoxTest::keysAnswerOnlyASettledBox_data() {
  QTest::addColumn<int>("key");
  QTest::newRow("Enter") << int(Qt::Key_Return);
  QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
  QTest::newRow("Space") << int(Qt::Key_Space);
  QTest::newRow("Esc") << int(Qt::Key_Escape);
}

// A player dealing with quick presses, 0.15 s apart, comes upon a box: those presses do not
// answer it, nor does a key held down since; a press once the box has settled does.
void TBoxTest::keysAnswerOnlyASettledBox() {
  QFETCH(int, key);
  auto form = ShownForm();
  bool openAfterQuickKeys = false;
  bool openAfterHeldKey = false;
  bool closedBySettledKey = false;
  QTimer::singleShot(0, [&] {
    QMessageBox* box = nullptr;
    if (!QTest::qWaitFor([&box] { return (box = OpenBox()) != nullptr; })) return;
    QPointer<QMessageBox> watched = box;
    QTest::keyClick(box->windowHandle(), Qt::Key(key));
    QTest::qWait(150);
    QTest::keyClick(box->windowHandle(), Qt::Key(key));
    openAfterQuickKeys = watched && watched->isVisible();
    if (!openAfterQuickKeys) return;
    QTest::qWait(kBoxSettleMilliseconds);
    // A key down since before: only its repeats and its release come to the box.
    QWidget* focus = box->focusWidget() != nullptr ? box->focusWidget() : box;
    QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(focus, &repeat);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(focus, &release);
    openAfterHeldKey = watched && watched->isVisible();
    if (watched) QTest::keyClick(box->windowHandle(), Qt::Key(key));
    closedBySettledKey =
        QTest::qWaitFor([&watched] { return !watched || !watched->isVisible(); }, 1000);
    if (watched && watched->isVisible()) watched->button(QMessageBox::Ok)->click();
  });
  TriggerHelpItem(*form, *form->mnuRules);
  QVERIFY(openAfterQuickKeys);
  QVERIFY(openAfterHeldKey);
  QVERIFY(closedBySettledKey);
}

void TBoxTest::theMouseAnswersABoxAtOnce() {
  auto form = ShownForm();
  bool closed = false;
  QTimer::singleShot(0, [&closed] {
    QMessageBox* box = nullptr;
    if (!QTest::qWaitFor([&box] { return (box = OpenBox()) != nullptr; })) return;
    QPointer<QMessageBox> watched = box;
    QAbstractButton* ok = box->button(QMessageBox::Ok);
    QTest::mouseClick(ok, Qt::LeftButton);
    closed = !watched || !watched->isVisible();
    if (!closed) ok->click();
  });
  TriggerHelpItem(*form, *form->nmuAuthor);
  QVERIFY(closed);
}

}  // namespace velmoria::uitest

QTEST_MAIN(velmoria::uitest::TBoxTest)
#include "box_test.moc"
