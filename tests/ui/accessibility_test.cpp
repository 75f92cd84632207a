// What a screen reader sees of the table: 18 places named from the game and pressed like clicks.
// The offscreen platform has no accessibility bridge, so the name-change events a screen reader
// hears are checked end to end, over AT-SPI (tests/e2e/accessibility_e2e.sh).
#include <QAccessible>
#include <QApplication>
#include <QTest>

#include "game/place_names.h"
#include "tests/ui/ui_test_support.h"
#include "ui/qt_text.h"
#include "ui/table_widget.h"

namespace velmoria::uitest {
namespace {

// The interface belongs to Qt's accessibility cache; callers must not delete it.
QAccessibleInterface* TableInterface(TForm1& form) {
  return QAccessible::queryAccessibleInterface(form.Table);
}

// Compares the names with PlaceName for the game as it stands, so it catches names that lag behind
// the game, not wrong wording. A failed check returns from this helper only; the calling test goes
// on.
void ExpectNamesOfTheGame(TForm1& form) {
  QAccessibleInterface* table = TableInterface(form);
  QVERIFY(table != nullptr);
  QCOMPARE(table->childCount(), 18);
  for (int place = 0; place < 18; ++place) {
    QCOMPARE(table->child(place)->text(QAccessible::Name), ToQString(PlaceName(*form.Game, place)));
  }
}

// Returns before the press has taken effect, so callers must wait for the result with a QTRY_
// macro. Place is 0 ... 17: eight top piles, eight bottom piles, the waste, the deck.
void Press(TForm1& form, int place) {
  QAccessibleInterface* child = TableInterface(form)->child(place);
  QAccessibleActionInterface* action = child->actionInterface();
  QVERIFY(action != nullptr);
  action->doAction(QAccessibleActionInterface::pressAction());
}

}  // namespace

// Qt Test runs each private slot as a test. Each one shows a form of its own, so play in one does
// not reach the next.
class TAccessibilityTest : public QObject {
  Q_OBJECT

