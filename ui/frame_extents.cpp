/*
 * Asks an X11 window manager how wide a frame it will put around a window, and passes the widths
 * on when they arrive. Ask sends the request and installs the object as a native event filter; the
 * answer comes as a property on the window, which ReadExtents fetches from the server anew each
 * time. Ask has to run first, since it fills in the connection, window and atom the rest relies
 * on. Without X11 it returns early and nothing is awaited.
 */
#include "ui/frame_extents.h"

#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

namespace velmoria {
namespace {

// xcb replies come from malloc, so they need free rather than delete.
struct TFree {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using TReply = std::unique_ptr<T, TFree>;

// Waits for the server's reply. The 0 has the server create an unknown atom, so XCB_ATOM_NONE here
// means the request failed.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const auto length = static_cast<std::uint16_t>(std::strlen(name));
  TReply<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, length, name), nullptr));
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

// `words` counts 32-bit units. A property that is not set still yields a reply, with format 0;
// null means an error.
TReply<xcb_get_property_reply_t> Property(xcb_connection_t* connection, xcb_window_t window,
                                          xcb_atom_t property, xcb_atom_t type,
                                          std::uint32_t words) {
  return TReply<xcb_get_property_reply_t>(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, property, type, 0, words), nullptr));
}

// The atoms of a 32-bit property, such as the root window's _NET_SUPPORTED.
bool ListsAtom(const xcb_get_property_reply_t* reply, xcb_atom_t atom) {
  if (reply == nullptr || reply->format != 32) return false;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
  // The length is in bytes: 12 bytes hold 3 atoms.
  const int count = xcb_get_property_value_length(reply) / 4;
  return std::find(atoms, atoms + count, atom) != atoms + count;
}

}  // namespace

// Connection is set only when Ask got as far as installing the filter; the application may already
// be gone.
TFrameExtentsQuestion::~TFrameExtentsQuestion() {
  if (Connection != nullptr && QCoreApplication::instance() != nullptr)
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

void TFrameExtentsQuestion::Ask(QWidget& window, std::function<void(QMargins)> told) {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (x11 == nullptr || x11->connection() == nullptr) return;
  xcb_connection_t* connection = x11->connection();
  // winId creates the native window if there is none yet, so it can be asked about before it is
  // shown.
  const auto id = static_cast<xcb_window_t>(window.winId());

  TReply<xcb_query_tree_reply_t> tree(
      xcb_query_tree_reply(connection, xcb_query_tree(connection, id), nullptr));
  const xcb_atom_t supported = Atom(connection, "_NET_SUPPORTED");
  const xcb_atom_t request = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
  const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
  if (!tree || extents == XCB_ATOM_NONE) return;
  // Filled in before the filter goes in, because the filter reads them. If the request below is
  // not sent, `told` still hears of new extents, but Answer stays empty.
  Connection = connection;
  Window = id;
  ExtentsAtom = extents;
  Told = std::move(told);
  // Qt asks for the window's property changes itself; its events pass through here.
  QCoreApplication::instance()->installNativeEventFilter(this);

  // Without a window manager, or with one that does not know the request, no answer comes.
  const auto list = Property(connection, tree->root, supported, XCB_ATOM_ATOM, 1024);
  if (!ListsAtom(list.get(), request)) return;
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = id;
  message.type = request;
  xcb_send_event(connection, 0, tree->root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
  // xcb buffers requests; the flush sends this one now.
  xcb_flush(connection);
  Asked = true;
}

bool TFrameExtentsQuestion::Awaited() const {
  return Asked && !ReadExtents();
}

std::optional<QMargins> TFrameExtentsQuestion::Answer() const {
  if (!Asked) return std::nullopt;
  return ReadExtents();
}

std::optional<QMargins> TFrameExtentsQuestion::ReadExtents() const {
  // Four words are 16 bytes; a reply of another size or format counts as not told.
  const auto reply = Property(Connection, Window, ExtentsAtom, XCB_ATOM_CARDINAL, 4);
  if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) != 16)
    return std::nullopt;
  // left, right, top, bottom
  const auto* sides = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
  // QMargins takes left, top, right, bottom, so 1, 2, 30, 4 becomes QMargins(1, 30, 2, 4).
  return QMargins(static_cast<int>(sides[0]), static_cast<int>(sides[2]),
                  static_cast<int>(sides[1]), static_cast<int>(sides[3]));
}

bool TFrameExtentsQuestion::nativeEventFilter(const QByteArray& eventType, void* message,
                                              qintptr*) {
  if (eventType != "xcb_generic_event_t") return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The top bit marks an event sent by another client; masked off, 0x9C and 0x1C both count as a
  // property change.
  if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
  const auto* change = static_cast<const xcb_property_notify_event_t*>(message);
  if (change->window != Window || change->atom != ExtentsAtom ||
      change->state != XCB_PROPERTY_NEW_VALUE)
    return false;
  // The event carries no value, so the property is read again.
  if (const std::optional<QMargins> frame = ReadExtents(); frame && Told) Told(*frame);
  // False lets Qt handle the event as well.
  return false;
}

}  // namespace velmoria
