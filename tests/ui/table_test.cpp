// The painted table and the clicks on it: where a click reaches the game, and that every place
// shows its picture pixel for pixel, on the screen and at a high density.
#include <QMenuBar>
#include <QSet>
#include <QTest>
#include <memory>

#include "drawing/card_painter.h"
#include "game/quiet_view.h"
#include "greedy/greedy_player.h"
#include "tests/ui/ui_test_support.h"
#include "ui/table_widget.h"

namespace velmoria::uitest {
namespace {

// The places as the player sees them, in the game's drawing order: the top row, the bottom
// row, the waste, the deck.
const std::array<QPoint, kTablePlaceCount> kPlaces = {
    QPoint(88, 88),   QPoint(164, 88),  QPoint(240, 88),  QPoint(316, 88),  QPoint(392, 88),
    QPoint(468, 88),  QPoint(544, 88),  QPoint(620, 88),  QPoint(88, 189),  QPoint(164, 189),
    QPoint(240, 189), QPoint(316, 189), QPoint(392, 189), QPoint(468, 189), QPoint(544, 189),
    QPoint(620, 189), QPoint(544, 350), QPoint(620, 350)};

QString PlaceName(int i) {
  if (i < 8) return QStringLiteral("top row %1").arg(i);
  if (i < 16) return QStringLiteral("bottom row %1").arg(i - 8);
  return i == 16 ? QStringLiteral("waste") : QStringLiteral("deck");
}

// Checks all 18 places and the ground of a table image at ratio 1.
void CheckTable(const QImage& table, const TTablePictures& pictures) {
  QString message;
  for (int i = 0; i < kTablePlaceCount; ++i) {
    QVERIFY2(PlaceShows(table, kPlaces[i].x(), kPlaces[i].y(), pictures[i], PlaceName(i), message),
             qPrintable(message));
  }
  QVERIFY2(GroundIsGreen(table, message), qPrintable(message));
}

// The strict deal lays the suits in the columns clubs, diamonds, spades, hearts, twice.
TTablePictures StrictRows(const TTablePictures& pictures) {
  TTablePictures rows = pictures;
  const std::array<int, 4> suits = {0, 1, 3, 2};
  for (int c = 0; c < 8; ++c) {
    rows[c] = FacePicture(suits[c % 4], 4);
    rows[8 + c] = FacePicture(suits[c % 4], 5);
  }
  return rows;
}

// A deal and how many greedy steps lead from its start to a wanted table.
struct TDealPath {
  std::uint32_t Seed = 0;
  int Steps = -1;
};

// Plays greedy games from the tests' seed on until one reaches a table that `wanted` accepts.
TDealPath FindDeal(const std::function<bool(const TGame&)>& wanted) {
  TQuietView view;
  for (std::uint32_t seed = kSeed; seed < kSeed + 2000; ++seed) {
    const auto game = std::make_unique<TGame>(view, seed);
    const int verdicts = view.Verdicts;
    for (int step = 1; step < 1000 && view.Verdicts == verdicts; ++step) {
      greedy::GreedyStep(*game);
      if (wanted(*game)) return {seed, step};
    }
  }
  return {};
}

}  // namespace

class TTableTest : public QObject {
  Q_OBJECT