 private slots:
  void theTableHasAPlaceForEachPicture();
  void pressingThePlacesPlays();
  void namesFollowKeysAndMenus();
};

void TAccessibilityTest::theTableHasAPlaceForEachPicture() {
  auto form = ShownForm();
  QAccessibleInterface* table = TableInterface(*form);
  QCOMPARE(table->text(QAccessible::Name), QStringLiteral("Стол"));
  ExpectNamesOfTheGame(*form);
  // The fixed texts here hold for the deal that ShownForm starts with. Places count from 0 but
  // piles are spoken from 1, so place 2 is the third pile.
  QCOMPARE(table->child(2)->text(QAccessible::Name),
           QStringLiteral("Верхний ряд, 3-я стопка: пятёрка пик"));
  QCOMPARE(table->child(17)->text(QAccessible::Name), QStringLiteral("Колода: 87 карт"));
  const QPoint origin = form->Table->mapToGlobal(QPoint(0, 0));
  // Each place covers its picture, and a point on the picture finds it.
  const QPoint corners[] = {{88, 88}, {164, 88}, {88, 189}, {620, 189}, {544, 350}, {620, 350}};
  // Paired by index with the corners above. Piles stand 76 pixels apart: place 15 is the eighth of
  // its row, at 88 + 7 * 76 = 620.
  const int places[] = {0, 1, 8, 15, 16, 17};
  for (int i = 0; i < 6; ++i) {
    QAccessibleInterface* child = table->child(places[i]);
    QCOMPARE(child->rect(), QRect(origin + corners[i], QSize(71, 96)));
    QCOMPARE(child->role(), QAccessible::Button);
    QCOMPARE(child->parent(), table);
    QCOMPARE(table->indexOfChild(child), places[i]);
    const QPoint middle = origin + corners[i] + QPoint(35, 48);
    // Compares pointers, so the table must hand out the same interface for a place every time it
    // is asked.
    QCOMPARE(table->childAt(middle.x(), middle.y()), child);
    QCOMPARE(child->actionInterface()->actionNames(),
             QStringList{QAccessibleActionInterface::pressAction()});
  }
  // Between the piles there is no place.
  const QPoint gap = origin + QPoint(161, 100);
  // The first picture covers x 88 ... 158 and the second starts at 164, so 161 falls between them.
  QCOMPARE(table->childAt(gap.x(), gap.y()), nullptr);
}

void TAccessibilityTest::pressingThePlacesPlays() {
  auto form = ShownForm();
  ExpectNamesOfTheGame(*form);
  // The press is a click once the request is answered.
  Press(*form, 17);
  // Still 87 right after the press: the action must return before the game moves.
  QCOMPARE(form->Game->GetDeckCount(), 87);
  QTRY_COMPARE(form->Game->GetDeckCount(), 86);
  QCOMPARE(TableInterface(*form)->child(17)->text(QAccessible::Name),
           QStringLiteral("Колода: 86 карт"));
  ExpectNamesOfTheGame(*form);

  // Turn cards until the waste's card fits a pile, then lay it there through the places.
  for (int deal = 0; deal < 88; ++deal) {
    Press(*form, 16);
    QTRY_VERIFY(form->Game->GetSelSuit() != -1);
    const TCard picked(form->Game->GetSelSuit(), form->Game->GetSelRank());
    for (int place = 0; place < 16; ++place) {
      const std::int32_t row = place < 8 ? kTopRow : kBottomRow;
      const TCard top = form->Game->PeekTopCard(row, place % 8);
      // Top piles go down and bottom piles go up: a four of spades fits a top pile showing the
      // five or a bottom pile showing the three. The queen on a top pile and the king on a bottom
      // one are passed over.
      const bool fits = top.Suit == picked.Suit &&
                        (row == kTopRow ? top.Rank == picked.Rank + 1 && picked.Rank != kQueen
                                        : top.Rank + 1 == picked.Rank && picked.Rank != kKing);
      if (!fits) continue;
      // The name and the waste count are taken before the press, to be compared with those after
      // it.
      const QString before = TableInterface(*form)->child(place)->text(QAccessible::Name);
      const std::int32_t waste = form->Game->GetWasteCount();
      Press(*form, place);
      QTRY_COMPARE(form->Game->GetWasteCount(), waste - 1);
      QVERIFY(TableInterface(*form)->child(place)->text(QAccessible::Name) != before);
      // The part before the colon names the pile and must stay; only the card after it changes.
      QCOMPARE(TableInterface(*form)->child(place)->text(QAccessible::Name),
               before.section(QLatin1Char(':'), 0, 0) + QStringLiteral(": ") +
                   ToQString(SpokenCardName(picked)));
      ExpectNamesOfTheGame(*form);
      return;
    }
    Press(*form, 17);
    // Without this wait the next round's check for a picked card would pass at once on the old
    // one.
    QTRY_VERIFY(form->Game->GetSelSuit() == -1);
  }
  QFAIL("no card fitted a pile in a whole pass");
}

// Key and menu calls change the game before they return, so the names are checked at once, without
// the waiting that presses need.
void TAccessibilityTest::namesFollowKeysAndMenus() {
  auto form = ShownForm();
  QTest::keyClick(form->windowHandle(), Qt::Key_Space);
  QCOMPARE(TableInterface(*form)->child(17)->text(QAccessible::Name),
           QStringLiteral("Колода: 86 карт"));
  form->mnuUndoClick();
  QCOMPARE(TableInterface(*form)->child(17)->text(QAccessible::Name),
           QStringLiteral("Колода: 87 карт"));
  form->mnuRaznoClick();
  // No fixed text is expected here, only that the names agree with the game as it now stands.
  ExpectNamesOfTheGame(*form);
}

}  // namespace velmoria::uitest

// The .moc include below is needed because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(velmoria::uitest::TAccessibilityTest)
#include "accessibility_test.moc"
