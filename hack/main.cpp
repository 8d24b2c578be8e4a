#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "hack/hack_options.h"
#include "hack/run_in_window.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/standard_streams.h"
#include "platform/termination.h"

// The animation as a screensaver host's hack: it draws into the window that the host hands
// over and leaves input to the host; by hand, it draws into a window of its own.
int main(int argc, char** argv) {
  platform::fill_closed_standard_streams();
  // Hosts end a hack with a signal; it ends with status 0 through the exit handlers.
  platform::catch_termination_signals();
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  const CommandLine command_line =
      parse_hack_options(arguments, std::getenv("XSCREENSAVER_WINDOW"));
  if (!command_line.error.empty()) {
    std::fprintf(stderr, "%s: %s\n%s\n", kHackName, command_line.error.c_str(),
                 usage_line().c_str());
    return 1;
  }
  if (command_line.help) {
    std::printf("%s\n", help_text().c_str());
    return 0;
  }
  platform::seed_random(platform::millisecs());
  return run_in_window(command_line.options);
}
