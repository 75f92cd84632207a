// The window as the player meets it: its frame, menu tree, status panels, the menu commands and
// the message boxes.
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QTest>
#include <map>
#include <vector>

#include "game/texts.h"
#include "tests/ui/ui_test_support.h"
#include "ui/qt_text.h"
#include "ui/table_widget.h"

namespace velmoria::uitest {
namespace {

// The count is filled in by arg(): kDeckPanel.arg(86) gives "Карт в колоде: 86".
const QString kDeckPanel = QStringLiteral("Карт в колоде: %1");
const QString kWastePanel = QStringLiteral("Карт в складе: %1");

// The point is the middle of the deck's place, which starts at (620, 350) and is 71 by 96 pixels:
// 620 + 36 = 656 and 350 + 48 = 398.
void ClickDeck(TForm1& form) {
  ClickTable(form, 656, 398);
}

// Clicks an item of the menu bar itself where it is drawn, as a player does.
void ClickBarItem(TForm1& form, QAction* item) {
  // actionGeometry() is in the menu bar's own coordinates, and so is the point that mouseClick()
  // takes for that widget; nothing needs mapping.
  QTest::mouseClick(form.menuBar(), Qt::LeftButton, Qt::NoModifier,
                    form.menuBar()->actionGeometry(item).center());
}

}  // namespace

// Each test makes its own window from the fixed seed, so none depends on what another has done to
// the game. A slot ending in _data supplies the rows for the slot of the same name, which runs
// once for each row.
class TWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void windowIsFixedAndCaptioned();
  void tableLiesBelowTheMenuBar();
  void menuTreeAfterStart();
  void panelsOfANewGame();
  void commands_data();
  void commands();
  void greyedSettingsDoNotOpen();
  void undoOnTheBarActsWhenEnabled();
  void exitClosesTheWindow();
  void helpBoxes_data();
  void helpBoxes();
  void notesCarryTheTitle();
  void anOpenBoxTakesNoClicks();
};

void TWindowTest::windowIsFixedAndCaptioned() {
  auto form = ShownForm();
  QCOMPARE(form->windowTitle(), QStringLiteral("Пасьянс \"Velmoria\""));
  // The outer size holds the frame too; the offscreen screen draws a thin one, as a window
  // manager would.
  const QSize outer(777, 555);
  QCOMPARE(form->frameGeometry().size(), outer);
  // How much the frame takes from the outer size depends on the screen, so the inner size is read
  // from the window and only bounded here. The minimum and the maximum must both equal it, and
  // that is what fixes the window.
  const QSize inner = form->size();
  QVERIFY(inner.width() <= 777 && inner.height() <= 555);
  QCOMPARE(form->minimumSize(), inner);
  QCOMPARE(form->maximumSize(), inner);
  const Qt::WindowFlags flags = form->windowFlags();
  QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
  QVERIFY(flags & Qt::WindowMinimizeButtonHint);
  QVERIFY(flags & Qt::WindowCloseButtonHint);
  // A resize request changes nothing.
  form->resize(900, 700);
  QCOMPARE(form->size(), inner);
  QCOMPARE(form->frameGeometry().size(), outer);
}

void TWindowTest::tableLiesBelowTheMenuBar() {
  auto form = ShownForm();
  QCOMPARE(form->centralWidget(), form->Table);
  // A native menu bar would lie outside the window and take no height in it; the comparison with
  // the table's top below needs one drawn inside.
  QVERIFY(!form->menuBar()->isNativeMenuBar());
  const QRect bar = form->menuBar()->geometry();
  const QRect table = form->Table->geometry();
  QCOMPARE(table.left(), 0);
  // QRect::bottom() is the last row inside, not the one after it: a bar 22 pixels high from row 0
  // ends at 21, and the table begins at 22.
  QCOMPARE(table.top(), bar.bottom() + 1);
  QCOMPARE(table.width(), form->width());
  QCOMPARE(table.bottom() + 1, form->StatusBar->geometry().top());
  // The deck, the lowest place, is wholly on the table.
  QVERIFY(table.height() >= 350 + 96);
}

