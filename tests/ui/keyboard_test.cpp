// The keys: the place each key stands for, on the Latin and the Russian layout alike, and that
// a key does exactly what a left click in the middle of its place does; every other key does
// nothing.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>
#include <QWindow>
#include <random>

#include "tests/ui/ui_test_support.h"
#include "ui/keyboard.h"
#include "ui/table_widget.h"

namespace velmoria::uitest {
namespace {

// Where a player clicks: the middle of each place, from the table's geometry (71 x 96 cards,
// columns from x 88 every 76 pixels, rows at y 88 and 189, the waste at (544, 350), the deck
// at (620, 350)).
QPoint ClickPoint(int place) {
  if (place < 16) return {88 + 76 * (place % 8) + 35, (place < 8 ? 88 : 189) + 48};
  return {(place == 16 ? 544 : 620) + 35, 350 + 48};
}

constexpr char16_t kLatinRow[] = u"qwertyui";
constexpr char16_t kRussianRow[] = u"йцукенгш";

// The run of keys against clicks: long enough for a pass to end and a game to be judged, two
// message boxes.
constexpr int kKeyedSteps = 400;
constexpr int kKeyedBoxes = 2;

// Presses the key of a place on the Russian layout, as X11 reports it.
void PressPlace(TForm1& form, int place) {
  int key = 0;
  quint32 code = 0;
  QString text;
  if (place < 8) {
    key = Qt::Key_1 + place;
    code = 10 + place;
    text = QString::number(place + 1);
  } else if (place < 16) {
    text = QString(QChar(kRussianRow[place - 8]));
    key = text.toUpper()[0].unicode();
    code = 24 + (place - 8);
  } else if (place == 16) {
    key = Qt::Key_Return;
    code = 36;
    text = QStringLiteral("\r");
  } else {
    key = Qt::Key_Space;
    code = 65;
    text = QStringLiteral(" ");
  }
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, code, 0, 0, text);
  QApplication::sendEvent(form.Table, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, code, 0, 0, text);
  QApplication::sendEvent(form.Table, &release);
}

// Everything the game and the window show and hold, as one text.
QString Snapshot(const TForm1& form) {
  const TGame& game = *form.Game;
  QString s;
  for (std::int32_t picture : game.TablePictures()) s += QString::number(picture) + u' ';
  for (const TCard& card : game.GetDeck().Cards) s += card.Present ? u'1' : u'0';
  for (const auto& group : game.GetPiles()) {
    for (const TPile& pile : group) {
      for (const TCard& card : pile) {
        if (card.Present) s += QStringLiteral("%1.%2 ").arg(card.Suit).arg(card.Rank);
      }
      s += u'|';
    }
  }
  s += QStringLiteral(" counts %1 %2 %3 run-out %4 picked %5 %6 hit %7 %8 strict %9")
           .arg(game.GetWasteCount())
           .arg(game.GetDeckCount())
           .arg(game.GetDealsLeft())
           .arg(game.GetDeckRunOut())
           .arg(game.GetSelSuit())
           .arg(game.GetSelRank())
           .arg(game.GetDstSuit())
           .arg(game.GetDstRank())
           .arg(game.GetStrictDeal());
  for (const QString& panel : PanelTexts(form)) s += u'|' + panel;
  s += QStringLiteral(" undo %1 settings %2 checks %3 %4")
           .arg(form.mnuUndo->isEnabled())
           .arg(form.mnu_Settings->menuAction()->isEnabled())
           .arg(form.mnuStrogo->isChecked())
           .arg(form.mnuRazno->isChecked());
  return s;
}

QString Boxes(const TModalCatcher& catcher) {
  QString s;
  for (const TCaughtBox& box : catcher.Boxes) s += box.Caption + u':' + box.Text + u'\n';
  return s;
}

}  // namespace

class TKeyboardTest : public QObject {
  Q_OBJECT

 private slots:
  void keyPlace_data();
  void keyPlace();
  void keysPlayAsClicks();
  void otherKeysDoNothing_data();
  void otherKeysDoNothing();
  void theRowIsFoundByItsPlaceNotItsLetters();
  void theTableHasTheFocus();
  void aHeldKeyIsOnePress_data();
  void aHeldKeyIsOnePress();
  void aHeldArrowMovesOnInAMenu();
};

namespace {

constexpr int kNoPlace = -1;

void AddKeyRow(const QString& name, int key, quint32 code, int place,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier, bool repeat = false) {
  QTest::newRow(qPrintable(name)) << key << int(modifiers) << code << repeat << place;
}

}  // namespace

