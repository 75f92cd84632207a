#pragma once

#include <QImage>
#include <QMainWindow>
#include <QMargins>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "cli/seed.h"
#include "game/game.h"
#include "game/view.h"
#include "ui/frame_extents.h"
#include "ui/lost_window_watch.h"

class QAction;
class QLabel;
class QMenu;
class QPainter;
class QStatusBar;

namespace velmoria {

class TTableWidget;

// The window's outer size, frame and menu bar included.
inline constexpr int kFormWidth = 777;
inline constexpr int kFormHeight = 555;

inline constexpr int kPanelWidth = 150;

// The seed of a game started now: the clock in whole seconds.
using cli::ClockSeed;

// The game's one window. It owns the game, shows what the game tells it through TView and
// hands every click and menu command on to the game; the rules all live in the game.
class TForm1 final : public QMainWindow, public TView {
 public:
  // With `dealCheck` every game dealt is one the check accepts; it must outlive the window.
  explicit TForm1(std::uint32_t seed = ClockSeed(), TDealCheck* dealCheck = nullptr);

  // The window's events and menu commands, each handed on to the game unless a modal box is
  // open: the game waits inside the box for its answer and takes nothing else meanwhile.
  void FormPaint();
  void FormMouseUp(TMouseButton button, int x, int y);
  void mnuUndoClick();
  void mnuNewGameClick();
  void mnuExitClick();
  void mnuRulesClick();
  void nmuAuthorClick();
  void mnuStrogoClick();
  void mnuRaznoClick();

  void ShowNote(std::string_view text) override;
  void SetPanelText(int panel, std::string_view text) override;
  void SetUndoEnabled(bool on) override;
  void SetSettingsEnabled(bool on) override;
  void ShowBox(std::string_view text, std::string_view caption) override;
  void DrawTable(const TTablePictures& pictures) override;
  void SetDealChecks(bool strict, bool random) override;
  void Terminate() override;

  // Paints the pictures the game last sent with DrawTable.
  void PaintTable(QPainter& painter) const;

  void setVisible(bool visible) override;

  // The menu bar's items, in the order they stand; Qt's parent chain owns them.
  QMenu* N1 = nullptr;
  QAction* mnuNewGame = nullptr;
  QAction* mnuExit = nullptr;
  QMenu* mnu_Settings = nullptr;
  QMenu* mnuRazdacha = nullptr;
  QAction* mnuStrogo = nullptr;
  QAction* mnuRazno = nullptr;
  QAction* mnuUndo = nullptr;
  QMenu* mnuHelp = nullptr;
  QAction* mnuRules = nullptr;
  QAction* nmuAuthor = nullptr;

  QStatusBar* StatusBar = nullptr;
  std::array<QLabel*, kPanelCount> Panels{};
  TTableWidget* Table = nullptr;

  // The one game, dealt last in the constructor, once every part of the window it reports to
  // exists.
  std::unique_ptr<TGame> Game;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  // Runs `open` once the command that asked for it has returned, unless a box is open.
  void PostBox(std::function<void()> open);
  void BuildMenu();
  void BuildStatusBar();
  // Puts the window, at its outer size with the window manager's `frame`, in the middle of the
  // desktop.
  void CentreOnDesktop(QMargins frame);
  // Keeps the outer size at 777 x 555 inside the window manager's `frame`; true when that
  // changed the window's size.
  bool FitOuterSize(QMargins frame);
  // Qt flips a check mark by itself when its item is chosen; the marks are the game's to set.
  void RestoreDealChecks();

  const QImage Strip;
  // What the game last told the window to show.
  TTablePictures Shown{};
  bool StrictChecked = false;
  bool RandomChecked = false;
  bool ShownBefore = false;
  TFrameExtentsQuestion FrameQuestion;
  // The window manager told its frame before the window was mapped.
  bool FrameToldBefore = false;
  // The window is to be shown as soon as the window manager tells its frame.
  bool WaitingForFrame = false;
  // A window manager that took the question and keeps its answer keeps the window from being
  // mapped in any case (it maps it); after this long the window is shown without a frame.
  static constexpr int kFrameWaitLimitMs = 10'000;
  QTimer FrameWaitLimit;
  bool FrameNeverTold = false;
  TLostWindowWatch LostWindowWatch{*this};
};

}  // namespace velmoria
