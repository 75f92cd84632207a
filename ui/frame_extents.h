#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QMargins>
#include <cstdint>
#include <functional>
#include <optional>

class QWidget;
struct xcb_connection_t;

namespace velmoria {

// Asks an X11 window manager, before the window is mapped, for the frame it will put around
// the window (_NET_REQUEST_FRAME_EXTENTS), so that the window can be sized and placed once. The
// question goes out as soon as the window is made and the answer is read when the window is
// shown: the window manager works on it while the rest of the window is built, and the
// window waits for the answer before it is shown (see TForm1::setVisible). A window
// manager that does not take the question tells the frame only once it has framed the window;
// that, and any later change of the frame, is passed on as it comes.
class TFrameExtentsQuestion final : public QAbstractNativeEventFilter {
 public:
  TFrameExtentsQuestion() = default;
  ~TFrameExtentsQuestion() override;
  TFrameExtentsQuestion(const TFrameExtentsQuestion&) = delete;
  TFrameExtentsQuestion& operator=(const TFrameExtentsQuestion&) = delete;

  // Makes `window`'s native window, not shown yet, and asks about it; `told` hears of every
  // frame the window manager tells from then on, the answer included. Does nothing when the
  // window is not an X11 window (Wayland, offscreen).
  void Ask(QWidget& window, std::function<void(QMargins)> told);
  // A window manager took the question and has not answered yet.
  bool Awaited() const;
  // The frame the window manager has told; none when it took no question or has not answered.
  std::optional<QMargins> Answer() const;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  std::optional<QMargins> ReadExtents() const;

  xcb_connection_t* Connection = nullptr;
  std::uint32_t Window = 0;
  std::uint32_t ExtentsAtom = 0;
  bool Asked = false;
  std::function<void(QMargins)> Told;
};

}  // namespace velmoria
