/*
 * Prepares the process and finds the settings file, seeds the random generator from the clock,
 * then opens the dialog, runs the animation or ends, as the first switch asks.
 */
#include <string>
#include <vector>

#include "app/config_dialog.h"
#include "app/mode.h"
#include "app/run_screensaver.h"
#include "settings/settings.h"
#include "platform/clock.h"
#include "platform/process.h"
#include "platform/random.h"
#include "platform/settings_location.h"
#include "platform/standard_streams.h"
#include "platform/termination.h"

int main(int argc, char** argv) {
  platform::fill_closed_standard_streams();
  platform::catch_termination_signals();
  platform::enter_executable_folder(argc > 0 ? argv[0] : "");
  const platform::SettingsPlace place = platform::settings_file_location(kSettingsFile);
  use_settings_file(place.file, place.seed);
  platform::seed_random(platform::millisecs());
  // With argc 0 there is no program path to skip, so the list is empty and the dialog opens.
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  switch (choose_mode(arguments)) {
    case Mode::kConfigure:
      // Never returns, so this case never falls into kRun.
      RunConfigDialog();
    case Mode::kRun:
      RunScreensaver();
      break;
    case Mode::kEndAtOnce:
      platform::end_process();
    case Mode::kNone:
      break;
  }
  return 0;
}
