// Destroys an X window from outside its program, as a misbehaving client can, while the
// program's connection stays open (unlike `xdotool windowkill`, which closes the connection).
//
//   velmoria-destroy-window WINDOW_ID       (decimal, or hexadecimal with 0x)
// Exit status 1 when the X server refuses, 2 for a bad command line.
#include <xcb/xcb.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s WINDOW_ID\n", argv[0]);
    return 2;
  }
  char* end = nullptr;
  errno = 0;
  const unsigned long id = std::strtoul(argv[1], &end, 0);
  if (errno != 0 || end == argv[1] || *end != '\0' || id == 0 || id > 0xFFFFFFFFul) {
    std::fprintf(stderr, "%s: '%s' is not a window id\n", argv[0], argv[1]);
    return 2;
  }
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection) != 0) {
    std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
    xcb_disconnect(connection);
    return 1;
  }
  const std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
      xcb_request_check(connection,
                        xcb_destroy_window_checked(connection, static_cast<xcb_window_t>(id))),
      &std::free);
  xcb_disconnect(connection);
  if (error) {
    std::fprintf(stderr, "%s: the X server refused, error %d\n", argv[0], error->error_code);
    return 1;
  }
  return 0;
}
