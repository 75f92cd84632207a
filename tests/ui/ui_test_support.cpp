/*
 * Opens windows for the tests, answers their message boxes and compares the table's pixels with
 * the pictures. A table image comes either from RenderTable, a fresh paint into memory, or from
 * ShownTable, what the screen holds. PlaceShows and GroundIsGreen judge such an image at ratio 1
 * and fill `message` only on a mismatch. TModalCatcher works from a timer because a modal box runs
 * its own event loop inside the call that opens it, so the catcher must exist before that call.
 */
#include "tests/ui/ui_test_support.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QTest>

#include "drawing/card_painter.h"
#include "ui/table_widget.h"

namespace velmoria::uitest {

TModalCatcher::TModalCatcher() {
  Timer.setInterval(5);
  QObject::connect(&Timer, &QTimer::timeout, [this] { Poll(); });
  Timer.start();
}

TModalCatcher::~TModalCatcher() {
  Timer.stop();
}

void TModalCatcher::Poll() {
  auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
  // A tick that finds no visible message box does nothing; the next one, 5 ms later, looks again.
  if (box == nullptr || !box->isVisible()) return;
  TCaughtBox caught;
  caught.Caption = box->windowTitle();
  caught.Text = box->text();
  caught.Icon = box->icon();
  caught.ButtonCount = static_cast<int>(box->buttons().size());
  QAbstractButton* ok = box->button(QMessageBox::Ok);
  caught.HasOk = ok != nullptr;
  if (Probe) caught.ProbeResult = Probe();
  // Stored before the box is answered, so the record is there when the call that opened the box
  // returns.
  Boxes.push_back(caught);
  if (ok != nullptr) {
    ok->click();
  } else {
    // Without an OK button the box is rejected, or it would hold the test up.
    box->reject();
  }
}

void RunQueued() {
  bool reached = false;
  QTimer::singleShot(0, QCoreApplication::instance(), [&reached] { reached = true; });
  if (!QTest::qWaitFor([&reached] { return reached; }))
    qWarning("a call queued did not run: the event loop is stuck");
}

void TriggerHelpItem(TForm1& form, QAction& item) {
  item.trigger();
  // The box opens inside this line, so a TModalCatcher has to be alive by now to close it.
  QCoreApplication::sendPostedEvents(&form, QEvent::MetaCall);
}

std::unique_ptr<TForm1> ShownForm() {
  auto form = std::make_unique<TForm1>(kSeed);
  form->show();
  if (!QTest::qWaitForWindowExposed(form.get())) qWarning("the window was not exposed");
  return form;
}

std::array<QString, kPanelCount> PanelTexts(const TForm1& form) {
  std::array<QString, kPanelCount> texts;
  for (int i = 0; i < kPanelCount; ++i) texts[i] = form.Panels[i]->text();
  return texts;
}

QImage RenderTable(TForm1& form, qreal devicePixelRatio) {
  // The size is in device pixels, rounded to whole ones; the ratio set on the image lets the
  // widget go on painting in table coordinates.
  const QSize size = form.Table->size() * devicePixelRatio;
  QImage image(size, QImage::Format_RGB32);
  image.setDevicePixelRatio(devicePixelRatio);
  // A pixel the paint misses stays magenta and so fails the check for the table green.
  image.fill(Qt::magenta);
  form.Table->render(&image);
  return image;
}

QImage ShownTable(TForm1& form) {
  const QPoint origin = form.Table->mapTo(&form, QPoint(0, 0));
  QImage shown = form.screen()
                     ->grabWindow(form.winId(), origin.x(), origin.y(), form.Table->width(),
                                  form.Table->height())
                     .toImage()
                     .convertToFormat(QImage::Format_RGB32);
  shown.setDevicePixelRatio(1);
  return shown;
}

namespace {

QString SaveForLooking(const QImage& image, const QString& name) {
  const QString path = QDir::current().absoluteFilePath(name);
  image.save(path);
  return path;
}

bool InsideAPlace(int x, int y) {
  for (const TPoint& place : kTablePlaces) {
    // The far edges are left out: x == place.X + kCardWidth is ground already.
    if (x >= place.X && x < place.X + kCardWidth && y >= place.Y && y < place.Y + kCardHeight) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool PlaceShows(const QImage& table, int x, int y, std::int32_t index, const QString& what,
                QString& message) {
  const QImage actual = table.copy(x, y, kCardWidth, kCardHeight);
  const QImage expected = PictureImage(index);
  if (actual == expected) return true;
  // Blanks become hyphens for the file names: "top row 3" gives mismatch-top-row-3-actual.png.
  QString safeName = what;
  safeName.replace(QLatin1Char(' '), QLatin1Char('-'));
  message =
      QStringLiteral("%1 at (%2, %3) is not picture %4; see %5 and %6")
          .arg(what)
          .arg(x)
          .arg(y)
          .arg(index)
          .arg(SaveForLooking(actual, QStringLiteral("mismatch-%1-actual.png").arg(safeName)))
          .arg(SaveForLooking(expected, QStringLiteral("mismatch-%1-expected.png").arg(safeName)));
  return false;
}

bool GroundIsGreen(const QImage& table, QString& message) {
  for (int y = 0; y < table.height(); ++y) {
    for (int x = 0; x < table.width(); ++x) {
      if (InsideAPlace(x, y)) continue;
      if (table.pixel(x, y) == kTableGreen) continue;
      message = QStringLiteral("the ground at (%1, %2) is #%3, not the table green; see %4")
                    .arg(x)
                    .arg(y)
                    .arg(table.pixel(x, y), 8, 16, QLatin1Char('0'))
                    .arg(SaveForLooking(table, QStringLiteral("mismatch-ground.png")));
      return false;
    }
  }
  return true;
}

void ClickTable(TForm1& form, int x, int y, Qt::MouseButton button) {
  QTest::mouseClick(form.Table, button, Qt::NoModifier, QPoint(x, y));
}

}  // namespace velmoria::uitest
