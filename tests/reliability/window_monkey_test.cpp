// The window under a monkey: thousands of random mouse releases, repaints and menu commands,
// greyed items included, sent to TForm1 as Qt delivers them; every modal box is answered as it
// opens. After every event the game keeps its invariants and the window shows the game: the
// panels its counters, the menu items its flags and, now and then checked pixel for pixel, the
// table its piles. A fault prints the seed and the commands as a velmoria-replay script.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <memory>
#include <string>

#include "drawing/card_painter.h"
#include "game/invariants.h"
#include "game/texts.h"
#include "tests/reliability/checked_play.h"
#include "tests/reliability/event_source.h"
#include "tests/ui/ui_test_support.h"
#include "ui/qt_text.h"
#include "ui/table_widget.h"

namespace velmoria::reliability {
namespace {

constexpr int kEventsPerSeed = 10000;
// Grabbing the screen costs a few milliseconds, so the pixels are compared every so often.
constexpr int kPixelCheckEvery = 25;

Qt::MouseButton QtButton(TMouseButton button) {
  switch (button) {
    case TMouseButton::mbLeft:
      return Qt::LeftButton;
    case TMouseButton::mbMiddle:
      return Qt::MiddleButton;
    case TMouseButton::mbRight:
      return Qt::RightButton;
  }
  return Qt::LeftButton;
}

// Hands one command to the window as a player's event would reach it.
void Send(TForm1& form, const replay::TCommand& command) {
  switch (command.Kind) {
    case replay::TCommandKind::Click: {
      const QPoint at(command.X, command.Y);
      if (form.Table->rect().contains(at)) {
        // On the table: through Qt's own routing from the window to the widget under the point.
        QTest::mouseRelease(form.Table, QtButton(command.Button), Qt::NoModifier, at);
      } else {
        // Off the table, where no pointer can release onto it (a grab could): straight to it.
        const QPointF local(command.X, command.Y);
        QMouseEvent release(QEvent::MouseButtonRelease, local, local, local,
                            QtButton(command.Button), Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(form.Table, &release);
      }
      break;
    }
    case replay::TCommandKind::Paint:
      form.Table->repaint();
      break;
    // A greyed item ignores its trigger; the deal-mode items are greyed with the menu above
    // them.
    case replay::TCommandKind::MenuNew:
      form.mnuNewGame->trigger();
      break;
    case replay::TCommandKind::MenuStrict:
      form.mnuStrogo->trigger();
      break;
    case replay::TCommandKind::MenuRandom:
      form.mnuRazno->trigger();
      break;
    case replay::TCommandKind::MenuUndo:
      form.mnuUndo->trigger();
      break;
    case replay::TCommandKind::MenuRules:
      uitest::TriggerHelpItem(form, *form.mnuRules);
      break;
    case replay::TCommandKind::MenuAuthor:
      uitest::TriggerHelpItem(form, *form.nmuAuthor);
      break;
    case replay::TCommandKind::MenuExit:
      form.mnuExit->trigger();
      break;
  }
}

bool KnownBox(const QString& text) {
  for (std::string_view known :
       {texts::kOnePassLeft, texts::kWon, texts::kLost, texts::kRules, texts::kAuthor}) {
    if (text == ToQString(known)) return true;
  }
  return false;
}

// Empty when the window shows what the game holds.
QString CheckWindow(TForm1& form, const uitest::TModalCatcher& catcher, bool pixels) {
  if (QApplication::activeModalWidget() != nullptr)
    return QStringLiteral("a modal box stayed open");
  for (const uitest::TCaughtBox& box : catcher.Boxes) {
    if (!KnownBox(box.Text)) return QStringLiteral("a box said \"%1\"").arg(box.Text);
  }
  const TGame& game = *form.Game;
  if (std::string fault = CheckInvariants(game); !fault.empty()) {
    return QString::fromStdString(fault);
  }
  const std::array<QString, kPanelCount> panels = uitest::PanelTexts(form);
  for (int i = 0; i < kPanelCount; ++i) {
    const QString expected = QString::fromStdString(ExpectedPanelText(game, i));
    if (panels[i] != expected) {
      return QStringLiteral("panel %1 shows \"%2\", the game has \"%3\"")
          .arg(i)
          .arg(panels[i], expected);
    }
  }
  if (form.mnuUndo->isEnabled() != game.GetUndoEnabled())
    return QStringLiteral("Отмена is out of step");
  if (form.mnu_Settings->menuAction()->isEnabled() != game.GetSettingsEnabled()) {
    return QStringLiteral("Настройки is out of step");
  }
  if (form.mnuStrogo->isChecked() != game.GetStrictDeal() ||
      form.mnuRazno->isChecked() == game.GetStrictDeal()) {
    return QStringLiteral("the deal-mode check marks do not match the deal mode");
  }
  if (!pixels) return {};

  const QImage shown = uitest::ShownTable(form);
  const TTablePictures pictures = game.TablePictures();
  for (int i = 0; i < kTablePlaceCount; ++i) {
    const TPoint place = kTablePlaces[i];
    std::int32_t expected = pictures[i];
    // The click that deals the last card of the second pass paints before the pass is counted
    // off: the deck shows the ring until the next repaint.
    if (i == kTablePlaceCount - 1 && expected == kCrossPicture &&
        shown.copy(place.X, place.Y, kCardWidth, kCardHeight) ==
            uitest::PictureImage(kRingPicture)) {
      expected = kRingPicture;
    }
    QString message;
    if (!uitest::PlaceShows(shown, place.X, place.Y, expected, QStringLiteral("place %1").arg(i),
                            message)) {
      return message;
    }
  }
  return {};
}

QString Script(std::uint32_t seed, const TCommands& commands) {
  std::string script = "# seed " + std::to_string(seed) + "\n";
  for (const replay::TCommand& command : commands) script += replay::FormatCommand(command) + "\n";
  return QString::fromStdString(script);
}

}  // namespace

class TWindowMonkeyTest : public QObject {
  Q_OBJECT

