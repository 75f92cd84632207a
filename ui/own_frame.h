#pragma once

#include <QMargins>
#include <QStyleOptionTitleBar>
#include <QWidget>
#include <optional>

class QMenu;
class QToolButton;

namespace velmoria {

// Qt's Wayland plugin draws a frame of its own around a window, with a maximise button and a
// double click that maximises, whatever the window's flags ask; and a window of a fixed size
// that a compositor maximises ends the program. Under Wayland the program's windows go without
// that frame and draw their own instead.
bool DrawsOwnFrame();

enum class TFrameButtons { Close, MinimiseAndClose };

// Under Wayland, gives `window` (a top-level widget of a fixed size, not shown yet) a frame of
// its own with `buttons`, and keeps its size whatever the compositor asks (TNormalSizeKeeper);
// under other window systems, whose window managers frame the window, does nothing.
void FrameOwnWindow(QWidget& window, TFrameButtons buttons);

// The room the frame takes, the same as Qt's Wayland frame took: the menu bar, the table and
// the status bar keep their sizes.
inline constexpr QMargins kOwnFrameMargins{3, 30, 3, 3};

// The window's frame and title bar, drawn in the application's style: the window's icon and
// title, a close button and maybe a minimise button, no maximise. A drag on the title moves the
// window; a click or a double click does nothing. A right click on the title, or a click on the
// icon, opens the window's menu with the buttons' commands. It lies under the window's other
// widgets, across the whole window, and the window keeps its contents inside kOwnFrameMargins.
class TOwnFrame final : public QWidget {
 public:
  // Takes `window`'s flags and margins, and lies under its other widgets.
  TOwnFrame(QWidget& window, TFrameButtons buttons);

  // Null without a minimise button.
  QToolButton* MinimiseButton = nullptr;
  QToolButton* CloseButton = nullptr;

  // Opens the window's menu at `at` (in the frame); it goes when it closes.
  QMenu* OpenSystemMenu(QPoint at);
  // Where the title bar shows the window's icon.
  QRect IconRect() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QToolButton* AddButton(const QString& name);
  void PaintButtons();
  void PlaceButtons();
  QRect TitleRect() const;
  QStyleOptionTitleBar TitleOption() const;

  QWidget& Window;
  // Where the left button went down on the title, until the window moves or it comes up.
  std::optional<QPoint> PressedAt;
};

}  // namespace velmoria
