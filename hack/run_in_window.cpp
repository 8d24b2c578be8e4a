#include "hack/run_in_window.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "field/field_config.h"
#include "hack/fps_meter.h"
#include "hack/text_box.h"
#include "platform/image_display.h"
#include "platform/stop_request.h"
#include "platform/window_display.h"
#include "render/animation.h"

namespace {

// Readout pixels per font pixel: readable on a large screen, still small in a preview.
constexpr int kReadoutScreenRowsPerScale = 400;
constexpr int kMaxReadoutScale = 3;

// The settings as the full-screen run would use them on a screen of the window's size.
FieldConfig config_for(const SettingValues& settings, platform::WindowSize size) {
  SettingValues sized = settings;
  sized.res_x = size.width;
  sized.res_y = size.height;
  return bounded_field_config(sized);
}

int readout_scale(platform::WindowSize size) {
  return std::clamp(size.height / kReadoutScreenRowsPerScale, 1, kMaxReadoutScale);
}

// False, after a line on standard error, when there is nothing to draw into; `status` is then
// the exit status.
bool attach(const HackOptions& options, int& status) {
  const char* problem = nullptr;
  status = 1;
  switch (platform::attach_window(options.window_id)) {
    case platform::AttachResult::kAttached:
      return true;
    case platform::AttachResult::kNoDisplay:
      problem = "cannot open the display";
      break;
    case platform::AttachResult::kNoWindow:
      // Also what a host's window looks like when the host has just ended the show.
      problem = "the window does not exist";
      status = 0;
      break;
    case platform::AttachResult::kUnusableVisual:
      problem = "cannot draw in the window's visual";
      break;
  }
  std::fprintf(stderr, "%s: %s\n", kHackName, problem);
  return false;
}

}  // namespace

int run_in_window(const HackOptions& options) {
  platform::watch_stop_requests();
  int status = 0;
  if (!attach(options, status)) return status;
  start_animation(config_for(options.settings, platform::window_size()));
  FpsMeter meter;
  TextBox readout(FpsMeter::kColumns, FpsMeter::kLines, readout_scale(platform::window_size()));
  readout.show(meter.lines());
  while (!platform::stop_requested()) {
    switch (platform::check_window()) {
      case platform::WindowChange::kClosed:
        return 0;
      case platform::WindowChange::kResized:
        start_animation(config_for(options.settings, platform::window_size()));
        readout =
            TextBox(FpsMeter::kColumns, FpsMeter::kLines, readout_scale(platform::window_size()));
        readout.show(meter.lines());
        break;
      case platform::WindowChange::kNone:
        break;
    }
    animation_frame();
    if (options.show_fps) {
      if (meter.count_frame(FpsMeter::Clock::now(),
                            static_cast<double>(std::clock()) / CLOCKS_PER_SEC))
        readout.show(meter.lines());
      platform::draw_over(readout.image(), 0,
                          platform::window_size().height - readout.image().height);
    }
    platform::present_frame();
    platform::clear_back_buffer();
  }
  return 0;
}
