#pragma once
// The close button of the workbench's frame while a guide is open. The
// guide keeps the workbench out of reach, and Qt drops the window system's
// request to close a window that a modal one blocks before the window sees
// it, so the button would do nothing. On X11 this filter sees the request
// (WM_DELETE_WINDOW for the workbench's own window) first and hands it to
// the workbench, which asks whether to abort the run. Unblocked, the request
// takes Qt's way to the window's close event, as any other.

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>

namespace workbench {

class CloseRequests : public QAbstractNativeEventFilter {
 public:
  // The window system's names of the request (X11 atoms).
  struct Atoms {
    std::uint32_t protocols = 0;     // WM_PROTOCOLS
    std::uint32_t deleteWindow = 0;  // WM_DELETE_WINDOW
  };

  // Watches the requests to close `window`, calling `asked` (from the event
  // loop, after the request) for each one made while a modal window blocks
  // it. Looks the atoms up on X11; on any other platform it sees nothing.
  CloseRequests(QWidget& window, std::function<void()> asked);
  // With these atoms, for a test without an X server.
  CloseRequests(QWidget& window, Atoms atoms, std::function<void()> asked);
  ~CloseRequests() override;
  CloseRequests(const CloseRequests&) = delete;
  CloseRequests& operator=(const CloseRequests&) = delete;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  bool Blocked() const;

  QPointer<QWidget> window_;
  Atoms atoms_;
  std::function<void()> asked_;
};

}  // namespace workbench
