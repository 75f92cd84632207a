#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "game/view.h"

namespace velmoria::replay {

// A text between double quotes, with backslash, quote, line break and tab escaped C-style.
std::string Quoted(std::string_view text);

// Stands in for the window: writes one line per view operation, and answers every modal box
// with OK at once.
class TRecordingView final : public TView {
 public:
  explicit TRecordingView(std::ostream& out) : Out(out) {}

  void ShowNote(std::string_view text) override;
  void SetPanelText(int panel, std::string_view text) override;
  void SetUndoEnabled(bool on) override;
  void SetSettingsEnabled(bool on) override;
  void ShowBox(std::string_view text, std::string_view caption) override;
  void DrawTable(const TTablePictures& pictures) override;
  void SetDealChecks(bool strict, bool random) override;
  void Terminate() override;

  bool Terminated() const { return TerminateAsked; }

 private:
  std::ostream& Out;
  bool TerminateAsked = false;
};

}  // namespace velmoria::replay
