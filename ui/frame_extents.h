#pragma once

#include <QMargins>
#include <optional>

class QWindow;

namespace velmoria {

// The window manager's frame around `window`, asked for before the window is mapped
// (_NET_REQUEST_FRAME_EXTENTS), so that the window can be sized and placed once. None when the
// window is not an X11 window (Wayland, offscreen), when no window manager that answers runs,
// or when no answer comes within a short wait.
std::optional<QMargins> AskFrameExtents(const QWindow& window);

}  // namespace velmoria
