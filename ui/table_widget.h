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

  // The window has been told new pictures: they go onto the screen at once, the way a draw
  // from inside a click handler does. Every paint paints the pictures last told.
  void ShowPictures();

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
  bool NamesDue = false;
  // While a paint asks the game for the pictures, which it paints next.
  bool Painting = false;
};

}  // namespace velmoria
