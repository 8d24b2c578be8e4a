#include "app/run_screensaver.h"

#include <utility>

#include "field/metaball.h"
#include "platform/display.h"
#include "platform/image_display.h"
#include "platform/input.h"
#include "platform/process.h"
#include "platform/termination.h"
#include "platform/timer.h"
#include "render/animation.h"
#include "settings/settings.h"

namespace {

constexpr int kFrameRate = 60;
constexpr int kMovementTolerance = 10;
constexpr int kExitButton = 1;

bool moved_too_far(int now, int before) {
  return now - kMovementTolerance > before || now + kMovementTolerance < before;
}

}  // namespace

void RunScreensaver() {
  // The run's one read of the file, before any window opens.
  SettingsReading run_reading = load_settings_for_run();
  // A request to end that came during a long read is answered before any window opens.
  platform::end_if_termination_requested();
  // Without a display or a timer there is nothing to show and nothing to pace frames by.
  if (!platform::open_display(res_x, res_y)) platform::end_process();
  platform::PeriodicTimer frame_timer(kFrameRate);
  if (!frame_timer.running()) platform::end_process();
  platform::hide_pointer();
  Metaball::init(std::move(run_reading));
  create_initial_population();

  int last_mouse_x = platform::pointer_x();
  int last_mouse_y = platform::pointer_y();
  bool mouse_exit_armed = false;
  for (;;) {
    frame_timer.wait();
    animation_frame();
    platform::present_frame();
    platform::clear_back_buffer();
    const std::int32_t typed = platform::next_typed_character();
    if (mouse_exit_armed) {
      if (moved_too_far(platform::pointer_x(), last_mouse_x)) platform::end_process();
      if (moved_too_far(platform::pointer_y(), last_mouse_y)) platform::end_process();
    }
    if (platform::button_held(kExitButton)) platform::end_process();
    last_mouse_x = platform::pointer_x();
    last_mouse_y = platform::pointer_y();
    if (platform::pointer_x() == res_x / 2) mouse_exit_armed = true;
    if (typed != 0) return;
  }
}
