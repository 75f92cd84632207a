#pragma once

#include <QWidget>

#include "resources/card_pictures.h"

namespace velmoria {

class TForm1;

// The client area below the menu bar: its top-left pixel is the origin of the table's
// coordinates. It paints and takes clicks for the window and decides nothing itself.
class TTableWidget final : public QWidget {
 public:
  TTableWidget(TForm1& form, QWidget* parent);

  // Paints what the window has last been told to show, at once and without asking the game,
  // the way a draw from inside a click handler goes straight onto the screen.
  void RepaintShown();

  // A left click in the middle of a place (numbered as the table's pictures), as a key or a
  // screen reader asks for it.
  void ClickPlace(int place);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  // A key that stands for a place clicks the middle of it with the left button.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // The names a screen reader reads follow the table, once the event that changed it is over.
  void NoteChange();

  TForm1& Form;
  bool ShownOnly = false;
  bool NamesDue = false;
};

}  // namespace velmoria