// The place of every key as the platforms report it: with the key's code on the keyboard (X11,
// Wayland) and without one, on the Latin, the Russian and a layout whose letters lie elsewhere.
void TKeyboardTest::keyPlace_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<quint32>("code");
  QTest::addColumn<bool>("repeat");
  QTest::addColumn<int>("place");
  for (int c = 0; c < 8; ++c) {
    AddKeyRow(QStringLiteral("digit %1").arg(c + 1), Qt::Key_1 + c, 10 + c, c);
    AddKeyRow(QStringLiteral("digit %1 without a code").arg(c + 1), Qt::Key_1 + c, 0, c);
    const int latin = QChar(kLatinRow[c]).toUpper().unicode();
    const int russian = QChar(kRussianRow[c]).toUpper().unicode();
    AddKeyRow(QStringLiteral("Latin %1").arg(QChar(latin)), latin, 24 + c, 8 + c);
    AddKeyRow(QStringLiteral("Russian %1").arg(QChar(russian)), russian, 24 + c, 8 + c);
    AddKeyRow(QStringLiteral("Latin %1 without a code").arg(QChar(latin)), latin, 0, 8 + c);
    AddKeyRow(QStringLiteral("Russian %1 without a code").arg(QChar(russian)), russian, 0, 8 + c);
  }
  AddKeyRow(QStringLiteral("Space"), Qt::Key_Space, 65, kDeckPlaceIndex);
  AddKeyRow(QStringLiteral("Space without a code"), Qt::Key_Space, 0, kDeckPlaceIndex);
  AddKeyRow(QStringLiteral("Return"), Qt::Key_Return, 36, kWastePlaceIndex);
  AddKeyRow(QStringLiteral("Enter on the keypad"), Qt::Key_Enter, 104, kWastePlaceIndex,
            Qt::KeypadModifier);
  // AZERTY: A lies where Q does, & where 1 does.
  AddKeyRow(QStringLiteral("A in the place of Q"), Qt::Key_A, 24, 8);
  AddKeyRow(QStringLiteral("& in the place of 1"), Qt::Key_Ampersand, 10, 0);
  AddKeyRow(QStringLiteral("Q in the place of A"), Qt::Key_Q, 38, kNoPlace);
  AddKeyRow(QStringLiteral("9"), Qt::Key_9, 18, kNoPlace);
  AddKeyRow(QStringLiteral("9 without a code"), Qt::Key_9, 0, kNoPlace);
  AddKeyRow(QStringLiteral("0"), Qt::Key_0, 19, kNoPlace);
  AddKeyRow(QStringLiteral("O, right of the row"), Qt::Key_O, 32, kNoPlace);
  AddKeyRow(QStringLiteral("Щ, right of the row"), 0x429, 32, kNoPlace);
  AddKeyRow(QStringLiteral("O without a code"), Qt::Key_O, 0, kNoPlace);
  AddKeyRow(QStringLiteral("Щ without a code"), 0x429, 0, kNoPlace);
  AddKeyRow(QStringLiteral("the key before the row"), Qt::Key_Tab, 23, kNoPlace);
  AddKeyRow(QStringLiteral("Escape"), Qt::Key_Escape, 9, kNoPlace);
  AddKeyRow(QStringLiteral("Ctrl+Space"), Qt::Key_Space, 65, kNoPlace, Qt::ControlModifier);
  AddKeyRow(QStringLiteral("Alt+1"), Qt::Key_1, 10, kNoPlace, Qt::AltModifier);
  AddKeyRow(QStringLiteral("Shift+Q"), Qt::Key_Q, 24, kNoPlace, Qt::ShiftModifier);
  AddKeyRow(QStringLiteral("Meta+Return"), Qt::Key_Return, 36, kNoPlace, Qt::MetaModifier);
  AddKeyRow(QStringLiteral("Ctrl+Й"), 0x419, 24, kNoPlace, Qt::ControlModifier);
  AddKeyRow(QStringLiteral("Shift+Enter on the keypad"), Qt::Key_Enter, 104, kNoPlace,
            Qt::KeypadModifier | Qt::ShiftModifier);
  AddKeyRow(QStringLiteral("a held Space repeating"), Qt::Key_Space, 65, kNoPlace, Qt::NoModifier,
            true);
  AddKeyRow(QStringLiteral("a held 1 repeating"), Qt::Key_1, 10, kNoPlace, Qt::NoModifier, true);
}