 private slots:
  void windowFollowsTheGame_data();
  void windowFollowsTheGame();
};

void TWindowMonkeyTest::windowFollowsTheGame_data() {
  QTest::addColumn<std::uint32_t>("seed");
  for (std::uint32_t seed : {20261218u, 3u, 60u}) {
    QTest::addRow("seed %u", seed) << seed;
  }
}

void TWindowMonkeyTest::windowFollowsTheGame() {
  QFETCH(std::uint32_t, seed);
  uitest::TModalCatcher catcher;
  TEventSource events(seed);
  std::uint32_t runSeed = seed;
  auto form = std::make_unique<TForm1>(runSeed);
  form->show();
  QVERIFY(QTest::qWaitForWindowExposed(form.get()));
  TCommands played;
  TCommands next;
  int exits = 0;
  int clicks = 0;
  int menuCommands = 0;

  for (int event = 1; event <= kEventsPerSeed;) {
    next.clear();
    events.Next(*form->Game, next);
    for (const replay::TCommand& command : next) {
      played.push_back(command);
      clicks += command.Kind == replay::TCommandKind::Click ? 1 : 0;
      menuCommands +=
          command.Kind != replay::TCommandKind::Click && command.Kind != replay::TCommandKind::Paint
              ? 1
              : 0;
      Send(*form, command);
      if (command.Kind == replay::TCommandKind::MenuExit) {
        // "Выход" closes the window; the next run is a new start of the program.
        QVERIFY2(!form->isVisible(), "the window stayed open after Выход");
        ++exits;
        form = std::make_unique<TForm1>(++runSeed);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        played.clear();
        break;
      }
      const QString fault = CheckWindow(*form, catcher, event % kPixelCheckEvery == 0);
      if (!fault.isEmpty()) {
        const std::optional<TFault> headless = PlayChecked(runSeed, played);
        const QString where = headless
                                  ? QString::fromStdString(FaultReport(runSeed, played, *headless))
                                  : QStringLiteral(
                                        "velmoria-replay plays it clean: the window alone is at "
                                        "fault. The commands:\n") +
                                        Script(runSeed, played);
        QFAIL(qPrintable(
            QStringLiteral("seed %1, event %2: %3\n%4").arg(runSeed).arg(event).arg(fault, where)));
      }
      ++event;
    }
  }
  qInfo("%d events (%d mouse releases, %d menu commands), %d boxes answered, %d exits",
        kEventsPerSeed, clicks, menuCommands, static_cast<int>(catcher.Boxes.size()), exits);
}

}  // namespace velmoria::reliability

QTEST_MAIN(velmoria::reliability::TWindowMonkeyTest)
#include "window_monkey_test.moc"
