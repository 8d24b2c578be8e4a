#include "platform/x11/stacking_guard.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>

namespace platform::x11 {

namespace {

using Clock = std::chrono::steady_clock;

// Another client that raises its window whenever the run raises its own would have the two
// raise each other without end; the guard restacks at most this often.
constexpr auto kRestackSpacing = std::chrono::milliseconds(4);

// How long the end of the process waits for the thread to stop talking to the server.
constexpr auto kStopPatience = std::chrono::milliseconds(100);

struct Guard {
  std::mutex mutex;
  std::condition_variable stopped_changed;
  std::vector<StackOrder> orders;
  ::Display* display = nullptr;  // the guard thread's alone, once it runs
  int wake_read = -1;
  int wake_write = -1;
  bool stopped = false;
};
// Never destroyed: the thread waits on the server until the process ends.
Guard& guard = *new Guard;

std::vector<StackOrder> orders_now() {
  const std::lock_guard lock(guard.mutex);
  return guard.orders;
}

// The window whose place in the stack an event may have changed; None for other events.
Window moved_in_stack(const XEvent& event) {
  switch (event.type) {
    case MapNotify:
      return event.xmap.window;
    case ConfigureNotify:
      return event.xconfigure.window;
    case CirculateNotify:
      return event.xcirculate.window;
    case ReparentNotify:
      return event.xreparent.window;
    default:
      return None;
  }
}

// The order that holds `window`; null where it is none of ours.
const StackOrder* order_of(const std::vector<StackOrder>& orders, Window window) {
  for (const StackOrder& order : orders)
    for (const Window ours : order.top_down)
      if (ours == window) return &order;
  return nullptr;
}

bool is_ours(const std::vector<StackOrder>& orders, Window window) {
  return order_of(orders, window) != nullptr;
}

// One of ours taken off the root by another client goes back there at once, mapped; the
// program's thread then moves it back into place, and takes the grabs again, which a window
// that is not viewable loses.
void take_back(::Display* display, const std::vector<StackOrder>& orders,
               const XReparentEvent& event) {
  const StackOrder* order = order_of(orders, event.window);
  if (!order || event.parent == order->root) return;
  XReparentWindow(display, event.window, order->root, 0, 0);
  XMapRaised(display, event.window);
}

// Waits for an event of the guard's connection; false once the process ends.
bool next_event(::Display* display, XEvent& event) {
  while (XPending(display) == 0) {
    pollfd watched[] = {{ConnectionNumber(display), POLLIN, 0}, {guard.wake_read, POLLIN, 0}};
    poll(watched, 2, -1);
    if (watched[1].revents) return false;
  }
  XNextEvent(display, &event);
  return true;
}

void keep_on_top(::Display* display) {
  Clock::time_point next_restack{};
  XEvent event;
  while (next_event(display, event)) {
    Window moved = moved_in_stack(event);
    if (moved == None) continue;
    const std::vector<StackOrder> orders = orders_now();
    if (event.type == ReparentNotify) take_back(display, orders, event.xreparent);
    // A burst of notices is answered once; another client's window that moved may lie above
    // ours, and is answered without asking first. Notices of the run's own windows, as after
    // its own restack, are looked into.
    bool others_moved = !is_ours(orders, moved);
    while (XPending(display) > 0) {
      XNextEvent(display, &event);
      moved = moved_in_stack(event);
      if (event.type == ReparentNotify) take_back(display, orders, event.xreparent);
      others_moved = others_moved || (moved != None && !is_ours(orders, moved));
    }
    if (!others_moved && stacked_on_top(display, orders)) continue;
    std::this_thread::sleep_until(next_restack);
    put_on_top(display, orders);
    next_restack = Clock::now() + kRestackSpacing;
  }
  const std::lock_guard lock(guard.mutex);
  guard.stopped = true;
  guard.stopped_changed.notify_all();
}

// The windows go as the process ends; the thread stops first, so that it neither raises
// windows that are being taken down nor talks to the server while Xlib itself is torn down.
void stop_guard() {
  const char byte = 0;
  if (write(guard.wake_write, &byte, 1) != 1) return;
  std::unique_lock lock(guard.mutex);
  guard.stopped_changed.wait_for(lock, kStopPatience, [] { return guard.stopped; });
}

bool start_guard(::Display* display) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return false;
  guard.wake_read = ends[0];
  guard.wake_write = ends[1];
  try {
    std::thread(keep_on_top, display).detach();
  } catch (const std::system_error&) {
    close(ends[0]);
    close(ends[1]);
    return false;
  }
  std::atexit(stop_guard);
  return true;
}


}  // namespace

bool guard_stacking(const std::vector<StackOrder>& orders) {
  const std::lock_guard lock(guard.mutex);
  guard.orders = orders;
  if (!guard.display) {
    ::Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    // The roots stay those of the first call: the thread alone talks to its connection then.
    for (const StackOrder& order : orders) XSelectInput(display, order.root, SubstructureNotifyMask);
    XFlush(display);
    if (!start_guard(display)) {
      XCloseDisplay(display);
      return false;
    }
    guard.display = display;
  }
  return true;
}

}  // namespace platform::x11
