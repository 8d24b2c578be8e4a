// What a run of the program does with its settings file, round after round in processes of
// their own: finds the file's place in the current folder, loads it and saves new values, as
// the Config window's "Done!" does. The saved x is the number given, so that the test can look
// for it anywhere the saves must not reach.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/settings_location.h"
#include "settings/settings.h"

namespace {

void one_run(const std::string& marker) {
  const platform::SettingsPlace place = platform::settings_file_location(kSettingsFile);
  use_settings_file(place.file, place.seed);
  LoadSettings();
  SaveSettings(marker, "600", "2", "10", "60", "60.0", "0.0", "0");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s ROUNDS MARKER\n", argv[0]);
    return 2;
  }
  const int rounds = std::atoi(argv[1]);
  for (int round = 0; round < rounds; ++round) {
    const pid_t child = ::fork();
    if (child < 0) return 1;
    if (child == 0) {
      one_run(argv[2]);
      std::_Exit(0);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      return 1;
  }
  return 0;
}