void TKeyboardTest::keyPlace() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(quint32, code);
  QFETCH(bool, repeat);
  QFETCH(int, place);
  const QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), code, 0, 0,
                        QString(), repeat);
  QCOMPARE(KeyPlace(press).value_or(kNoPlace), place);
}

// One window played by keys and one by clicks, the same presses in the same order: after
// every press both are the same, and both show the same message boxes.
void TKeyboardTest::keysPlayAsClicks() {
  auto keyed = ShownForm();
  auto clicked = ShownForm();
  keyed->mnuRaznoClick();
  clicked->mnuRaznoClick();
  TModalCatcher catcher;
  std::mt19937 random(3);
  // Mostly the deck and the waste, so that passes end and games are judged.
  std::discrete_distribution<int> kind({45, 25, 30});
  int boxes = 0;
  for (int step = 0; step < kKeyedSteps; ++step) {
    const int k = kind(random);
    const int place = k == 0 ? 17 : k == 1 ? 16 : static_cast<int>(random() % 16);
    catcher.Boxes.clear();
    PressPlace(*keyed, place);
    const QString keyedBoxes = Boxes(catcher);
    catcher.Boxes.clear();
    ClickTable(*clicked, ClickPoint(place).x(), ClickPoint(place).y());
    QCOMPARE(Boxes(catcher), keyedBoxes);
    boxes += keyedBoxes.isEmpty() ? 0 : 1;
    const QString a = Snapshot(*keyed);
    const QString b = Snapshot(*clicked);
    if (a != b) {
      QFAIL(qPrintable(QStringLiteral("step %1, place %2:\n key   %3\n click %4")
                           .arg(step)
                           .arg(place)
                           .arg(a, b)));
    }
  }
  // The presses reached the turn-over and the verdict, not only the first pass.
  QVERIFY(boxes >= kKeyedBoxes);
  QCOMPARE(RenderTable(*keyed, 1), RenderTable(*clicked, 1));
}

void TKeyboardTest::otherKeysDoNothing_data() {
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("modifiers");
  QTest::addColumn<quint32>("code");
  QTest::addColumn<bool>("repeat");
  QTest::newRow("9") << int(Qt::Key_9) << 0 << 18u << false;
  QTest::newRow("0") << int(Qt::Key_0) << 0 << 19u << false;
  QTest::newRow("O, right of the row") << int(Qt::Key_O) << 0 << 32u << false;
  QTest::newRow("A, the row below") << int(Qt::Key_A) << 0 << 38u << false;
  QTest::newRow("Щ, right of the row") << 0x429 << 0 << 32u << false;
  QTest::newRow("O without a code") << int(Qt::Key_O) << 0 << 0u << false;
  QTest::newRow("Escape") << int(Qt::Key_Escape) << 0 << 9u << false;
  QTest::newRow("Ctrl+Space") << int(Qt::Key_Space) << int(Qt::ControlModifier) << 65u << false;
  QTest::newRow("Alt+1") << int(Qt::Key_1) << int(Qt::AltModifier) << 10u << false;
  QTest::newRow("Shift+Q") << int(Qt::Key_Q) << int(Qt::ShiftModifier) << 24u << false;
  QTest::newRow("a held Space repeating") << int(Qt::Key_Space) << 0 << 65u << true;
}

void TKeyboardTest::otherKeysDoNothing() {
  QFETCH(int, key);
  QFETCH(int, modifiers);
  QFETCH(quint32, code);
  QFETCH(bool, repeat);
  auto form = ShownForm();
  // A card picked up and Undo enabled: a key taken for a click would change either.
  ClickTable(*form, ClickPoint(17).x(), ClickPoint(17).y());
  const QString before = Snapshot(*form);
  QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), code, 0, 0, QString(),
                  repeat);
  QApplication::sendEvent(form->Table, &press);
  QCOMPARE(Snapshot(*form), before);
}

