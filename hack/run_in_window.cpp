#include "hack/run_in_window.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "field/field_config.h"
#include "hack/fps_meter.h"
#include "hack/text_box.h"
#include "hack/window_settings.h"
#include "platform/image_display.h"
#include "platform/termination.h"
#include "platform/window_display.h"
#include "render/animation.h"

namespace {

// A window of our own starts at the built-in screen's size.
constexpr int kOwnWindowWidth = SettingValues{}.res_x;
constexpr int kOwnWindowHeight = SettingValues{}.res_y;
constexpr char kOwnWindowTitle[] = "Metaballs";

// Readout pixels per font pixel: readable on a large screen, still small in a preview.
constexpr int kWindowRowsPerReadoutScale = 400;
constexpr int kMaxReadoutScale = 3;

FieldConfig config_for(const HackOptions& options, platform::WindowSize size) {
  return bounded_field_config(settings_for_window(options, size.width, size.height));
}

// The readout for a window of `size`, showing what `meter` has measured so far.
TextBox readout_for(platform::WindowSize size, const FpsMeter& meter) {
  TextBox readout(FpsMeter::kColumns, FpsMeter::kLines,
                  std::clamp(size.height / kWindowRowsPerReadoutScale, 1, kMaxReadoutScale));
  readout.show(meter.lines());
  return readout;
}

// Says why there is nothing to draw into; returns the exit status.
int report(platform::AttachResult failure) {
  const char* problem = "cannot draw in the window's visual";
  if (failure == platform::AttachResult::kNoDisplay) problem = "cannot open the display";
  if (failure == platform::AttachResult::kNoWindow) problem = "the window does not exist";
  if (failure == platform::AttachResult::kNotTrueColour)
    problem = "cannot show the animation without a true-colour visual";
  std::fprintf(stderr, "%s: %s\n", kHackName, problem);
  // A window that does not exist is also what a host's looks like when the host has just
  // ended the show. A screen without true colour is no fault of the program's, nor one that
  // a host could mend by starting it again.
  return failure == platform::AttachResult::kNoWindow ||
                 failure == platform::AttachResult::kNotTrueColour
             ? 0
             : 1;
}

}  // namespace

int run_in_window(const HackOptions& options) {
  const platform::AttachResult attached =
      options.own_window
          ? platform::open_own_window(kOwnWindowWidth, kOwnWindowHeight, kOwnWindowTitle)
          : platform::attach_window(options.window_id);
  if (attached != platform::AttachResult::kAttached) return report(attached);
  FpsMeter meter;
  start_animation(config_for(options, platform::window_size()));
  TextBox readout = readout_for(platform::window_size(), meter);
  for (;;) {
    platform::end_if_termination_requested();
    switch (platform::check_window()) {
      case platform::WindowChange::kClosed:
        return 0;
      case platform::WindowChange::kResized:
        start_animation(config_for(options, platform::window_size()));
        readout = readout_for(platform::window_size(), meter);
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
}
