/*
 * Presents the table to screen readers as a pane whose children are buttons, one for each place.
 * Qt's factory builds the pane's interface, whose constructor makes the children and records their
 * names and the waste's pick-up. Requests read the game's state live; the records serve Refresh,
 * which compares them with that state and announces the differences. A press travels the other
 * way, through a timer to the table's ClickPlace.
 */
#include "ui/table_accessible.h"

#include <QAccessible>
#include <QPointer>
#include <QTimer>

#include "drawing/card_painter.h"
#include "game/geometry.h"
#include "game/place_names.h"
#include "ui/form1.h"
#include "ui/qt_text.h"
#include "ui/table_widget.h"

namespace velmoria {

// One place of the table: a button named with what it shows.
class TPlaceAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  TPlaceAccessible(TTableAccessible& table, int place) : Owner(table), Place(place) {}

  bool isValid() const override { return Owner.isValid(); }
  // No QObject stands behind a place, so Qt cannot find its interface through an object: the pane
  // makes and registers it by hand.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return Owner.window(); }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override { return &Owner; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return Owner.PlaceText(Place);
    if (kind == QAccessible::Description && Place == kWastePlaceIndex && Owner.WastePickedUp())
      return QStringLiteral("карта взята");
    return QString();
  }
  void setText(QAccessible::Text, const QString&) override {}

  // In screen coordinates: kTablePlaces gives the place's top-left corner within the table, and
  // mapToGlobal moves it to the screen.
  QRect rect() const override {
    const TPoint corner = kTablePlaces[Place];
    const QPoint origin = Owner.Table()->mapToGlobal(QPoint(corner.X, corner.Y));
    return {origin, QSize(kCardWidth, kCardHeight)};
  }
  QAccessible::Role role() const override { return QAccessible::Button; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = !Owner.Table()->isVisible();
    if (Place == kWastePlaceIndex) {
      state.selectable = true;
      state.selected = Owner.WastePickedUp();
    }
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast matters: with two base classes the action part lies at another address than the
    // object's start, and a void pointer would lose that difference.
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  QStringList actionNames() const override { return {pressAction()}; }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
  // The click comes after the screen reader's request has been answered: it may open a
  // message box, which waits for the player.
  void doAction(const QString& name) override {
    if (name != pressAction()) return;
    // The lambda takes copies and not `this`, since the place may be deleted before the timer
    // fires. The table is the timer's context as well, so its end cancels the click.
    QPointer<TTableWidget> table = Owner.Table();
    const int place = Place;
    QTimer::singleShot(0, table, [table, place] {
      if (table) table->ClickPlace(place);
    });
  }

 private:
  TTableAccessible& Owner;
  const int Place;
};

TTableAccessible::TTableAccessible(TTableWidget* table)
    : QAccessibleWidget(table, QAccessible::Pane) {
  for (int place = 0; place < kTablePlaceCount; ++place) {
    Places[place] = new TPlaceAccessible(*this, place);
    // The cache owns the interface from now on and gives it an id a screen reader can hold.
    QAccessible::registerAccessibleInterface(Places[place]);
    Names[place] = PlaceText(place);
  }
  PickedUp = WastePickedUp();
}

TTableAccessible::~TTableAccessible() {
  // The cache owns the places, so they are deleted through it by id; a plain delete would leave it
  // holding dangling pointers.
  for (TPlaceAccessible* place : Places)
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(place));
}

QString TTableAccessible::text(QAccessible::Text kind) const {
  if (kind == QAccessible::Name) return QStringLiteral("Стол");
  return QAccessibleWidget::text(kind);
}

TTableWidget* TTableAccessible::Table() const {
  return static_cast<TTableWidget*>(widget());
}

int TTableAccessible::childCount() const {
  return kTablePlaceCount;
}

QAccessibleInterface* TTableAccessible::child(int index) const {
  if (index < 0 || index >= kTablePlaceCount) return nullptr;
  return Places[index];
}

int TTableAccessible::indexOfChild(const QAccessibleInterface* child) const {
  for (int place = 0; place < kTablePlaceCount; ++place) {
    if (Places[place] == child) return place;
  }
  return -1;
}

// Takes screen coordinates, like rect(). A point on the bare table between places gives null.
QAccessibleInterface* TTableAccessible::childAt(int x, int y) const {
  for (TPlaceAccessible* place : Places) {
    if (place->rect().contains(x, y)) return place;
  }
  return nullptr;
}

QString TTableAccessible::PlaceText(int place) const {
  // Without a TForm1 as the table's window, or without a game in it, the name is empty. If the
  // constructor recorded such an empty name, the first Refresh with a game announces the real one.
  const auto* form = dynamic_cast<const TForm1*>(Table()->window());
  if (form == nullptr || !form->Game) return QString();
  return ToQString(PlaceName(*form->Game, place));
}

bool TTableAccessible::WastePickedUp() const {
  const auto* form = dynamic_cast<const TForm1*>(Table()->window());
  if (form == nullptr || !form->Game) return false;
  const TGame& game = *form->Game;
  // A pick-up from the empty waste takes up a card that is not there and fits nowhere.
  return game.GetSelSuit() != -1 && game.PileHasCards(kWasteGroup, kWastePile);
}

void TTableAccessible::Refresh() {
  if (const bool pickedUp = WastePickedUp(); pickedUp != PickedUp) {
    PickedUp = pickedUp;
    // The state in this event marks which flags changed, not their new values: `selected` is set
    // here also when the card is put down. The listener reads the new value from the place's
    // state().
    QAccessible::State changed;
    changed.selected = true;
    QAccessibleStateChangeEvent selection(Places[kWastePlaceIndex], changed);
    QAccessible::updateAccessibility(&selection);
    // The bridge to AT-SPI passes on no change of the selected state: the description's change
    // is what a screen reader hears of.
    QAccessibleEvent description(Places[kWastePlaceIndex], QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&description);
  }
  for (int place = 0; place < kTablePlaceCount; ++place) {
    QString name = PlaceText(place);
    // Only differences are announced, so a refresh after a click that changed nothing stays
    // silent.
    if (name == Names[place]) continue;
    Names[place] = std::move(name);
    QAccessibleEvent event(Places[place], QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
  }
}

namespace {

QAccessibleInterface* TableFactory(const QString&, QObject* object) {
  // TTableWidget declares no Q_OBJECT, so the class name Qt passes cannot tell it from a plain
  // QWidget; the dynamic_cast can. Null leaves other objects to Qt's other factories.
  if (auto* table = dynamic_cast<TTableWidget*>(object)) return new TTableAccessible(table);
  return nullptr;
}

}  // namespace

void InstallTableAccessibility() {
  // Each table widget's constructor calls this, and the static's initialiser runs on the first
  // call only.
  static const bool installed = [] {
    QAccessible::installFactory(TableFactory);
    return true;
  }();
  (void)installed;
}

void RefreshPlaceNames(TTableWidget* table) {
  // The query builds the interface if there is none yet. A new one has just recorded the current
  // names, so its Refresh finds nothing to announce.
  if (auto* names = dynamic_cast<TTableAccessible*>(QAccessible::queryAccessibleInterface(table)))
    names->Refresh();
}

}  // namespace velmoria
