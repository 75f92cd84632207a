#include "ui/own_frame.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QStyleOption>
#include <QToolButton>
#include <QWindow>

#include "ui/normal_size_keeper.h"
#include "ui/takes_input.h"

namespace velmoria {

namespace {

// The buttons' names, which the window's menu repeats in words.
const QString kMinimiseText = QStringLiteral("Свернуть");
const QString kCloseText = QStringLiteral("Закрыть");

// The side of a button's mark.
constexpr int kMarkSize = 12;

}  // namespace

bool DrawsOwnFrame() {
  return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void FrameOwnWindow(QWidget& window, TFrameButtons buttons) {
  if (!DrawsOwnFrame()) return;
  new TOwnFrame(window, buttons);
  new TNormalSizeKeeper(window);
}

TOwnFrame::TOwnFrame(QWidget& window, TFrameButtons buttons) : QWidget(&window), Window(window) {
  // No frame from Qt; and no frame from a compositor that would draw its own, since Qt does
  // not ask for one on a frameless window. A box stays a dialog of its window.
  window.setWindowFlags(window.windowType() | Qt::FramelessWindowHint);
  window.setContentsMargins(kOwnFrameMargins);
  // A screen reader names the buttons' group.
  setAccessibleName(QStringLiteral("Заголовок окна"));
  if (buttons == TFrameButtons::MinimiseAndClose) {
    MinimiseButton = AddButton(kMinimiseText);
    connect(MinimiseButton, &QToolButton::clicked, this, [this] {
      if (TakesInput()) Window.showMinimized();
    });
  }
  CloseButton = AddButton(kCloseText);
  // The same close as the window system's: the window's close event, then the end. A box's
  // own close button answers it, as its Esc does.
  connect(CloseButton, &QToolButton::clicked, this, [this] {
    if (TakesInput() || QApplication::activeModalWidget() == &Window) Window.close();
  });
  PaintButtons();
  setGeometry(window.rect());
  lower();
  window.installEventFilter(this);
}

QToolButton* TOwnFrame::AddButton(const QString& name) {
  auto* button = new QToolButton(this);
  button->setAutoRaise(true);
  // The keys stay with the table.
  button->setFocusPolicy(Qt::NoFocus);
  button->setToolTip(name);
  button->setAccessibleName(name);
  return button;
}

// The buttons' marks in the title's own text colour, which the style keeps readable on the
// title's ground, active or not.
void TOwnFrame::PaintButtons() {
  const QColor ink =
      palette().color(Window.isActiveWindow() ? QPalette::HighlightedText : QPalette::WindowText);
  const qreal ratio = devicePixelRatioF();
  const auto mark = [ink, ratio](bool close) {
    QPixmap picture(QSize(kMarkSize, kMarkSize) * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(ink, 1.5));
    const QRectF box(2.5, 2.5, kMarkSize - 5, kMarkSize - 5);
    if (close) {
      painter.drawLine(box.topLeft(), box.bottomRight());
      painter.drawLine(box.topRight(), box.bottomLeft());
    } else {
      painter.drawLine(box.bottomLeft(), box.bottomRight());
    }
    return QIcon(picture);
  };
  if (MinimiseButton != nullptr) MinimiseButton->setIcon(mark(false));
  CloseButton->setIcon(mark(true));
}

QRect TOwnFrame::TitleRect() const {
  // Inside the frame's line, which runs round the whole window.
  const int line = kOwnFrameMargins.left();
  return QRect(line, line, width() - 2 * line, kOwnFrameMargins.top() - line);
}

void TOwnFrame::PlaceButtons() {
  const QRect title = TitleRect();
  const int side = title.height() - 6;
  int right = title.right() + 1;
  for (QToolButton* button : {CloseButton, MinimiseButton}) {
    if (button == nullptr) continue;
    right -= side + 2;
    button->setGeometry(right, title.top() + (title.height() - side) / 2, side, side);
  }
}

bool TOwnFrame::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &Window) {
    switch (event->type()) {
      case QEvent::Resize:
        setGeometry(Window.rect());
        PlaceButtons();
        break;
      case QEvent::ActivationChange:
        PaintButtons();
        update();
        break;
      case QEvent::WindowTitleChange:
      case QEvent::WindowIconChange:
        update();
        break;
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TOwnFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QStyleOptionFrame frame;
  frame.initFrom(this);
  frame.lineWidth = kOwnFrameMargins.left();
  if (Window.isActiveWindow()) {
    frame.state |= QStyle::State_Active;
  } else {
    frame.state &= ~QStyle::State_Active;
  }
  painter.fillRect(rect(), palette().window());
  style()->drawPrimitive(QStyle::PE_FrameWindow, &frame, &painter, this);

  QStyleOptionTitleBar title = TitleOption();
  title.text = Window.windowTitle();
  title.icon = Window.windowIcon();
  title.subControls = QStyle::SC_TitleBarLabel | QStyle::SC_TitleBarSysMenu;
  // The styles read the title bar's own state for its colours, as an MDI window sets it.
  title.titleBarState = Window.windowState();
  if (Window.isActiveWindow()) {
    title.state |= QStyle::State_Active;
    title.titleBarState |= QStyle::State_Active;
  } else {
    title.state &= ~QStyle::State_Active;
  }
  style()->drawComplexControl(QStyle::CC_TitleBar, &title, &painter, this);
}

// The title bar as the style paints it and places its icon.
QStyleOptionTitleBar TOwnFrame::TitleOption() const {
  QStyleOptionTitleBar title;
  title.initFrom(this);
  title.rect = TitleRect();
  title.titleBarFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint;
  return title;
}

QRect TOwnFrame::IconRect() const {
  const QStyleOptionTitleBar title = TitleOption();
  return style()->subControlRect(QStyle::CC_TitleBar, &title, QStyle::SC_TitleBarSysMenu, this);
}

// The window's menu, as a window manager's frame offers it: what the buttons do, in words.
QMenu* TOwnFrame::OpenSystemMenu(QPoint at) {
  auto* menu = new QMenu(this);
  menu->setAttribute(Qt::WA_DeleteOnClose);
  if (MinimiseButton != nullptr)
    menu->addAction(kMinimiseText, MinimiseButton, &QToolButton::click);
  menu->addAction(kCloseText, CloseButton, &QToolButton::click);
  menu->popup(mapToGlobal(at));
  return menu;
}

void TOwnFrame::mousePressEvent(QMouseEvent* event) {
  event->accept();
  const QPoint at = event->position().toPoint();
  PressedAt.reset();
  if (at.y() >= kOwnFrameMargins.top()) return;
  if (event->button() == Qt::RightButton ||
      (event->button() == Qt::LeftButton && IconRect().contains(at))) {
    OpenSystemMenu(at);
  } else if (event->button() == Qt::LeftButton) {
    PressedAt = at;
  }
}

// A drag on the title moves the window: the compositor moves it while the button is held, and
// keeps it on the desktop. A click, or a double click, leaves it where it is.
void TOwnFrame::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  if (!PressedAt || !(event->buttons() & Qt::LeftButton) || Window.windowHandle() == nullptr)
    return;
  if ((event->position().toPoint() - *PressedAt).manhattanLength() <
      QApplication::startDragDistance())
    return;
  PressedAt.reset();
  Window.windowHandle()->startSystemMove();
}

void TOwnFrame::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  PressedAt.reset();
}

// A double click on a title maximises a window elsewhere; this window keeps its size.
void TOwnFrame::mouseDoubleClickEvent(QMouseEvent* event) {
  event->accept();
}

}  // namespace velmoria
