#pragma once

#include <QByteArray>
#include <optional>
#include <string>

namespace velmoria {

// What stands in the way of the window's display, asked before Qt is, the way Qt's platform
// plugins will ask: nothing when it can be opened, else a few words for the message.

// The X display `name` (X11's DISPLAY form), opened and closed again through libxcb.
std::optional<std::string> XDisplayFault(const QByteArray& name);

// The Wayland display libwayland-client will connect to: WAYLAND_SOCKET's descriptor when it
// is given, else the socket WAYLAND_DISPLAY names (or "wayland-0"), inside XDG_RUNTIME_DIR
// unless the name is a path.
std::optional<std::string> WaylandDisplayFault();

// The frame buffer device of the platform `linuxfb` with its arguments ("linuxfb:fb=/dev/fb1"):
// the one named, else /dev/fb0 or /dev/graphics/fb0, opened for reading and writing.
std::optional<std::string> FrameBufferFault(const QByteArray& platformArguments);

}  // namespace velmoria
