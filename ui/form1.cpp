#include "ui/form1.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>
#include <algorithm>
#include <ctime>

#include "game/texts.h"
#include "ui/card_painter.h"
#include "ui/qt_text.h"
#include "ui/table_widget.h"

namespace velmoria {

std::uint32_t ClockSeed() {
  return static_cast<std::uint32_t>(std::time(nullptr));
}

TForm1::TForm1(std::uint32_t seed, TDealCheck* dealCheck) : Strip(CardStripImage()) {
  setWindowTitle(ToQString(texts::kTitle));
  // A fixed frame with a close and a minimise box and no maximise box.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  BuildMenu();
  BuildStatusBar();
  Table = new TTableWidget(*this, this);
  setCentralWidget(Table);
  setFixedSize(kFormWidth, kFormHeight);
  connect(&FrameTimer, &QTimer::timeout, this, &TForm1::CheckFrame);
  Game.emplace(*this, seed, dealCheck);
}

void TForm1::FormPaint() {
  Game->FormPaint();
}

void TForm1::FormMouseUp(TMouseButton button, int x, int y) {
  Game->FormMouseUp(button, x, y);
}

void TForm1::mnuUndoClick() {
  Game->mnuUndoClick();
}

void TForm1::mnuNewGameClick() {
  Game->mnuNewGameClick();
}

void TForm1::mnuExitClick() {
  Game->mnuExitClick();
}

void TForm1::mnuRulesClick() {
  Game->mnuRulesClick();
}

void TForm1::nmuAuthorClick() {
  Game->nmuAuthorClick();
}

void TForm1::mnuStrogoClick() {
  RestoreDealChecks();
  Game->mnuStrogoClick();
}

void TForm1::mnuRaznoClick() {
  RestoreDealChecks();
  Game->mnuRaznoClick();
}

void TForm1::ShowNote(std::string_view text) {
  ShowBox(text, texts::kTitle);
}

void TForm1::SetPanelText(int panel, std::string_view text) {
  if (panel < 0 || panel >= kPanelCount) return;
  Panels[panel]->setText(ToQString(text));
}

void TForm1::SetUndoEnabled(bool on) {
  mnuUndo->setEnabled(on);
}

// Disabling the menu's own item greys it on the bar and keeps its submenu shut.
void TForm1::SetSettingsEnabled(bool on) {
  mnu_Settings->menuAction()->setEnabled(on);
}

void TForm1::ShowBox(std::string_view text, std::string_view caption) {
  QMessageBox box(QMessageBox::NoIcon, ToQString(caption), ToQString(text), QMessageBox::Ok, this);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

void TForm1::DrawTable(const TTablePictures& pictures) {
  Shown = pictures;
  if (Painter != nullptr) {
    for (int i = 0; i < kTablePlaceCount; ++i)
      DrawPicture(*Painter, Strip, kTablePlaces[i], Shown[i]);
    return;
  }
  // Qt paints only inside a paint event, so a draw from a click or a command repaints the
  // table at once with these pictures. Before the window is first shown this does nothing,
  // and the first paint shows the table.
  Table->RepaintShown();
}

void TForm1::PaintTable(QPainter& painter, bool shownOnly) {
  Painter = &painter;
  if (shownOnly || !Game) {
    DrawTable(Shown);
  } else {
    FormPaint();
  }
  Painter = nullptr;
}

void TForm1::SetDealChecks(bool strict, bool random) {
  StrictChecked = strict;
  RandomChecked = random;
  RestoreDealChecks();
}

void TForm1::RestoreDealChecks() {
  mnuStrogo->setChecked(StrictChecked);
  mnuRazno->setChecked(RandomChecked);
}

// Closing the last window ends the message loop.
void TForm1::Terminate() {
  close();
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (ShownBefore) return;
  ShownBefore = true;
  FitOuterSize();
  CentreOnDesktop();
  // A window manager frames the window a moment after it is shown, and Qt reports no event
  // for that: look for the frame a few times during the first two seconds.
  FrameChecks = 0;
  FrameTimer.start(100);
}

void TForm1::CheckFrame() {
  if (FitOuterSize()) CentreOnDesktop();
  if (++FrameChecks >= 20) FrameTimer.stop();
}

void TForm1::CentreOnDesktop() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect desktop = screen->virtualGeometry();
  const int left = std::max(0, (desktop.width() - kFormWidth) / 2);
  const int top = std::max(0, (desktop.height() - kFormHeight) / 2);
  move(desktop.left() + left, desktop.top() + top);
}

bool TForm1::FitOuterSize() {
  const QSize frame = frameGeometry().size() - geometry().size();
  const QSize inner(kFormWidth - frame.width(), kFormHeight - frame.height());
  if (!inner.isValid() || inner == minimumSize()) return false;
  setFixedSize(inner);
  return true;
}

}  // namespace velmoria
