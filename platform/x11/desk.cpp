#include "platform/x11/desk.h"

#include <X11/extensions/Xrandr.h>

#include "platform/x11/desk_connection.h"
#include "platform/x11/desk_modes.h"
#include "platform/x11/input_masters.h"

namespace platform::x11 {

namespace {

::Display* connection = nullptr;
int randr_event_base = 0;
// The screen's size and the monitors as last seen: a notice that finds both as they were, as
// after another program merely asked for the outputs, changes nothing.
int screen_width = 0;
int screen_height = 0;
Monitors last_listed;

// Whether a notice of the screen at this size shows it changed; even one that a burst undoes
// may have moved the pointer.
bool screen_size_moved(int width, int height) {
  if (width == screen_width && height == screen_height) return false;
  screen_width = width;
  screen_height = height;
  return true;
}

MonitorRect rect_of(const XRRMonitorInfo& monitor) {
  return {monitor.x, monitor.y, monitor.width, monitor.height};
}

}  // namespace

::Display* desk_connection() { return connection; }

bool watch_desk() {
  if (connection) return true;
  ::Display* display = XOpenDisplay(nullptr);
  if (!display) return false;
  int error_base = 0;
  int major = 0;
  int minor = 0;
  // Monitors as RandR lists them came with version 1.5.
  if (!XRRQueryExtension(display, &randr_event_base, &error_base) ||
      !XRRQueryVersion(display, &major, &minor) || major < 1 || (major == 1 && minor < 5)) {
    XCloseDisplay(display);
    return false;
  }
  XRRSelectInput(display, DefaultRootWindow(display),
                 RRScreenChangeNotifyMask | RRCrtcChangeNotifyMask | RROutputChangeNotifyMask);
  // A monitor made or deleted by hand (xrandr --setmonitor) changes no output: the server
  // tells of it only with a ConfigureNotify of the root window.
  XSelectInput(display, DefaultRootWindow(display), StructureNotifyMask);
  connection = display;
  screen_width = DisplayWidth(display, DefaultScreen(display));
  screen_height = DisplayHeight(display, DefaultScreen(display));
  Monitors now;
  list_monitors(now);
  return true;
}

bool list_monitors(Monitors& monitors) {
  monitors = Monitors{};
  if (!connection) return false;
  int count = 0;
  XRRMonitorInfo* listed = XRRGetMonitors(connection, DefaultRootWindow(connection), True, &count);
  if (!listed) return false;
  int primary = 0;
  for (int i = 0; i < count; ++i)
    if (listed[i].primary) primary = i;
  for (int i = 0; i < count; ++i) {
    if (i == primary)
      monitors.primary = rect_of(listed[i]);
    else
      monitors.others.push_back(rect_of(listed[i]));
  }
  XRRFreeMonitors(listed);
  last_listed = monitors;
  return true;
}

bool desk_changed() {
  if (!connection) return false;
  bool noticed = false;
  bool changed = false;
  // Reads what has arrived without waiting; a change comes as several notifications.
  while (XEventsQueued(connection, QueuedAfterReading) > 0) {
    XEvent event;
    XNextEvent(connection, &event);
    XRRUpdateConfiguration(&event);
    if (event.type == GenericEvent) {
      note_master_event(event);
    } else if (event.type == randr_event_base + RRNotify) {
      noticed = true;
      // A crtc is set only by a change, whatever it ends in.
      changed |= reinterpret_cast<const XRRNotifyEvent&>(event).subtype == RRNotify_CrtcChange;
    } else if (event.type == randr_event_base + RRScreenChangeNotify) {
      noticed = true;
      const auto& screen = reinterpret_cast<const XRRScreenChangeNotifyEvent&>(event);
      changed |= screen_size_moved(screen.width, screen.height);
    } else if (event.type == ConfigureNotify) {
      noticed = true;
      changed |= screen_size_moved(event.xconfigure.width, event.xconfigure.height);
    }
  }
  if (!noticed) return false;
  // A query of the outputs by another program alone moves RandR's configuration time, which
  // the requests that give the modes back must name.
  plan_restore();
  // A monitor made or deleted by hand changes neither a crtc nor the screen's size.
  const Monitors before = last_listed;
  Monitors now;
  return changed || (list_monitors(now) && !(now == before));
}

void catch_up_with_desk() {
  // The server tells every client of a change before it handles anyone's next request.
  if (connection) XSync(connection, False);
}

}  // namespace platform::x11
