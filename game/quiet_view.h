#pragma once

#include <string_view>

#include "game/view.h"

namespace velmoria {

// A view that shows nothing and only notes how the games it watched ended.
class TQuietView final : public TView {
 public:
  void ShowNote(std::string_view text) override;
  void SetPanelText(int, std::string_view) override {}
  void SetUndoEnabled(bool) override {}
  void SetSettingsEnabled(bool) override {}
  void ShowBox(std::string_view, std::string_view) override {}
  void DrawTable(const TTablePictures&) override {}
  void SetDealChecks(bool, bool) override {}
  void Terminate() override {}

  int Verdicts = 0;
  int Wins = 0;
  // Notes other than a verdict: the deck's failure messages, which play never shows.
  int OtherNotes = 0;
};

}  // namespace velmoria
