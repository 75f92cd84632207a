#pragma once

#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "game/game.h"
#include "ui/form1.h"

namespace velmoria::uitest {

// Every test deals from the same seed, so the deals are the same on every run.
inline constexpr std::uint32_t kSeed = 20240611;

// What a modal message box showed before the catcher answered it.
struct TCaughtBox {
  QString Caption;
  QString Text;
  QMessageBox::Icon Icon = QMessageBox::NoIcon;
  int ButtonCount = 0;
  bool HasOk = false;
  // What `Probe` saw while the box was open.
  bool ProbeResult = false;
};

// Answers every modal message box that opens while it lives by pressing its OK button, the way
// a player would, and notes what each box showed. `Probe` runs while a box is still open.
class TModalCatcher {
 public:
  TModalCatcher();
  ~TModalCatcher();
  TModalCatcher(const TModalCatcher&) = delete;
  TModalCatcher& operator=(const TModalCatcher&) = delete;

  std::vector<TCaughtBox> Boxes;
  std::function<bool()> Probe;

 private:
  void Poll();
  QTimer Timer;
};

// Triggers a help item of `form` and opens its box at once: the window opens it only once the
// command has returned, and this runs what the command posted to the window (and nothing else
// posted).
void TriggerHelpItem(TForm1& form, QAction& item);

// A window built with the tests' seed and shown (on the offscreen screen).
std::unique_ptr<TForm1> ShownForm();

std::array<QString, kPanelCount> PanelTexts(const TForm1& form);

// The table as the window paints it, rendered at the given device pixel ratio.
QImage RenderTable(TForm1& form, qreal devicePixelRatio);

// The table as it is on the screen now, read back from the window's backing store.
QImage ShownTable(TForm1& form);

// One picture of the set at device pixel ratio 1, read word by word from the compiled-in
// pictures (not through the window's own image of them).
QImage PictureImage(std::int32_t index);
// The window icon, likewise.
QImage IconPicture();

// Checks that the place with its top-left pixel at `x`, `y` of a table image at ratio 1 shows
// picture `index`, pixel for pixel. On a mismatch both images are saved as PNG files beside
// the test for a person to look at, and the message names them.
bool PlaceShows(const QImage& table, int x, int y, std::int32_t index, const QString& what,
                QString& message);

// Checks that every pixel outside the 18 places is the table green.
bool GroundIsGreen(const QImage& table, QString& message);

// Handles the events and calls queued so far, and returns once a call queued after them has
// run: what a queued click or command did is then done.
void RunQueued();

// A click on the table widget at table coordinates.
void ClickTable(TForm1& form, int x, int y, Qt::MouseButton button = Qt::LeftButton);

}  // namespace velmoria::uitest
