#pragma once

namespace platform {

// Makes the folder that holds the running executable the current directory, so files beside
// the program are found whatever directory it was started from. `argv0` serves only where the
// system cannot tell the executable's own path.
void enter_executable_folder(const char* argv0);

// Ends the process at once with exit status 0. Registered exit handlers run, so an open
// display is closed and the desktop's display mode restored.
[[noreturn]] void end_process();

}  // namespace platform