// Compares each menu's actions with a list of what it must hold, in order and by pointer, so an
// extra, missing or swapped item fails. A menu that opens from another is represented by its
// menuAction().
void TWindowTest::menuTreeAfterStart() {
  auto form = ShownForm();
  struct TItem {
    QAction* Action;
    QString Caption;
    bool Enabled;
    bool Checked;
  };
  const std::vector<TItem> bar = {
      {form->N1->menuAction(), QStringLiteral("Игра"), true, false},
      {form->mnu_Settings->menuAction(), QStringLiteral("Настройки"), true, false},
      {form->mnuUndo, QStringLiteral("Отмена"), false, false},
      {form->mnuHelp->menuAction(), QStringLiteral("Справка"), true, false},
  };
  const std::vector<TItem> game = {{form->mnuNewGame, QStringLiteral("Новая игра"), true, false},
                                   {form->mnuExit, QStringLiteral("Выход"), true, false}};
  const std::vector<TItem> settings = {
      {form->mnuRazdacha->menuAction(), QStringLiteral("Раздача"), true, false}};
  const std::vector<TItem> deal = {{form->mnuStrogo, QStringLiteral("Строго"), true, true},
                                   {form->mnuRazno, QStringLiteral("Вразнобой"), true, false}};
  const std::vector<TItem> help = {{form->mnuRules, QStringLiteral("Правила"), true, false},
                                   {form->nmuAuthor, QStringLiteral("Об авторе"), true, false}};
  // The pairs point at the lists above instead of copying them, so those must stay in scope until
  // the loop is done.
  const std::vector<std::pair<QList<QAction*>, const std::vector<TItem>*>> menus = {
      {form->menuBar()->actions(), &bar},         {form->N1->actions(), &game},
      {form->mnu_Settings->actions(), &settings}, {form->mnuRazdacha->actions(), &deal},
      {form->mnuHelp->actions(), &help},
  };
  for (const auto& [actions, items] : menus) {
    // Checked first, since the loop below uses one index for both lists.
    QCOMPARE(actions.size(), static_cast<qsizetype>(items->size()));
    for (std::size_t i = 0; i < items->size(); ++i) {
      const TItem& item = (*items)[i];
      QAction* action = actions[static_cast<qsizetype>(i)];
      QCOMPARE(action, item.Action);
      QCOMPARE(action->text(), item.Caption);
      // An ampersand in an action's text would mark a mnemonic letter; the captions have neither
      // that nor a shortcut.
      QVERIFY2(!action->text().contains(QLatin1Char('&')), qPrintable(item.Caption));
      QVERIFY2(action->shortcut().isEmpty(), qPrintable(item.Caption));
      QCOMPARE(action->isEnabled(), item.Enabled);
      QCOMPARE(action->isChecked(), item.Checked);
      // With no exclusive group Qt will not clear one deal mode's mark when the other is set, so
      // the window has to keep the two in step itself; commands() checks that it does.
      QVERIFY2(action->actionGroup() == nullptr, qPrintable(item.Caption));
    }
  }
  // Plain check marks: both deal-mode items can carry one, the others none.
  QVERIFY(form->mnuStrogo->isCheckable());
  QVERIFY(form->mnuRazno->isCheckable());
  QVERIFY(!form->mnuNewGame->isCheckable());
  QVERIFY(!form->mnuUndo->isCheckable());
  // "Отмена" is a command on the bar, without a submenu.
  QVERIFY(form->mnuUndo->menu() == nullptr);
}

