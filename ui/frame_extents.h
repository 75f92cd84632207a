#pragma once

#include <QMargins>
#include <cstdint>
#include <optional>

class QWidget;
struct xcb_connection_t;

namespace velmoria {

// Asks an X11 window manager, before the window is mapped, for the frame it will put around
// the window (_NET_REQUEST_FRAME_EXTENTS), so that the window can be sized and placed once. The
// question goes out as soon as the window is made and the answer is read when the window is
// shown: the window manager works on it while the rest of the window is built.
class TFrameExtentsQuestion {
 public:
  // Makes `window`'s native window, not shown yet, and asks about it. Asks nothing when the
  // window is not an X11 window (Wayland, offscreen) or no window manager that answers runs.
  void Ask(QWidget& window);
  // The frame; none when nothing was asked or no answer came within a short wait.
  std::optional<QMargins> Answer() const;

 private:
  xcb_connection_t* Connection = nullptr;
  std::uint32_t Window = 0;
  std::uint32_t ExtentsAtom = 0;
};

}  // namespace velmoria
