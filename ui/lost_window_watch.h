#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArray>

class QWidget;

namespace velmoria {

// Ends the program with status 0 when the X server destroys the window from outside, as
// another client can: without a window there is no game to play and no way left to close it.
// A message box destroyed so counts as answered with OK, and play goes on. Under other window
// systems it does nothing.
class TLostWindowWatch final : public QAbstractNativeEventFilter {
 public:
  explicit TLostWindowWatch(const QWidget& window);
  ~TLostWindowWatch() override;
  TLostWindowWatch(const TLostWindowWatch&) = delete;
  TLostWindowWatch& operator=(const TLostWindowWatch&) = delete;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  const QWidget& Window;
};

}  // namespace velmoria