void TWindowTest::panelsOfANewGame() {
  auto form = ShownForm();
  // The deck's 87 cards, the one on the waste and the 16 on the rows make 104, two packs of 52.
  const std::array<QString, kPanelCount> expected = {
      QStringLiteral("Осталось раздач: 2"), QStringLiteral("Карт в колоде: 87"),
      QStringLiteral("Карт в складе: 1"), QStringLiteral("Строгая раздача")};
  QCOMPARE(PanelTexts(*form), expected);
  QVERIFY(!form->StatusBar->isSizeGripEnabled());
  for (int i = 0; i < kPanelCount; ++i) {
    const QLabel* panel = form->Panels[i];
    QCOMPARE(panel->frameShadow(), QFrame::Sunken);
    QCOMPARE(panel->frameShape(), QFrame::Panel);
    QCOMPARE(panel->textFormat(), Qt::PlainText);
    QVERIFY(panel->alignment() & Qt::AlignLeft);
    if (i > 0) {
      const int previousRight = form->Panels[i - 1]->geometry().right();
      // right() is the panel's last column, so the next panel starts one further on, with no gap
      // between them.
      QCOMPARE(panel->geometry().left(), previousRight + 1);
    }
    if (i < kPanelCount - 1) QCOMPARE(panel->width(), 150);
  }
  // The last panel reaches to the bar's right end, apart from the bar's own small margin.
  const QLabel* last = form->Panels[kPanelCount - 1];
  // The point at x = width() lies just past the panel's last column. Mapped to the status bar, it
  // can be set against the bar's width directly; up to 4 pixels may remain.
  const int lastRight = last->mapTo(form->StatusBar, QPoint(last->width(), 0)).x();
  QVERIFY2(form->StatusBar->width() - lastRight <= 4,
           qPrintable(QStringLiteral("the last panel ends at %1 of %2")
                          .arg(lastRight)
                          .arg(form->StatusBar->width())));
  QVERIFY(last->width() > 150);
}

// What each command leaves: the panels, "Отмена", "Настройки" and the two check marks. Each
// row draws from the deck some times first, then chooses one item.
void TWindowTest::commands_data() {
  // `draws` and `randomFirst` prepare the table and `item` names the command under test. The
  // remaining columns are what the window must show afterwards.
  QTest::addColumn<int>("draws");
  QTest::addColumn<bool>("randomFirst");
  QTest::addColumn<QString>("item");
  QTest::addColumn<int>("deck");
  QTest::addColumn<int>("waste");
  QTest::addColumn<QString>("mode");
  QTest::addColumn<bool>("undo");
  QTest::addColumn<bool>("settings");
  QTest::addColumn<bool>("strict");

  const QString strict = QStringLiteral("Строгая раздача");
  const QString random = QStringLiteral("Раздача вразнобой");
  QTest::newRow("new game deals anew")
      << 3 << false << "new" << 87 << 1 << strict << false << true << true;
  // The two draws are thrown away with the old game, but the deal mode carries over to the new
  // one.
  QTest::newRow("new game keeps the random deal")
      << 2 << true << "new" << 87 << 1 << random << false << true << false;
  QTest::newRow("random deal") << 0 << false << "random" << 87 << 1 << random << false << true
                               << false;
  // A checkable action toggles when triggered, so choosing the mode already ticked would clear its
  // mark if the window did not put it back. This row and the next one cover both modes.
  QTest::newRow("strict while strict deals anew")
      << 0 << false << "strict" << 87 << 1 << strict << false << true << true;
  QTest::newRow("random while random deals anew")
      << 0 << true << "random" << 87 << 1 << random << false << true << false;
  QTest::newRow("strict after random")
      << 0 << true << "strict" << 87 << 1 << strict << false << true << true;
  // Two draws bring the deck from 87 to 85 and the waste from 1 to 3; taking one back gives 86 and
  // 2. Undo is then used up, while the settings stay locked because the first draw still stands.
  QTest::newRow("undo takes back the last draw")
      << 2 << false << "undo" << 86 << 2 << strict << false << false << true;
  // The counts show that the command was refused: a new deal would have brought back 87 and 1, but
  // the one draw still stands at 86 and 2.
  QTest::newRow("random is locked after a draw")
      << 1 << false << "random" << 86 << 2 << strict << true << false << true;
  QTest::newRow("strict is locked after a draw")
      << 1 << true << "strict" << 86 << 2 << random << true << false << false;
  QTest::newRow("undo does nothing after a new deal")
      << 0 << false << "undo" << 87 << 1 << strict << false << true << true;
}

