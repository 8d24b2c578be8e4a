#include "platform/x11/restore_connection.h"

#include <xcb/randr.h>
#include <xcb/xcb.h>

#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <atomic>
#include <cstdlib>
#include <vector>

namespace platform::x11 {

namespace {

// How long the child process waits at most for the server: a grab held longer than that, or a
// stopped server, is given up on.
constexpr int kPendingMilliseconds = 10'000;

xcb_connection_t* connection = nullptr;
std::vector<xcb_randr_set_crtc_config_cookie_t> sent;
std::atomic<bool> answered{false};

// Closes every descriptor but `kept`: the child holds no other connection open, nor the
// standard streams that a reader waits on to end.
void close_all_but(int kept) {
  if (kept > 0) syscall(SYS_close_range, 0u, static_cast<unsigned int>(kept - 1), 0u);
  syscall(SYS_close_range, static_cast<unsigned int>(kept + 1), UINT_MAX, 0u);
}

}  // namespace

bool open_restore_connection() {
  if (connection) return true;
  xcb_connection_t* opened = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(opened)) {
    xcb_disconnect(opened);
    return false;
  }
  // Both answers are kept: a request sent later must not wait for one.
  const xcb_query_extension_reply_t* randr = xcb_get_extension_data(opened, &xcb_randr_id);
  xcb_randr_query_version_reply_t* version = randr && randr->present
      ? xcb_randr_query_version_reply(
            opened, xcb_randr_query_version(opened, XCB_RANDR_MAJOR_VERSION, XCB_RANDR_MINOR_VERSION),
            nullptr)
      : nullptr;
  if (!version) {
    xcb_disconnect(opened);
    return false;
  }
  std::free(version);
  connection = opened;
  return true;
}

bool send_restore(const RestoreRequests& requests) {
  if (!connection || xcb_connection_has_error(connection) || requests.crtcs.empty()) return false;
  if (requests.screen_width > 0)
    xcb_randr_set_screen_size(connection, requests.root, requests.screen_width,
                              requests.screen_height, requests.screen_width_mm,
                              requests.screen_height_mm);
  for (const CrtcSetting& crtc : requests.crtcs) {
    const std::vector<xcb_randr_output_t> outputs(crtc.outputs.begin(), crtc.outputs.end());
    sent.push_back(xcb_randr_set_crtc_config(
        connection, crtc.crtc, XCB_CURRENT_TIME, requests.config_timestamp, crtc.x, crtc.y,
        crtc.mode, crtc.rotation, static_cast<std::uint32_t>(outputs.size()), outputs.data()));
  }
  return xcb_flush(connection) > 0;
}

bool restore_taken() {
  bool taken = true;
  for (const xcb_randr_set_crtc_config_cookie_t cookie : sent) {
    xcb_randr_set_crtc_config_reply_t* reply =
        xcb_randr_set_crtc_config_reply(connection, cookie, nullptr);
    taken = taken && reply && reply->status == XCB_RANDR_SET_CONFIG_SUCCESS;
    std::free(reply);
  }
  answered = true;
  return taken;
}

void keep_restore_pending() {
  if (!connection || sent.empty() || answered) return;
  const int descriptor = xcb_get_file_descriptor(connection);
  // The child of a process with threads makes only calls that are safe after fork().
  if (fork() != 0) return;
  close_all_but(descriptor);
  pollfd answer{descriptor, POLLIN, 0};
  poll(&answer, 1, kPendingMilliseconds);
  _exit(0);
}

}  // namespace platform::x11
