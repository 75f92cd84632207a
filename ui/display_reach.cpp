/*
 * Tries out the display a window would go on before Qt does, and turns a failure into words for a
 * message. The three checks stand alone: each works out a name from its argument or the
 * environment, closes again whatever it opened and keeps nothing between calls. An empty optional
 * means no fault was found.
 */
#include "ui/display_reach.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <QList>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "script/message_text.h"

namespace velmoria {

namespace {

std::string Quoted(const std::string& text) {
  return "\"" + replay::Escaped(text) + "\"";
}

std::string ErrnoText(int error) {
  return std::strerror(error);
}

}  // namespace

std::optional<std::string> XDisplayFault(const QByteArray& name) {
  // xcb_connect returns an object even when it fails, so it is released either way; the error is
  // read first because xcb_disconnect frees it.
  xcb_connection_t* connection = xcb_connect(name.constData(), nullptr);
  const int error = xcb_connection_has_error(connection);
  xcb_disconnect(connection);
  switch (error) {
    case 0:
      return std::nullopt;
    case XCB_CONN_CLOSED_PARSE_ERR:
      return "that is not the name of an X display";
    case XCB_CONN_CLOSED_INVALID_SCREEN:
      return "the X server has no such screen";
    case XCB_CONN_CLOSED_MEM_INSUFFICIENT:
      return "out of memory";
    default:
      return "no X server there took the connection";
  }
}

std::optional<std::string> WaylandDisplayFault() {
  // A compositor that started the program hands it a connected socket.
  if (const char* socket = std::getenv("WAYLAND_SOCKET"); socket != nullptr && *socket != '\0')
    return std::nullopt;
  const char* named = std::getenv("WAYLAND_DISPLAY");
  // An empty variable counts as unset.
  const bool given = named != nullptr && *named != '\0';
  const std::string name = given ? named : "wayland-0";
  std::string path = name;
  // With XDG_RUNTIME_DIR=/run/user/1000, "wayland-1" becomes "/run/user/1000/wayland-1"; an
  // absolute name is used as it stands.
  if (name.front() != '/') {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') {
      if (!given) return "WAYLAND_DISPLAY is not set";
      return Quoted(name) + " (WAYLAND_DISPLAY) lies in XDG_RUNTIME_DIR, which is not set";
    }
    path = std::string(runtime) + "/" + name;
  }
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Equal length is refused too: the copy below needs one more byte for the terminating zero.
  if (path.size() >= sizeof(address.sun_path))
    return Quoted(path) + " is too long a path for a socket";
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return "no socket: " + ErrnoText(errno);
  const int connected = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  // Saved before close, which may overwrite errno.
  const int error = errno;
  close(fd);
  if (connected == 0) return std::nullopt;
  if (!given) return "WAYLAND_DISPLAY is not set";
  return Quoted(name) + " (WAYLAND_DISPLAY) cannot be reached: " + Quoted(path) + ": " +
         ErrnoText(error);
}

std::optional<std::string> FrameBufferFault(const QByteArray& platformArguments) {
  QByteArray device;
  // "linuxfb:fb=/dev/fb1" gives the parts "linuxfb" and "fb=/dev/fb1". The last fb= wins, and an
  // empty one falls back to the defaults.
  for (const QByteArray& argument : platformArguments.split(':')) {
    if (argument.startsWith("fb=")) device = argument.mid(3);
  }
  if (device.isEmpty()) {
    device = "/dev/fb0";
    if (access(device.constData(), F_OK) != 0) device = "/dev/graphics/fb0";
    // Tests whichever path was picked; only existence counts here, and missing rights show up at
    // open.
    if (access(device.constData(), F_OK) != 0)
      return "there is no /dev/fb0 (name one with -platform linuxfb:fb=DEVICE)";
  }
  const int fd = open(device.constData(), O_RDWR | O_CLOEXEC);
  if (fd < 0) return Quoted(device.toStdString()) + ": " + ErrnoText(errno);
  close(fd);
  return std::nullopt;
}

}  // namespace velmoria
