/*
 * Keeps one global Masters record. hold_input_masters fills it and grabs every master outside the
 * client's core pair for the window. note_master_event decodes XInput 2 cookies from the desk
 * connection: it lists and grabs the masters anew when they come or go, and queues typed
 * characters and button numbers for take_master_input. Until hold_input_masters sets the display,
 * the other calls do nothing.
 */
#include "platform/x11/input_masters.h"

#include <X11/Xutil.h>
#include <X11/extensions/XInput2.h>

#include <utility>

#include "platform/x11/desk_connection.h"

namespace platform::x11 {

namespace {

struct Master {
  int id = 0;
  bool keyboard = false;
};

struct Masters {
  ::Display* display = nullptr;  // the desk's connection, once the masters are held
  // XInput's major opcode, which marks its generic events in note_master_event.
  int opcode = 0;
  Window window = None;
  // Both stay 0 when XIGetClientPointer fails; as no real device has id 0, list_others then skips
  // no master.
  int core_pointer = 0;
  int core_keyboard = 0;
  std::vector<Master> others;
  MasterInput input;
};
Masters masters;

// The attachment field of a master names its paired master; 0 where the query returns nothing.
int paired_with(int device) {
  int count = 0;
  XIDeviceInfo* info = XIQueryDevice(masters.display, device, &count);
  const int paired = info && count > 0 ? info->attachment : 0;
  if (info) XIFreeDeviceInfo(info);
  return paired;
}

void list_others() {
  // Cleared first, so listing again after a hierarchy change drops removed masters.
  masters.others.clear();
  int count = 0;
  XIDeviceInfo* devices = XIQueryDevice(masters.display, XIAllMasterDevices, &count);
  if (!devices) return;
  for (int i = 0; i < count; ++i) {
    const XIDeviceInfo& device = devices[i];
    // The core pair is held by the client's own core grabs, not here.
    if (device.deviceid == masters.core_pointer || device.deviceid == masters.core_keyboard)
      continue;
    if (device.use == XIMasterKeyboard || device.use == XIMasterPointer)
      masters.others.push_back({device.deviceid, device.use == XIMasterKeyboard});
  }
  XIFreeDeviceInfo(devices);
}

void grab(const Master& master) {
  // Keyboards report key presses only, pointers button presses and releases only; no motion is
  // asked for.
  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  if (master.keyboard) {
    XISetMask(bits, XI_KeyPress);
  } else {
    XISetMask(bits, XI_ButtonPress);
    XISetMask(bits, XI_ButtonRelease);
  }
  XIEventMask mask{master.id, sizeof bits, bits};
  // Asynchronous on both sides, with owner_events False; a refused grab goes unchecked, as
  // keep_masters_held asks again.
  XIGrabDevice(masters.display, master.id, masters.window, CurrentTime, None, XIGrabModeAsync,
               XIGrabModeAsync, False, &mask);
}

// The character that the key gives with the modifiers and group it came with, as a core key
// event of the keyboard's map; 0 for keys that give none.
std::int32_t character_of(const XIDeviceEvent& key) {
  XKeyEvent core{};
  core.type = KeyPress;
  core.display = masters.display;
  core.window = key.event;
  core.root = key.root;
  core.keycode = static_cast<unsigned int>(key.detail);
  // Core state keeps the group in bits 13 and 14, above the modifiers: group 1 with Shift (1)
  // gives 1 | 8192 = 8193.
  core.state = static_cast<unsigned int>(key.mods.effective) |
               (static_cast<unsigned int>(key.group.effective) << 13);
  char text[8];
  KeySym symbol = NoSymbol;
  const int length = XLookupString(&core, text, sizeof text, &symbol, nullptr);
  // Only the first byte is kept, read as unsigned char so bytes above 127 stay positive.
  return length > 0 ? static_cast<unsigned char>(text[0]) : 0;
}

void take_in(const XGenericEventCookie& cookie) {
  switch (cookie.evtype) {
    case XI_HierarchyChanged: {
      const auto& change = *static_cast<const XIHierarchyEvent*>(cookie.data);
      if (change.flags & (XIMasterAdded | XIMasterRemoved)) {
        list_others();
        // A new master is grabbed at once.
        keep_masters_held();
      }
      break;
    }
    case XI_KeyPress:
      if (const std::int32_t typed = character_of(*static_cast<const XIDeviceEvent*>(cookie.data)))
        masters.input.typed.push_back(typed);
      break;
    case XI_ButtonPress:
      masters.input.pressed.push_back(static_cast<const XIDeviceEvent*>(cookie.data)->detail);
      break;
    case XI_ButtonRelease:
      masters.input.released.push_back(static_cast<const XIDeviceEvent*>(cookie.data)->detail);
      break;
    default:
      break;
  }
}

}  // namespace

void hold_input_masters(Window window) {
  ::Display* display = desk_connection();
  int event = 0, error = 0, major = 2, minor = 0;
  // Asks for version 2.0; where that fails, the display stays null.
  if (!display || !XQueryExtension(display, "XInputExtension", &masters.opcode, &event, &error) ||
      XIQueryVersion(display, &major, &minor) != Success)
    return;
  masters.display = display;
  masters.window = window;
  // The pair that the core grabs of the window's client hold.
  if (XIGetClientPointer(display, window, &masters.core_pointer))
    masters.core_keyboard = paired_with(masters.core_pointer);
  unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
  XISetMask(bits, XI_HierarchyChanged);
  XIEventMask mask{XIAllDevices, sizeof bits, bits};
  // Hierarchy events are selected on the root for all devices, so masters added later are seen.
  XISelectEvents(display, DefaultRootWindow(display), &mask, 1);
  list_others();
  keep_masters_held();
}

void note_master_event(XEvent& event) {
  if (!masters.display || event.xcookie.extension != masters.opcode ||
      !XGetEventData(masters.display, &event.xcookie))
    return;
  take_in(event.xcookie);
  XFreeEventData(masters.display, &event.xcookie);
}

void keep_masters_held() {
  if (!masters.display) return;
  for (const Master& master : masters.others) grab(master);
  XFlush(masters.display);
}

MasterInput take_master_input() { return std::exchange(masters.input, {}); }

}  // namespace platform::x11
