#include "platform/x11/desk_modes.h"

#include <X11/extensions/Xrandr.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/common/display_mode.h"
#include "platform/x11/desk_connection.h"
#include "platform/x11/restore_connection.h"

namespace platform::x11 {

namespace {

// Every mode of an X screen has the screen's one depth; the switch never changes it.
constexpr int kAnyDepth = 32;

// A mode as the hardware sees it, which outlives the id RandR gives it.
struct Timing {
  unsigned int width = 0;
  unsigned int height = 0;
  unsigned long dot_clock = 0;
  unsigned int h_total = 0;
  unsigned int v_total = 0;
  XRRModeFlags flags = 0;

  bool operator==(const Timing&) const = default;
};

struct OutputMode {
  std::string output;
  Timing timing;
};

std::vector<OutputMode> before;  // empty until a switch was made

// Worked out on the program's thread, read by the one that ends the process.
struct PlannedRestore {
  std::mutex mutex;
  RestoreRequests requests;
};
PlannedRestore& planned = *new PlannedRestore;  // never destroyed: read until the process ends

struct ResourcesFree {
  void operator()(XRRScreenResources* resources) const { XRRFreeScreenResources(resources); }
};
struct OutputFree {
  void operator()(XRROutputInfo* output) const { XRRFreeOutputInfo(output); }
};
struct CrtcFree {
  void operator()(XRRCrtcInfo* crtc) const { XRRFreeCrtcInfo(crtc); }
};
using Resources = std::unique_ptr<XRRScreenResources, ResourcesFree>;
using OutputInfo = std::unique_ptr<XRROutputInfo, OutputFree>;
using CrtcInfo = std::unique_ptr<XRRCrtcInfo, CrtcFree>;

Resources current_resources(::Display* display) {
  return Resources(XRRGetScreenResourcesCurrent(display, DefaultRootWindow(display)));
}

const XRRModeInfo* find_mode(const XRRScreenResources& resources, RRMode id) {
  for (int i = 0; i < resources.nmode; ++i)
    if (resources.modes[i].id == id) return &resources.modes[i];
  return nullptr;
}

Timing timing_of(const XRRModeInfo& mode) {
  return {mode.width, mode.height, mode.dotClock, mode.hTotal, mode.vTotal, mode.modeFlags};
}

int refresh_of(const XRRModeInfo& mode) {
  const double dots = static_cast<double>(mode.hTotal) * mode.vTotal;
  return dots > 0 ? static_cast<int>(std::lround(mode.dotClock / dots)) : 0;
}

// The output's mode with this timing, or None where it offers no such mode any more.
RRMode mode_with(const XRRScreenResources& resources, const XRROutputInfo& output,
                 const Timing& timing) {
  for (int i = 0; i < output.nmode; ++i) {
    const XRRModeInfo* mode = find_mode(resources, output.modes[i]);
    if (mode && timing_of(*mode) == timing) return mode->id;
  }
  return None;
}

// The primary output, else the first that shows something.
RROutput primary_output(::Display* display, const XRRScreenResources& resources) {
  const RROutput primary = XRRGetOutputPrimary(display, DefaultRootWindow(display));
  if (primary != None) return primary;
  for (int i = 0; i < resources.noutput; ++i) {
    const OutputInfo output(XRRGetOutputInfo(display, const_cast<XRRScreenResources*>(&resources),
                                             resources.outputs[i]));
    if (output && output->crtc != None) return resources.outputs[i];
  }
  return None;
}

// The screen's size and millimetres that `mode` needs at the crtc's place; another program may
// have shrunk the screen to the monitors' smaller modes. False where the screen is big enough.
struct ScreenSize {
  int width = 0;
  int height = 0;
  int width_mm = 0;
  int height_mm = 0;
};
bool room_needed(::Display* display, const XRRCrtcInfo& crtc, const XRRModeInfo& mode,
                 ScreenSize& size) {
  // Asked of the server: Xlib's own note of the size lags behind a change made just before.
  Window root = None;
  int x = 0, y = 0;
  unsigned int now_width = 0, now_height = 0, border = 0, depth = 0;
  if (!XGetGeometry(display, DefaultRootWindow(display), &root, &x, &y, &now_width, &now_height,
                    &border, &depth))
    return false;
  size.width = std::max(static_cast<int>(now_width), crtc.x + static_cast<int>(mode.width));
  size.height = std::max(static_cast<int>(now_height), crtc.y + static_cast<int>(mode.height));
  if (size.width == static_cast<int>(now_width) && size.height == static_cast<int>(now_height))
    return false;
  // The same pixels per millimetre as now.
  const int screen = DefaultScreen(display);
  const double mm_per_pixel =
      static_cast<double>(DisplayWidthMM(display, screen)) / DisplayWidth(display, screen);
  size.width_mm = static_cast<int>(std::lround(size.width * mm_per_pixel));
  size.height_mm = static_cast<int>(std::lround(size.height * mm_per_pixel));
  return true;
}

// Grows the screen where the crtc is to show `mode` at its place and the screen is too small.
void make_room(::Display* display, const XRRCrtcInfo& crtc, const XRRModeInfo& mode) {
  ScreenSize size;
  if (room_needed(display, crtc, mode, size))
    XRRSetScreenSize(display, DefaultRootWindow(display), size.width, size.height, size.width_mm,
                     size.height_mm);
}

bool set_mode(::Display* display, XRRScreenResources& resources, RRCrtc crtc_id, RRMode mode_id) {
  const CrtcInfo crtc(XRRGetCrtcInfo(display, &resources, crtc_id));
  const XRRModeInfo* mode = find_mode(resources, mode_id);
  if (!crtc || !mode || crtc->mode == None) return false;
  if (crtc->mode == mode_id) return true;
  make_room(display, *crtc, *mode);
  return XRRSetCrtcConfig(display, &resources, crtc_id, CurrentTime, crtc->x, crtc->y, mode_id,
                          crtc->rotation, crtc->outputs, crtc->noutput) == RRSetConfigSuccess;
}

// Calls `restore(crtc, mode)` for every output that still shows something and offers the mode
// it had before the switch; an output that is gone or off is left alone.
template <typename Restore>
void for_each_saved_mode(::Display* display, XRRScreenResources& resources, Restore restore) {
  for (int i = 0; i < resources.noutput; ++i) {
    const OutputInfo output(XRRGetOutputInfo(display, &resources, resources.outputs[i]));
    if (!output || output->crtc == None) continue;
    const auto saved = std::find_if(before.begin(), before.end(), [&](const OutputMode& mode) {
      return mode.output == output->name;
    });
    if (saved == before.end()) continue;
    const RRMode mode = mode_with(resources, *output, saved->timing);
    if (mode != None) restore(output->crtc, mode);
  }
}

std::vector<OutputMode> modes_now(::Display* display, XRRScreenResources& resources) {
  std::vector<OutputMode> modes;
  for (int i = 0; i < resources.noutput; ++i) {
    const OutputInfo output(XRRGetOutputInfo(display, &resources, resources.outputs[i]));
    if (!output || output->crtc == None) continue;
    const CrtcInfo crtc(XRRGetCrtcInfo(display, &resources, output->crtc));
    const XRRModeInfo* mode = crtc ? find_mode(resources, crtc->mode) : nullptr;
    if (mode) modes.push_back({output->name, timing_of(*mode)});
  }
  return modes;
}

}  // namespace

bool switch_primary_mode(int width, int height, int refresh_rate) {
  ::Display* display = desk_connection();
  if (!display) return false;
  const Resources resources = current_resources(display);
  if (!resources) return false;
  const OutputInfo output(
      XRRGetOutputInfo(display, resources.get(), primary_output(display, *resources)));
  if (!output || output->crtc == None) return false;
  std::vector<ModeOffer> offers;
  for (int i = 0; i < output->nmode; ++i) {
    const XRRModeInfo* mode = find_mode(*resources, output->modes[i]);
    offers.push_back({mode ? static_cast<int>(mode->width) : 0,
                      mode ? static_cast<int>(mode->height) : 0, kAnyDepth,
                      mode ? refresh_of(*mode) : 0});
  }
  const int chosen = choose_display_mode(offers, width, height, refresh_rate);
  if (chosen < 0) return false;
  before = modes_now(display, *resources);
  // Made before the switch, so that the way back needs nothing of the server at the end; where
  // the server takes no more clients, the desk's own connection gives the modes back instead.
  open_restore_connection();
  const CrtcInfo crtc(XRRGetCrtcInfo(display, resources.get(), output->crtc));
  if (!crtc || crtc->mode == output->modes[chosen] ||
      !set_mode(display, *resources, output->crtc, output->modes[chosen])) {
    before.clear();
    return false;
  }
  XSync(display, False);
  plan_restore();
  return true;
}

bool modes_switched() { return !before.empty(); }

void restore_modes(::Display* display) {
  if (!display || before.empty()) return;
  const Resources resources = current_resources(display);
  if (!resources) return;
  for_each_saved_mode(display, *resources, [&](RRCrtc crtc, RRMode mode) {
    set_mode(display, *resources, crtc, mode);
  });
  XSync(display, False);
  before.clear();
}

void plan_restore() {
  ::Display* display = desk_connection();
  if (!display || before.empty()) return;
  const Resources resources = current_resources(display);
  if (!resources) return;
  RestoreRequests requests;
  requests.root = DefaultRootWindow(display);
  requests.config_timestamp = resources->configTimestamp;
  for_each_saved_mode(display, *resources, [&](RRCrtc crtc_id, RRMode mode_id) {
    const CrtcInfo crtc(XRRGetCrtcInfo(display, resources.get(), crtc_id));
    const XRRModeInfo* mode = find_mode(*resources, mode_id);
    if (!crtc || !mode || crtc->mode == None || crtc->mode == mode_id) return;
    ScreenSize size;
    if (room_needed(display, *crtc, *mode, size) &&
        (size.width > requests.screen_width || size.height > requests.screen_height)) {
      requests.screen_width = std::max(size.width, requests.screen_width);
      requests.screen_height = std::max(size.height, requests.screen_height);
      requests.screen_width_mm = size.width_mm;
      requests.screen_height_mm = size.height_mm;
    }
    requests.crtcs.push_back({crtc_id, mode_id, crtc->x, crtc->y, crtc->rotation,
                              {crtc->outputs, crtc->outputs + crtc->noutput}});
  });
  const std::lock_guard lock(planned.mutex);
  planned.requests = std::move(requests);
}

RestoreRequests planned_restore() {
  const std::lock_guard lock(planned.mutex);
  return planned.requests;
}

}  // namespace platform::x11
