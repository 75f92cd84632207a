#pragma once

#include <QMargins>
#include <QWidget>

class QToolButton;

namespace velmoria {

// Qt's Wayland plugin draws a frame of its own around a window, with a maximise button and a
// double click that maximises, whatever the window's flags ask. Under Wayland the window goes
// without it and draws this frame instead.
bool DrawsOwnFrame();

// The room the frame takes, the same as Qt's Wayland frame took: the menu bar, the table and
// the status bar keep their sizes.
inline constexpr QMargins kOwnFrameMargins{3, 30, 3, 3};

// The window's frame and title bar, drawn in the application's style: the window's icon and
// title, a minimise and a close button, no maximise. A press on the title moves the window; a
// double click does nothing. It lies under the window's other widgets, across the whole window,
// and the window keeps its contents inside kOwnFrameMargins.
class TOwnFrame final : public QWidget {
 public:
  // Takes `window`'s flags and margins; made before the window's other widgets, so that they
  // lie above it.
  explicit TOwnFrame(QWidget& window);

  QToolButton* MinimiseButton = nullptr;
  QToolButton* CloseButton = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QToolButton* AddButton(const QString& name);
  void PaintButtons();
  void PlaceButtons();
  QRect TitleRect() const;

  QWidget& Window;
};

}  // namespace velmoria
