#include "platform/x11/mode_restore.h"

#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/x11/desk_connection.h"
#include "platform/x11/desk_modes.h"
#include "platform/x11/restore_connection.h"

namespace platform::x11 {

namespace {

// Once the server has answered, the restore is seen through: a server that answers is running,
// and gives the modes back in milliseconds.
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

void note(bool Restore::*flag) {
  const std::lock_guard lock(restore.mutex);
  restore.*flag = true;
  restore.changed.notify_all();
}

bool works(::Display* display) {
  return display && !xcb_connection_has_error(XGetXCBConnection(display));
}

// The desk's own connection where it still works, else a new one. Opening one waits for ever
// where the server does not answer; the process then ends without this thread.
void restore_from_desk_as_it_stands() {
  ::Display* own = desk_connection();
  ::Display* display = works(own) ? own : XOpenDisplay(nullptr);
  if (display) {
    note(&Restore::answered);
    restore_modes(display);
    if (display != own) XCloseDisplay(display);
  }
  note(&Restore::done);
}

// The requests sent beforehand were taken, or they came too late for the desk as it is now.
void see_restore_through(bool sent) {
  if (sent && restore_taken()) {
    note(&Restore::done);
    return;
  }
  if (sent) note(&Restore::answered);
  restore_from_desk_as_it_stands();
}

}  // namespace

bool give_modes_back(std::chrono::milliseconds patience) {
  std::unique_lock lock(restore.mutex);
  if (!restore.started) {
    restore.started = true;
    if (!modes_switched()) {
      restore.done = true;
    } else {
      // Sent before anything else, and before this call returns: it needs no answer of the
      // server, so a process that ends at once still leaves the restore with the server.
      const bool sent = send_restore(planned_restore());
      try {
        std::thread(see_restore_through, sent).detach();
      } catch (const std::system_error&) {
        keep_restore_pending();  // no thread to be had: what was sent is all
        return false;
      }
    }
  }
  if (restore.changed.wait_for(lock, patience, [] { return restore.done || restore.answered; }) &&
      restore.changed.wait_for(lock, kFinishPatience, [] { return restore.done; }))
    return true;
  // The process ends now; the server takes what was sent once it answers again.
  keep_restore_pending();
  return false;
}

}  // namespace platform::x11
