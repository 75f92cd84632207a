#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "cards/note_sink.h"
#include "game/geometry.h"

namespace velmoria {

// The status bar's panels, left to right.
inline constexpr int kDealsLeftPanel = 0;
inline constexpr int kDeckCountPanel = 1;
inline constexpr int kWasteCountPanel = 2;
inline constexpr int kDealModePanel = 3;
inline constexpr int kPanelCount = 4;

// The picture index of every place, in the order of kTablePlaces.
using TTablePictures = std::array<std::int32_t, kTablePlaceCount>;

// Everything the game asks of the screen. The window implements it; the replay driver and the
// tests record it. ShowNote (from TNoteSink) is the one-button note captioned with the title.
class TView : public TNoteSink {
 public:
  virtual void SetPanelText(int panel, std::string_view text) = 0;
  virtual void SetUndoEnabled(bool on) = 0;
  virtual void SetSettingsEnabled(bool on) = 0;
  // A modal box with its own caption and one OK button; returns once it is closed.
  virtual void ShowBox(std::string_view text, std::string_view caption) = 0;
  virtual void DrawTable(const TTablePictures& pictures) = 0;
  // The check marks of the two deal-mode items, set together.
  virtual void SetDealChecks(bool strict, bool random) = 0;
  // Ends the program: the window closes and nothing is asked.
  virtual void Terminate() = 0;

 protected:
  ~TView() = default;
};

}  // namespace velmoria
