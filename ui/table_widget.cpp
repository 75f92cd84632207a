#include "ui/table_widget.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QTimer>
#include <cmath>

#include "ui/form1.h"
#include "ui/keyboard.h"
#include "ui/table_accessible.h"

namespace velmoria {

TTableWidget::TTableWidget(TForm1& form, QWidget* parent) : QWidget(parent), Form(form) {
  // Every pixel is painted, the green first: Qt need not clear the widget beforehand.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // The keys go to the table: it is the window's one widget that takes the focus.
  setFocusPolicy(Qt::StrongFocus);
  setFocus();
  InstallTableAccessibility();
}

void TTableWidget::ShowPictures() {
  // Told from inside a paint, they are painted by it. Before the window is first shown a
  // repaint does nothing, and the first paint shows them.
  if (!Painting) repaint();
  NoteChange();
}

void TTableWidget::NoteChange() {
  if (NamesDue || !QAccessible::isActive()) return;
  NamesDue = true;
  QTimer::singleShot(0, this, [this] {
    NamesDue = false;
    RefreshPlaceNames(this);
  });
}

void TTableWidget::ClickPlace(int place) {
  const TPoint centre = PlaceCentre(place);
  Form.FormMouseUp(TMouseButton::mbLeft, centre.X, centre.Y);
  // A pick-up paints nothing, yet a screen reader is told of it.
  NoteChange();
}

void TTableWidget::paintEvent(QPaintEvent*) {
  // The window's paint handler asks the game, which tells the window its pictures: every
  // paint shows the state of that moment, also under an open box. Then they are painted.
  {
    const QScopedValueRollback painting(Painting, true);
    Form.FormPaint();
  }
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.fillRect(rect(), QColor(kTableGreen));
  Form.PaintTable(painter);
}

void TTableWidget::mouseReleaseEvent(QMouseEvent* event) {
  TMouseButton button;
  switch (event->button()) {
    case Qt::LeftButton:
      button = TMouseButton::mbLeft;
      break;
    case Qt::MiddleButton:
      button = TMouseButton::mbMiddle;
      break;
    case Qt::RightButton:
      button = TMouseButton::mbRight;
      break;
    default:
      return;  // the extra buttons of some mice mean nothing to the game
  }
  // On a high-density screen a position can fall between logical pixels; the click belongs
  // to the pixel it lies in, so a place's outline stays outside the place at every scale.
  const QPointF at = event->position();
  Form.FormMouseUp(button, static_cast<int>(std::floor(at.x())),
                   static_cast<int>(std::floor(at.y())));
  NoteChange();
}

void TTableWidget::keyPressEvent(QKeyEvent* event) {
  const std::optional<int> place = KeyPlace(*event);
  if (!place) {
    QWidget::keyPressEvent(event);
    return;
  }
  ClickPlace(*place);
}

}  // namespace velmoria
