#pragma once

#include <QAccessibleWidget>
#include <QString>
#include <array>

#include "game/view.h"

namespace velmoria {

class TTableWidget;
class TPlaceAccessible;

// What a screen reader sees of the table: one child per place (the 16 piles, the waste, the
// deck, in the order the table draws them), each named with what it shows and pressed like a
// click on it.
class TTableAccessible final : public QAccessibleWidget {
 public:
  explicit TTableAccessible(TTableWidget* table);
  ~TTableAccessible() override;

  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* child) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QString text(QAccessible::Text kind) const override;

  TTableWidget* Table() const;
  // The place's name as the game's state reads now.
  QString PlaceText(int place) const;
  // The waste's card is picked up. The table does not show it; the waste's place reads as
  // selected, described «карта взята».
  bool WastePickedUp() const;
  // Reads every name and the pick-up again and tells the screen reader of each one that
  // changed.
  void Refresh();

 private:
  std::array<TPlaceAccessible*, kTablePlaceCount> Places{};
  std::array<QString, kTablePlaceCount> Names;
  bool PickedUp = false;
};

// Makes Qt build a TTableAccessible for every table widget; once for the program.
void InstallTableAccessibility();

// Reads the names of the table's places again, when a screen reader has asked for them.
void RefreshPlaceNames(TTableWidget* table);

}  // namespace velmoria
