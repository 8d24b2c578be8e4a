#include "platform/x11/desk.h"

#include <X11/extensions/Xrandr.h>

#include "platform/x11/desk_connection.h"

namespace platform::x11 {

namespace {

::Display* connection = nullptr;
int randr_event_base = 0;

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
  return true;
}

bool desk_changed() {
  if (!connection) return false;
  bool changed = false;
  // Reads what has arrived without waiting; a change comes as several notifications.
  while (XEventsQueued(connection, QueuedAfterReading) > 0) {
    XEvent event;
    XNextEvent(connection, &event);
    XRRUpdateConfiguration(&event);
    if (event.type == randr_event_base + RRScreenChangeNotify ||
        event.type == randr_event_base + RRNotify || event.type == ConfigureNotify)
      changed = true;
  }
  return changed;
}

void catch_up_with_desk() {
  // The server tells every client of a change before it handles anyone's next request.
  if (connection) XSync(connection, False);
}

}  // namespace platform::x11
