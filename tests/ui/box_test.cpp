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
#include <QWindow>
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

// A key event as the window system gives it, with its own time stamp, to a window (where the
// program's watch of held keys sees it) or straight to a widget.
template <typename TTarget>
void SendKey(TTarget& target, QEvent::Type type, int key, quint64 stamp, bool repeat = false) {
  QKeyEvent event(type, key, Qt::NoModifier, QString(), repeat);
  event.setTimestamp(stamp);
  QApplication::sendEvent(&target, &event);
}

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
  // The screen reader's presses click once its request is answered, from the event queue.
  RunQueued();
}

}  // namespace

class TBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void nothingPlaysBehindABox();
  void keysAnswerOnlyASettledBox_data();
  void keysAnswerOnlyASettledBox();
  void aKeyHeldSinceBeforeTheBoxLeavesItOpen_data();
  void aKeyHeldSinceBeforeTheBoxLeavesItOpen();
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

// A key's moment against the box's: on a busy machine a key waits in the queues, and it is the
// moment it was pressed that counts. Moments are milliseconds on the input clock; the box is
// shown at 10000 (or just before the clock wraps), and a key handled at `handled`.
void TBoxTest::keysAnswerOnlyASettledBox_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<quint32>("shown");
  QTest::addColumn<quint64>("stamp");
  QTest::addColumn<quint32>("handled");
  QTest::addColumn<bool>("closes");
  const auto row = [](const char* name, int key, quint32 shown, quint64 stamp, quint32 handled,
                      bool closes) {
    QTest::newRow(name) << key << shown << stamp << handled << closes;
  };
  constexpr quint32 kShown = 10'000;
  constexpr quint32 kLate = 0xFFFF'FF00;
  row("Enter at once", Qt::Key_Return, kShown, kShown, kShown, false);
  row("Enter at +0.499 s", Qt::Key_Return, kShown, kShown + 499, kShown + 499, false);
  row("Enter at +0.5 s", Qt::Key_Return, kShown, kShown + 500, kShown + 500, true);
  row("keypad Enter at +0.5 s", Qt::Key_Enter, kShown, kShown + 500, kShown + 500, true);
  row("Space at +0.499 s", Qt::Key_Space, kShown, kShown + 499, kShown + 499, false);
  row("Space at +0.5 s", Qt::Key_Space, kShown, kShown + 500, kShown + 500, true);
  row("Esc at +0.499 s", Qt::Key_Escape, kShown, kShown + 499, kShown + 499, false);
  row("Esc at +0.5 s", Qt::Key_Escape, kShown, kShown + 500, kShown + 500, true);
  row("pressed at +0.1 s, handled at +2 s on a busy machine", Qt::Key_Return, kShown, kShown + 100,
      kShown + 2000, false);
  row("pressed before the box, handled at +0.6 s", Qt::Key_Return, kShown, kShown - 50,
      kShown + 600, false);
  row("pressed at +0.6 s, handled at +0.6 s", Qt::Key_Return, kShown, kShown + 600, kShown + 600,
      true);
  row("the clock wraps between the box and the key", Qt::Key_Return, kLate, kLate + 600,
      kLate + 600, true);
  row("the clock wraps, the key too early", Qt::Key_Return, kLate, kLate + 300, kLate + 300, false);
  // A stamp on another clock (an X server elsewhere, a synthetic key): the key counts as
  // pressed when it is handled.
  constexpr quint64 kHourAhead = kShown + 3'600'000;
  row("an hour ahead on another clock, handled at +0.4 s", Qt::Key_Return, kShown, kHourAhead,
      kShown + 400, false);
  row("an hour ahead on another clock, handled at +0.6 s", Qt::Key_Return, kShown, kHourAhead,
      kShown + 600, true);
  row("an hour behind on another clock, handled at +0.6 s", Qt::Key_Return, 5'000'000,
      5'000'000 - 3'600'000, 5'000'000 + 600, true);
  row("a 64-bit stamp, its low half at +0.6 s", Qt::Key_Return, kShown,
      (quint64{7} << 32) + kShown + 600, kShown + 600, true);
}

void TBoxTest::keysAnswerOnlyASettledBox() {
  QFETCH(int, key);
  QFETCH(quint32, shown);
  QFETCH(quint64, stamp);
  QFETCH(quint32, handled);
  QFETCH(bool, closes);
  QMessageBox box(QMessageBox::NoIcon, QStringLiteral("box"), QStringLiteral("text"),
                  QMessageBox::Ok);
  quint32 now = shown;
  TSettledKeys keys(box, [&now] { return now; });
  box.show();
  QVERIFY(QTest::qWaitForWindowExposed(&box));
  now = handled;
  QWidget* focus = box.focusWidget() != nullptr ? box.focusWidget() : &box;
  SendKey(*focus, QEvent::KeyPress, key, stamp);
  SendKey(*focus, QEvent::KeyRelease, key, stamp);
  QCOMPARE(!box.isVisible(), closes);
}

// A key held down since before the box: its repeats and its release come to the box, long
// after it has settled, and do not answer it; a key pressed then does. Enter is held, which
// answers a box as soon as it is pressed, and Esc is the new key.
void TBoxTest::aKeyHeldSinceBeforeTheBoxLeavesItOpen_data() {
  QTest::addColumn<bool>("marked");
  QTest::newRow("repeats marked by Qt") << true;
  QTest::newRow("repeats unmarked, as with detectable auto-repeat") << false;
}

void TBoxTest::aKeyHeldSinceBeforeTheBoxLeavesItOpen() {
  QFETCH(bool, marked);
  auto form = ShownForm();
  bool openWhileHeld = false;
  bool openAfterRelease = false;
  bool closedByANewKey = false;
  QWindow* table = form->windowHandle();
  // Enter goes down on the table, before the box is there.
  SendKey(*table, QEvent::KeyPress, Qt::Key_Return, MonotonicMilliseconds());
  QTimer::singleShot(0, [&] {
    QMessageBox* box = nullptr;
    if (!QTest::qWaitFor([&box] { return (box = OpenBox()) != nullptr; })) return;
    QPointer<QMessageBox> watched = box;
    QWindow* window = box->windowHandle();
    // A second after the box came up, by the keys' own stamps.
    const quint64 settled = MonotonicMilliseconds() + 1000;
    for (int repeat = 0; repeat < 20 && watched; ++repeat) {
      if (marked) SendKey(*window, QEvent::KeyRelease, Qt::Key_Return, settled + repeat, true);
      if (watched) SendKey(*window, QEvent::KeyPress, Qt::Key_Return, settled + repeat, marked);
    }
    openWhileHeld = watched && watched->isVisible();
    if (watched) SendKey(*window, QEvent::KeyRelease, Qt::Key_Return, settled + 20);
    openAfterRelease = watched && watched->isVisible();
    if (watched) SendKey(*window, QEvent::KeyPress, Qt::Key_Escape, settled + 30);
    if (watched) SendKey(*window, QEvent::KeyRelease, Qt::Key_Escape, settled + 30);
    closedByANewKey = !watched || !watched->isVisible();
    if (watched) watched->button(QMessageBox::Ok)->click();
  });
  TriggerHelpItem(*form, *form->mnuRules);
  QVERIFY(openWhileHeld);
  QVERIFY(openAfterRelease);
  QVERIFY(closedByANewKey);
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