void TWindowTest::commands() {
  QFETCH(int, draws);
  QFETCH(bool, randomFirst);
  QFETCH(QString, item);
  QFETCH(int, deck);
  QFETCH(int, waste);
  QFETCH(QString, mode);
  QFETCH(bool, undo);
  QFETCH(bool, settings);
  QFETCH(bool, strict);

  auto form = ShownForm();
  // The mode comes before the draws, because the first draw locks it.
  if (randomFirst) form->mnuRazno->trigger();
  for (int i = 0; i < draws; ++i) ClickDeck(*form);
  // The keys are the names used in the `item` column. They are looked up with at(), so a misspelt
  // one throws instead of yielding a null action.
  const std::map<QString, QAction*> items = {{"new", form->mnuNewGame},
                                             {"random", form->mnuRazno},
                                             {"strict", form->mnuStrogo},
                                             {"undo", form->mnuUndo}};
  // trigger() acts even on an item whose menu is greyed: the window must still keep the
  // check marks as the game has them.
  items.at(item)->trigger();

  // No row draws more than three of the 87 cards, so no pass ends and the first panel reads 2
  // throughout.
  const std::array<QString, kPanelCount> panels = {
      QStringLiteral("Осталось раздач: 2"), kDeckPanel.arg(deck), kWastePanel.arg(waste), mode};
  QCOMPARE(PanelTexts(*form), panels);
  QCOMPARE(form->mnuUndo->isEnabled(), undo);
  QCOMPARE(form->mnu_Settings->menuAction()->isEnabled(), settings);
  QCOMPARE(form->mnuStrogo->isChecked(), strict);
  QCOMPARE(form->mnuRazno->isChecked(), !strict);
  // The marks are held against the game's own mode too, so that the menu and the game cannot drift
  // apart unnoticed.
  QCOMPARE(form->Game->GetStrictDeal(), strict);
}

void TWindowTest::greyedSettingsDoNotOpen() {
  auto form = ShownForm();
  QAction* settings = form->mnu_Settings->menuAction();
  // Opening the menu while it is enabled proves that the click hits the item. Without that, a menu
  // that stays shut later on would prove nothing.
  ClickBarItem(*form, settings);
  QTRY_VERIFY(form->mnu_Settings->isVisible());
  form->mnu_Settings->close();
  // An open popup takes the mouse, so it has to be gone before the next click.
  QTRY_VERIFY(!form->mnu_Settings->isVisible());

  ClickDeck(*form);
  QVERIFY(!settings->isEnabled());
  bool opened = false;
  // Listening for the signal also catches a menu that opens and closes again before the final
  // check, which isVisible() would miss.
  for (QMenu* menu : {form->mnu_Settings, form->mnuRazdacha})
    QObject::connect(menu, &QMenu::aboutToShow, [&opened] { opened = true; });
  ClickBarItem(*form, settings);
  // A click on «Справка» after it: once its menu is open, the greyed one's click is done with.
  ClickBarItem(*form, form->mnuHelp->menuAction());
  QTRY_VERIFY(form->mnuHelp->isVisible());
  form->mnuHelp->close();
  QVERIFY(!opened);
}

void TWindowTest::undoOnTheBarActsWhenEnabled() {
  auto form = ShownForm();
  // Greyed at the start: a click on it is not a command.
  ClickBarItem(*form, form->mnuUndo);
  QCOMPARE(form->Panels[1]->text(), kDeckPanel.arg(87));

  // The draw enables Undo. The click on the bar then returns the card, taking the deck from 86 to
  // 87 and the waste from 2 to 1, and greys the item again.
  ClickDeck(*form);
  QVERIFY(form->mnuUndo->isEnabled());
  QCOMPARE(form->Panels[1]->text(), kDeckPanel.arg(86));
  ClickBarItem(*form, form->mnuUndo);
  QCOMPARE(form->Panels[1]->text(), kDeckPanel.arg(87));
  QCOMPARE(form->Panels[2]->text(), kWastePanel.arg(1));
  QVERIFY(!form->mnuUndo->isEnabled());
}

void TWindowTest::exitClosesTheWindow() {
  // Made before the exit so that a question, if one came up, would be answered and recorded
  // instead of blocking the test.
  TModalCatcher catcher;
  auto form = ShownForm();
  // With a card drawn a game is under way, and even then closing must ask nothing.
  ClickDeck(*form);
  form->mnuExit->trigger();
  QVERIFY(!form->isVisible());
  // Nothing is asked.
  QVERIFY(catcher.Boxes.empty());
}