 private slots:
  void clicksReachTheGameAtTablePixels_data();
  void clicksReachTheGameAtTablePixels();
  void clickThroughTheWindowMeetsTheOrigin();
  void firstTableShowsTheStrictRows();
  void everyPlaceShowsItsPicture_data();
  void everyPlaceShowsItsPicture();
  void emptyDeckShowsWhatIsLeft_data();
  void emptyDeckShowsWhatIsLeft();
  void screenFollowsEveryDraw();
  void paintBeforeShowingDoesNoHarm();
  void wholeScalesRepeatPixels_data();
  void wholeScalesRepeatPixels();
  void fractionalScalesSpreadPixelsEvenly_data();
  void fractionalScalesSpreadPixelsEvenly();
};

// The deck's place is (620, 350) to (691, 446) with both ends strict: its outline pixels are
// not part of it.
void TTableTest::clicksReachTheGameAtTablePixels_data() {
  QTest::addColumn<int>("x");
  QTest::addColumn<int>("y");
  QTest::addColumn<Qt::MouseButton>("button");
  QTest::addColumn<bool>("draws");
  QTest::newRow("left outline") << 620 << 398 << Qt::LeftButton << false;
  QTest::newRow("first column inside") << 621 << 398 << Qt::LeftButton << true;
  QTest::newRow("last column inside") << 690 << 398 << Qt::LeftButton << true;
  QTest::newRow("right outline") << 691 << 398 << Qt::LeftButton << false;
  QTest::newRow("top outline") << 656 << 350 << Qt::LeftButton << false;
  QTest::newRow("first row inside") << 656 << 351 << Qt::LeftButton << true;
  QTest::newRow("last row inside") << 656 << 445 << Qt::LeftButton << true;
  QTest::newRow("bottom outline") << 656 << 446 << Qt::LeftButton << false;
  QTest::newRow("middle button acts") << 621 << 351 << Qt::MiddleButton << true;
  QTest::newRow("right button only repaints") << 656 << 398 << Qt::RightButton << false;
  QTest::newRow("back button means nothing") << 656 << 398 << Qt::BackButton << false;
}

void TTableTest::clicksReachTheGameAtTablePixels() {
  QFETCH(int, x);
  QFETCH(int, y);
  QFETCH(Qt::MouseButton, button);
  QFETCH(bool, draws);
  auto form = ShownForm();
  ClickTable(*form, x, y, button);
  QCOMPARE(form->Game->GetDeckCount(), draws ? 86 : 87);
  QCOMPARE(form->Panels[1]->text(), QStringLiteral("Карт в колоде: %1").arg(draws ? 86 : 87));
}

// A click that the window system delivers to the window lands on the table at the window
// point less the menu bar's height.
void TTableTest::clickThroughTheWindowMeetsTheOrigin() {
  auto form = ShownForm();
  const int barHeight = form->menuBar()->height();
  QVERIFY(barHeight > 0);
  QTest::mouseClick(form->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(620, 398 + barHeight));
  QCOMPARE(form->Game->GetDeckCount(), 87);
  QTest::mouseClick(form->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(656, 350 + barHeight));
  QCOMPARE(form->Game->GetDeckCount(), 87);
  QTest::mouseClick(form->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(621, 351 + barHeight));
  QCOMPARE(form->Game->GetDeckCount(), 86);
}

void TTableTest::firstTableShowsTheStrictRows() {
  auto form = ShownForm();
  TTablePictures pictures = StrictRows(form->Game->TablePictures());
  pictures[17] = kBackPicture;
  const QImage table = RenderTable(*form, 1);
  CheckTable(table, pictures);
  if (QTest::currentTestFailed()) return;
  // The first waste card is a face, never a five or a six: those are all on the rows.
  const std::int32_t waste = form->Game->TablePictures()[16];
  QVERIFY(waste >= 0 && waste < 52);
  QVERIFY(waste % 13 != 4 && waste % 13 != 5);
}

// Tables along a game: the pictures must be those the game describes, whatever they are.
void TTableTest::everyPlaceShowsItsPicture_data() {
  QTest::addColumn<bool>("random");
  QTest::addColumn<int>("draws");
  QTest::addColumn<bool>("undo");
  QTest::newRow("new deal") << false << 0 << false;
  QTest::newRow("random deal") << true << 0 << false;
  QTest::newRow("after draws") << false << 5 << false;
  QTest::newRow("after an undo") << false << 5 << true;
  QTest::newRow("whole deck dealt") << false << 87 << false;
}

void TTableTest::everyPlaceShowsItsPicture() {
  QFETCH(bool, random);
  QFETCH(int, draws);
  QFETCH(bool, undo);
  TModalCatcher catcher;  // the end of a pass may tell the player so
  auto form = ShownForm();
  if (random) form->mnuRazno->trigger();
  for (int i = 0; i < draws && form->Game->GetDeck().HasCards(); ++i) ClickTable(*form, 656, 398);
  if (undo) form->mnuUndo->trigger();
  const TTablePictures pictures = form->Game->TablePictures();
  CheckTable(RenderTable(*form, 1), pictures);
  if (QTest::currentTestFailed()) return;
  CheckTable(ShownTable(*form), pictures);
}

// With the deck empty its place shows the ring while a pass is left and the cross when none
// is; a card given back by Undo brings the back again. The click that counts off the last pass
// draws the table before it lowers the count, so the screen keeps the ring until the window
// is next painted.
void TTableTest::emptyDeckShowsWhatIsLeft_data() {
  QTest::addColumn<int>("dealsLeft");
  QTest::addColumn<bool>("undo");
  QTest::addColumn<std::int32_t>("drawn");
  QTest::addColumn<std::int32_t>("repainted");
  QTest::newRow("ring") << 1 << false << kRingPicture << kRingPicture;
  QTest::newRow("cross after the next paint") << 0 << false << kRingPicture << kCrossPicture;
  QTest::newRow("given back after the ring") << 1 << true << kBackPicture << kBackPicture;
}

void TTableTest::emptyDeckShowsWhatIsLeft() {
  QFETCH(int, dealsLeft);
  QFETCH(bool, undo);
  QFETCH(std::int32_t, drawn);
  QFETCH(std::int32_t, repainted);
  const TDealPath path = FindDeal([dealsLeft, undo](const TGame& game) {
    return !game.GetDeck().HasCards() && game.GetDealsLeft() == dealsLeft &&
           (!undo || game.GetUndoEnabled());
  });
  QVERIFY2(path.Steps > 0, "no deal among those tried reaches this table");

  TModalCatcher catcher;  // the end of the first pass tells the player so
  auto form = std::make_unique<TForm1>(path.Seed);
  form->show();
  QVERIFY(QTest::qWaitForWindowExposed(form.get()));
  for (int step = 0; step < path.Steps; ++step) greedy::GreedyStep(*form->Game);
  if (undo) form->mnuUndo->trigger();

  TTablePictures pictures = form->Game->TablePictures();
  QCOMPARE(pictures[17], repainted);
  pictures[17] = drawn;
  CheckTable(ShownTable(*form), pictures);
  if (QTest::currentTestFailed()) return;

  // An expose paints the table from the game as it is now.
  form->Table->update();
  pictures[17] = repainted;
  QTRY_VERIFY(ShownTable(*form).copy(620, 350, 71, 96) == PictureImage(repainted));
  CheckTable(ShownTable(*form), pictures);
}

// A draw from inside a click goes onto the screen at once, before any later paint.
void TTableTest::screenFollowsEveryDraw() {
  auto form = ShownForm();
  CheckTable(ShownTable(*form), form->Game->TablePictures());
  QSet<std::int32_t> wastes;
  for (int i = 0; i < 6; ++i) {
    ClickTable(*form, 656, 398);
    const TTablePictures pictures = form->Game->TablePictures();
    wastes.insert(pictures[16]);
    CheckTable(ShownTable(*form), pictures);
    if (QTest::currentTestFailed()) return;
  }
  QVERIFY(wastes.size() > 1);
  form->mnuNewGame->trigger();
  CheckTable(ShownTable(*form), form->Game->TablePictures());
}

// The first deal draws before the window is shown; that must neither fail nor leave marks.
void TTableTest::paintBeforeShowingDoesNoHarm() {
  TForm1 form(kSeed);
  QVERIFY(!form.isVisible());
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  CheckTable(ShownTable(form), form.Game->TablePictures());
}

// At a whole device pixel ratio every picture pixel becomes a block of identical device
// pixels: nothing is smoothed.
void TTableTest::wholeScalesRepeatPixels_data() {
  QTest::addColumn<int>("ratio");
  QTest::newRow("2") << 2;
  QTest::newRow("3") << 3;
}

void TTableTest::wholeScalesRepeatPixels() {
  QFETCH(int, ratio);
  auto form = ShownForm();
  const QImage table = RenderTable(*form, ratio);
  const TTablePictures pictures = form->Game->TablePictures();
  for (int i = 0; i < kTablePlaceCount; ++i) {
    const QImage picture = PictureImage(pictures[i]);
    const QPoint corner = kPlaces[i] * ratio;
    for (int dy = 0; dy < picture.height() * ratio; ++dy) {
      for (int dx = 0; dx < picture.width() * ratio; ++dx) {
        // The message is built only for a pixel that differs: for every pixel it would cost
        // most of the test's time.
        const QRgb shown = table.pixel(corner.x() + dx, corner.y() + dy);
        const QRgb wanted = picture.pixel(dx / ratio, dy / ratio);
        if (shown != wanted) {
          QFAIL(qPrintable(QStringLiteral("%1, device pixel (%2, %3): #%4, want #%5")
                               .arg(PlaceName(i))
                               .arg(dx)
                               .arg(dy)
                               .arg(shown, 8, 16, QLatin1Char('0'))
                               .arg(wanted, 8, 16, QLatin1Char('0'))));
        }
      }
    }
  }
}

namespace {

// The picture pixels under one device pixel along one axis, and the length of each within it:
// device pixel `device` against pixels `scale` long laid from `origin` on.
std::vector<std::pair<int, double>> PixelsUnder(int device, double origin, double scale) {
  std::vector<std::pair<int, double>> under;
  for (int pixel = static_cast<int>(std::floor((device - origin) / scale)) - 1;
       origin + scale * pixel < device + 1; ++pixel) {
    const double length = std::min(device + 1.0, origin + scale * (pixel + 1)) -
                          std::max<double>(device, origin + scale * pixel);
    if (length > 1e-9) under.emplace_back(pixel, length);
  }
  return under;
}

}  // namespace

// At a device pixel ratio that is not whole every picture pixel covers the same area, ratio x
// ratio device pixels: a device pixel inside one picture pixel shows its colour exactly, and
// one on a border shows the pixels it lies over in proportion to the area each covers there.
// Repeating pixels instead would make them 1 and 2 device pixels wide in turn at 1.5; plain
// smoothing would blur device pixels that lie inside one picture pixel.
void TTableTest::fractionalScalesSpreadPixelsEvenly_data() {
  QTest::addColumn<qreal>("ratio");
  QTest::newRow("1.25") << qreal(1.25);
  QTest::newRow("1.5") << qreal(1.5);
  QTest::newRow("1.75") << qreal(1.75);
}

void TTableTest::fractionalScalesSpreadPixelsEvenly() {
  QFETCH(qreal, ratio);
  auto form = ShownForm();
  const QImage table = RenderTable(*form, ratio);
  const TTablePictures pictures = form->Game->TablePictures();
  int borders = 0;
  for (int i = 0; i < kTablePlaceCount; ++i) {
    const QImage picture = PictureImage(pictures[i]);
    const QPointF corner = QPointF(kPlaces[i]) * ratio;
    // The device pixels wholly inside the picture; those on its outline mix in the cloth.
    const int left = static_cast<int>(std::ceil(corner.x()));
    const int top = static_cast<int>(std::ceil(corner.y()));
    const int right = static_cast<int>(std::floor(corner.x() + picture.width() * ratio));
    const int bottom = static_cast<int>(std::floor(corner.y() + picture.height() * ratio));
    for (int y = top; y < bottom; ++y) {
      const auto rows = PixelsUnder(y, corner.y(), ratio);
      for (int x = left; x < right; ++x) {
        const auto columns = PixelsUnder(x, corner.x(), ratio);
        std::array<double, 3> wanted{};
        for (const auto& [row, height] : rows) {
          for (const auto& [column, width] : columns) {
            const QRgb colour = picture.pixel(column, row);
            wanted[0] += height * width * qRed(colour);
            wanted[1] += height * width * qGreen(colour);
            wanted[2] += height * width * qBlue(colour);
          }
        }
        const QRgb shown = table.pixel(x, y);
        const std::array<int, 3> got = {qRed(shown), qGreen(shown), qBlue(shown)};
        const bool inside = rows.size() == 1 && columns.size() == 1;
        borders += inside ? 0 : 1;
        for (int c = 0; c < 3; ++c) {
          // A mix is rounded to a whole level; a pixel inside is its colour exactly.
          const double slack = inside ? 0 : 0.5 + 1e-6;
          if (std::abs(got[c] - wanted[c]) > slack) {
            QFAIL(qPrintable(QStringLiteral("%1, device pixel (%2, %3): #%4, want about %5 %6 %7")
                                 .arg(PlaceName(i))
                                 .arg(x - left)
                                 .arg(y - top)
                                 .arg(shown, 8, 16, QLatin1Char('0'))
                                 .arg(wanted[0])
                                 .arg(wanted[1])
                                 .arg(wanted[2])));
          }
        }
      }
    }
  }
  QVERIFY(borders > 0);
}

}  // namespace velmoria::uitest

QTEST_MAIN(velmoria::uitest::TTableTest)
#include "table_test.moc"
