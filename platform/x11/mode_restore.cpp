#include "platform/x11/mode_restore.h"

#include <X11/Xlib.h>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/x11/desk_modes.h"

namespace platform::x11 {

namespace {

// Once the server has answered, the restore is seen through: a server that answers a new
// connection is running, and gives the modes back in milliseconds.
constexpr auto kFinishPatience = std::chrono::seconds(1);

struct Restore {
  std::mutex mutex;
  std::condition_variable changed;
  bool started = false;
  bool answered = false;
  bool done = false;
};

// Never destroyed: the restoring thread, or one waiting for it, may outlive the exit handlers
// and static destructors of the thread that ends the process.
Restore& restore = *new Restore;

void restore_over_own_connection() {
  // Waits for ever where the server does not answer; the process ends without this thread.
  ::Display* display = XOpenDisplay(nullptr);
  if (display) {
    const std::lock_guard lock(restore.mutex);
    restore.answered = true;
    restore.changed.notify_all();
  }
  if (display) {
    restore_modes(display);
    XCloseDisplay(display);
  }
  const std::lock_guard lock(restore.mutex);
  restore.done = true;
  restore.changed.notify_all();
}

}  // namespace

bool give_modes_back(std::chrono::milliseconds patience) {
  std::unique_lock lock(restore.mutex);
  if (!restore.started) {
    restore.started = true;
    if (!modes_switched()) {
      restore.done = true;
    } else {
      try {
        std::thread(restore_over_own_connection).detach();
      } catch (const std::system_error&) {
        return false;  // no thread to be had: the modes stay as they are
      }
    }
  }
  if (!restore.changed.wait_for(lock, patience, [] { return restore.done || restore.answered; }))
    return false;
  return restore.changed.wait_for(lock, kFinishPatience, [] { return restore.done; });
}

}  // namespace platform::x11