void TWindowTest::helpBoxes_data() {
  QTest::addColumn<QString>("item");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QString>("text");
  // The caption is compared exactly: the doubled apostrophes and the blank at its end belong to
  // it.
  QTest::newRow("rules") << "rules" << QStringLiteral("Правила игры пасьянса ''Velmoria'' ")
                         << ToQString(texts::kRules);
  QTest::newRow("author") << "author" << QStringLiteral("Пасьянс \"Velmoria\"")
                          << ToQString(texts::kAuthor);
}

void TWindowTest::helpBoxes() {
  QFETCH(QString, item);
  QFETCH(QString, caption);
  QFETCH(QString, text);
  auto form = ShownForm();
  // A draw first makes the state differ from a new game's: had the command dealt anew, the deck
  // panel would go from 86 back to 87 and Undo would be greyed.
  ClickDeck(*form);
  const std::array<QString, kPanelCount> before = PanelTexts(*form);
  {
    TModalCatcher catcher;
    TriggerHelpItem(*form, *(item == "rules" ? form->mnuRules : form->nmuAuthor));
    // The count comes before front(), which must not be called on an empty vector; a failed
    // QCOMPARE leaves the function here.
    QCOMPARE(catcher.Boxes.size(), std::size_t{1});
    const TCaughtBox& box = catcher.Boxes.front();
    QCOMPARE(box.Caption, caption);
    QCOMPARE(box.Text, text);
    QCOMPARE(box.Icon, QMessageBox::NoIcon);
    QCOMPARE(box.ButtonCount, 1);
    QVERIFY(box.HasOk);
  }
  // Closing the box changes nothing in the game.
  QCOMPARE(PanelTexts(*form), before);
  QVERIFY(form->mnuUndo->isEnabled());
}

void TWindowTest::notesCarryTheTitle() {
  auto form = ShownForm();
  TModalCatcher catcher;
  // A note keeps its text as it is: no markup, blanks, tabs and line breaks included.
  const std::string_view note = "Поздравляем ! <b>Пасьянс</b> \n\tКавалеры...";
  // ShowNote opens the box and comes back once the catcher has closed it, so the record can be
  // read on the next line.
  form->ShowNote(note);
  QCOMPARE(catcher.Boxes.size(), std::size_t{1});
  QCOMPARE(catcher.Boxes.front().Caption, QStringLiteral("Пасьянс \"Velmoria\""));
  QCOMPARE(catcher.Boxes.front().Text, ToQString(note));
  QCOMPARE(catcher.Boxes.front().Icon, QMessageBox::NoIcon);
  QCOMPARE(catcher.Boxes.front().ButtonCount, 1);
  QVERIFY(catcher.Boxes.front().HasOk);
}

void TWindowTest::anOpenBoxTakesNoClicks() {
  auto form = ShownForm();
  TModalCatcher catcher;
  // A std::function needs a callable that can be copied, which a captured unique_ptr would
  // prevent. The plain pointer stays valid because `form` is declared before the catcher and so
  // outlives it.
  TForm1* window = form.get();
  // While the rules are open, a player clicks the deck through the window system.
  catcher.Probe = [window] {
    // mapTo() adds the menu bar's height. The click goes to the window handle, not to the table
    // widget, so that it passes through Qt's blocking of windows behind a modal box.
    const QPoint deck = window->Table->mapTo(window, QPoint(656, 398));
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, deck);
    return window->Panels[1]->text() == kDeckPanel.arg(87);
  };
  TriggerHelpItem(*form, *form->mnuRules);
  QCOMPARE(catcher.Boxes.size(), std::size_t{1});
  QVERIFY(catcher.Boxes.front().ProbeResult);
  // Still 87 after the box has closed: the click was dropped, not kept back for later.
  QCOMPARE(form->Panels[1]->text(), kDeckPanel.arg(87));
  // The same click once the box is closed is a draw.
  QTest::mouseClick(form->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    form->Table->mapTo(form.get(), QPoint(656, 398)));
  // This also shows that the point does hit the deck, so it was the open box that stopped the
  // first click.
  QCOMPARE(form->Panels[1]->text(), kDeckPanel.arg(86));
}

}  // namespace velmoria::uitest

// QTEST_MAIN creates the QApplication that widgets need and runs the private slots. The .moc file
// is included after it because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(velmoria::uitest::TWindowTest)
#include "window_test.moc"
