/*
 * Intercepts the window manager's close request, a WM_PROTOCOLS client message carrying
 * WM_DELETE_WINDOW, for one window while a different modal widget is active, and calls the asked
 * callback on a later event-loop turn instead. The atoms are looked up on the application's X
 * connection; without that connection both are 0 and no filter is installed, so nothing is
 * intercepted.
 */
#include "CloseRequests.h"

#include <xcb/xcb.h>

#include <QApplication>
#include <QTimer>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace workbench {
namespace {

// The atom of that name on the application's X connection; 0 without one.
std::uint32_t atom(xcb_connection_t* connection, const char* name) {
  // With only_if_exists set to 1 the atom is never created, and a failed request yields a null
  // reply and 0.
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(std::strlen(name)), name);
  // Replies from xcb are malloc-allocated and must be released with free.
  const std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
  return reply ? reply->atom : 0;
}

CloseRequests::Atoms x11Atoms() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection) return {};
  return {atom(connection, "WM_PROTOCOLS"), atom(connection, "WM_DELETE_WINDOW")};
}

}  // namespace

CloseRequests::CloseRequests(QWidget& window, std::function<void()> asked)
    : CloseRequests(window, x11Atoms(), std::move(asked)) {}

CloseRequests::CloseRequests(QWidget& window, Atoms atoms, std::function<void()> asked)
    : window_(&window), atoms_(atoms), asked_(std::move(asked)) {
  if (atoms_.protocols && atoms_.deleteWindow && qApp) qApp->installNativeEventFilter(this);
}

CloseRequests::~CloseRequests() {
  if (qApp) qApp->removeNativeEventFilter(this);
}

bool CloseRequests::Blocked() const {
  const QWidget* modal = QApplication::activeModalWidget();
  // A close is taken over only while some other widget is modal; closes at other times pass
  // through to Qt.
  return modal && modal != window_;
}

bool CloseRequests::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "xcb_generic_event_t" || !message || !window_) return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // Masking with 0x7F clears the bit that marks events delivered through SendEvent, which is how
  // these requests arrive.
  if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) return false;
  const auto* request = static_cast<const xcb_client_message_event_t*>(message);
  if (request->format != 32 || request->type != atoms_.protocols ||
      request->data.data32[0] != atoms_.deleteWindow ||
      request->window != static_cast<xcb_window_t>(window_->internalWinId()) || !Blocked())
    return false;
  // Not from inside the window system's event: the question opens a loop.
  QTimer::singleShot(0, window_.data(), asked_);
  // Returning true consumes the event, so Qt does not handle the close itself.
  return true;
}

}  // namespace workbench
