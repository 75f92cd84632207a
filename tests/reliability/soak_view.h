#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/game.h"
#include "game/view.h"

namespace velmoria::reliability {

// Stands in for the window and remembers what it would show now: the last table drawn, the
// four panels, the two menu items and the check marks, and how games ended. Every modal box is
// answered at once.
class TSoakView final : public TView {
 public:
  void ShowNote(std::string_view text) override;
  void SetPanelText(int panel, std::string_view text) override;
  void SetUndoEnabled(bool on) override { UndoShown = on; }
  void SetSettingsEnabled(bool on) override { SettingsShown = on; }
  void ShowBox(std::string_view text, std::string_view caption) override;
  void DrawTable(const TTablePictures& pictures) override;
  void SetDealChecks(bool strict, bool random) override;
  void Terminate() override { Terminated = true; }

  // What the screen shows must follow the game: the panels its counters, the menu items its
  // flags, the table its piles. Empty when it does, else the first difference.
  std::string CheckShown(const TGame& game) const;

  TTablePictures LastDrawn{};
  int Draws = 0;
  int Verdicts = 0;
  int Wins = 0;
  int TurnOvers = 0;
  bool Terminated = false;

 private:
  std::array<std::string, 4> Panels;
  bool UndoShown = false;
  bool SettingsShown = false;
  bool StrictChecked = false;
  bool RandomChecked = false;
  // The first fault seen while the game reported to the view.
  std::string ReportFault;
};

}  // namespace velmoria::reliability