// On a layout whose letters lie elsewhere (AZERTY: A where Q is), the key in Q's place is the
// first pile of the bottom row, and the key that types Q is not.
void TKeyboardTest::theRowIsFoundByItsPlaceNotItsLetters() {
  auto form = ShownForm();
  auto reference = ShownForm();
  ClickTable(*form, ClickPoint(16).x(), ClickPoint(16).y());
  ClickTable(*reference, ClickPoint(16).x(), ClickPoint(16).y());
  QKeyEvent typesQ(QEvent::KeyPress, Qt::Key_Q, Qt::NoModifier, 38, 0, 0, QStringLiteral("q"));
  QApplication::sendEvent(form->Table, &typesQ);
  QCOMPARE(Snapshot(*form), Snapshot(*reference));
  QKeyEvent inQsPlace(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, 24, 0, 0, QStringLiteral("a"));
  QApplication::sendEvent(form->Table, &inQsPlace);
  ClickTable(*reference, ClickPoint(8).x(), ClickPoint(8).y());
  QCOMPARE(Snapshot(*form), Snapshot(*reference));
  QCOMPARE(form->Game->GetDstSuit(), form->Game->GetPiles()[kBottomRow][0][0].Suit);
}

// A player starts typing at once: the keys reach the table without a click on it first.
void TKeyboardTest::theTableHasTheFocus() {
  auto form = ShownForm();
  form->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form.get()));
  QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->Table));
  const std::int32_t deckBefore = form->Game->GetDeckCount();
  QTest::keyClick(form->windowHandle(), Qt::Key_Space);
  QCOMPARE(form->Game->GetDeckCount(), deckBefore - 1);
}

namespace {

// Sends the window system's key events for Space, one a letter of `strokes`, to `window`,
// where the program's watch of held keys sees them: P a press and R a release as the window
// system sends them (a repeat, with detectable auto-repeat, is another P), p and r the halves
// of a repeat Qt has marked as one, and I the program losing the keyboard to another.
void Stroke(QWindow& window, const QString& strokes, int key = Qt::Key_Space, quint32 code = 65) {
  for (const QChar stroke : strokes) {
    if (stroke == QLatin1Char('I')) {
      Q_EMIT qApp->applicationStateChanged(Qt::ApplicationInactive);
      continue;
    }
    const bool press = stroke.toUpper() == QLatin1Char('P');
    QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, key, Qt::NoModifier, code, 0, 0,
                    QString(), stroke.isLower());
    QApplication::sendEvent(&window, &event);
  }
}

}  // namespace

// A key counts as pressed once until it is really let go, however its repeats come.
void TKeyboardTest::aHeldKeyIsOnePress_data() {
  QTest::addColumn<QString>("strokes");
  QTest::addColumn<int>("dealt");
  QTest::newRow("a press") << QStringLiteral("PR") << 1;
  QTest::newRow("held, repeats as presses alone") << QStringLiteral("PPPPPPR") << 1;
  QTest::newRow("held, repeats marked") << QStringLiteral("PrprprpR") << 1;
  QTest::newRow("held, repeats of both kinds") << QStringLiteral("PPrpPrpR") << 1;
  QTest::newRow("two presses") << QStringLiteral("PRPR") << 2;
  QTest::newRow("held, let go, pressed again") << QStringLiteral("PPPRPPR") << 2;
  QTest::newRow("let go while another program had the keyboard") << QStringLiteral("PPIPR") << 2;
}

void TKeyboardTest::aHeldKeyIsOnePress() {
  QFETCH(QString, strokes);
  QFETCH(int, dealt);
  auto form = ShownForm();
  const std::int32_t before = form->Game->GetDeckCount();
  Stroke(*form->windowHandle(), strokes);
  QCOMPARE(before - form->Game->GetDeckCount(), dealt);
  // Another key meanwhile is a press of its own.
  Stroke(*form->windowHandle(), QStringLiteral("P"));
  Stroke(*form->windowHandle(), QStringLiteral("PR"), Qt::Key_Return, 36);
  Stroke(*form->windowHandle(), QStringLiteral("PR"));
  QCOMPARE(before - form->Game->GetDeckCount(), dealt + 1);
}

// An open menu takes a held arrow's repeats: it moves on through the items, as in any menu.
void TKeyboardTest::aHeldArrowMovesOnInAMenu() {
  auto form = ShownForm();
  QMenu& menu = *form->N1;
  menu.popup(form->mapToGlobal(QPoint(10, 10)));
  QVERIFY(QTest::qWaitForWindowExposed(&menu));
  Stroke(*menu.windowHandle(), QStringLiteral("PP"), Qt::Key_Down, 116);
  QCOMPARE(menu.activeAction(), form->mnuExit);
  Stroke(*menu.windowHandle(), QStringLiteral("R"), Qt::Key_Down, 116);
  menu.close();
}

}  // namespace velmoria::uitest

QTEST_MAIN(velmoria::uitest::TKeyboardTest)
#include "keyboard_test.moc"
