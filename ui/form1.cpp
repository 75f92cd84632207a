#include "ui/form1.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QStatusBar>
#include <QWindow>
#include <algorithm>
#include <utility>

#include "drawing/card_painter.h"
#include "game/texts.h"
#include "ui/held_keys.h"
#include "ui/own_frame.h"
#include "ui/qt_text.h"
#include "ui/settled_keys.h"
#include "ui/table_widget.h"
#include "ui/takes_input.h"

namespace velmoria {

TForm1::TForm1(std::uint32_t seed, TDealCheck* dealCheck) : Strip(CardStripImage()) {
  THeldKeys::WatchFor(*QCoreApplication::instance());
  setWindowTitle(ToQString(texts::kTitle));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  setFixedSize(kFormWidth, kFormHeight);
  FrameOwnWindow(*this, TFrameButtons::MinimiseAndClose);
  // The window manager's frame depends on those flags and on the fixed size.
  FrameQuestion.Ask(*this, [this](QMargins frame) {
    if (WaitingForFrame) {
      WaitingForFrame = false;
      // Out of the native event's handling, which this is called from.
      QTimer::singleShot(0, this, [this] { show(); });
      return;
    }
    if (FitOuterSize(frame)) CentreOnDesktop(frame);
  });
  FrameWaitLimit.setSingleShot(true);
  FrameWaitLimit.setInterval(kFrameWaitLimitMs);
  connect(&FrameWaitLimit, &QTimer::timeout, this, [this] {
    if (!WaitingForFrame) return;
    WaitingForFrame = false;
    FrameNeverTold = true;
    show();
  });
  BuildMenu();
  BuildStatusBar();
  Table = new TTableWidget(*this, this);
  setCentralWidget(Table);
  Game = std::make_unique<TGame>(*this, seed, dealCheck);
}

// The game is dealt last in the constructor; a paint before that has nothing to ask.
void TForm1::FormPaint() {
  if (Game) Game->Paint();
}

void TForm1::FormMouseUp(TMouseButton button, int x, int y) {
  if (TakesInput()) Game->Click(button, x, y);
}

void TForm1::mnuUndoClick() {
  if (TakesInput()) Game->Undo();
}

void TForm1::mnuNewGameClick() {
  if (TakesInput()) Game->NewGame();
}

void TForm1::mnuExitClick() {
  if (TakesInput()) Game->Exit();
}

void TForm1::mnuRulesClick() {
  PostBox([this] { Game->ShowRules(); });
}

void TForm1::nmuAuthorClick() {
  PostBox([this] { Game->ShowAuthor(); });
}

// A help box waits for the player; opened from inside the command, it would keep whoever
// triggered the item waiting too, a screen reader's press among them. So the command only
// posts the box, and returns. A box opened meanwhile still keeps it out.
void TForm1::PostBox(std::function<void()> open) {
  if (!TakesInput()) return;
  QMetaObject::invokeMethod(
      this,
      [this, open = std::move(open)] {
        if (TakesInput()) open();
      },
      Qt::QueuedConnection);
}

void TForm1::mnuStrogoClick() {
  RestoreDealChecks();
  if (TakesInput()) Game->ChooseStrictDeal();
}

void TForm1::mnuRaznoClick() {
  RestoreDealChecks();
  if (TakesInput()) Game->ChooseRandomDeal();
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

void TForm1::ShowBox(std::string_view text, std::string_view caption) {
  QMessageBox box(QMessageBox::NoIcon, ToQString(caption), ToQString(text), QMessageBox::Ok, this);
  box.setTextFormat(Qt::PlainText);
  FrameOwnWindow(box, TFrameButtons::Close);
  ExecSettled(box);
}

void TForm1::DrawTable(const TTablePictures& pictures) {
  Shown = pictures;
  Table->ShowPictures();
}

void TForm1::PaintTable(QPainter& painter) const {
  for (int i = 0; i < kTablePlaceCount; ++i) DrawPicture(painter, Strip, kTablePlaces[i], Shown[i]);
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

// The native window exists now but is not mapped yet: sized and placed here, it appears once,
// in its place, at its size.
void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  if (ShownBefore) return;
  ShownBefore = true;
  const std::optional<QMargins> told = FrameQuestion.Answer();
  FrameToldBefore = told.has_value();
  const QMargins frame = told.value_or(windowHandle()->frameMargins());
  FitOuterSize(frame);
  CentreOnDesktop(frame);
}

// A platform plugin that draws the frame itself makes it only as the window is shown, before
// the window has shown anything. (Under Wayland the window draws its own, in its size.)
void TForm1::setVisible(bool visible) {
  // Shown once the window manager has told the frame it will put around the window, which is
  // an event, however long a busy machine takes over it; the window then appears once, in its
  // place and at its size.
  WaitingForFrame = visible && !ShownBefore && !FrameNeverTold && FrameQuestion.Awaited();
  if (WaitingForFrame) {
    FrameWaitLimit.start();
    return;
  }
  QMainWindow::setVisible(visible);
  if (!visible || !ShownBefore || FrameToldBefore) return;
  const QMargins frame = windowHandle()->frameMargins();
  if (FitOuterSize(frame)) CentreOnDesktop(frame);
}

void TForm1::CentreOnDesktop(QMargins frame) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect desktop = screen->virtualGeometry();
  const int left = std::max(0, (desktop.width() - kFormWidth) / 2);
  const int top = std::max(0, (desktop.height() - kFormHeight) / 2);
  // The window's own top-left corner, inside the frame.
  windowHandle()->setPosition(desktop.left() + left + frame.left(),
                              desktop.top() + top + frame.top());
}

bool TForm1::FitOuterSize(QMargins frame) {
  const QSize inner(kFormWidth - frame.left() - frame.right(),
                    kFormHeight - frame.top() - frame.bottom());
  if (!inner.isValid() || inner == minimumSize()) return false;
  setFixedSize(inner);
  return true;
}

}  // namespace velmoria
