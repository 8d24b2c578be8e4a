#pragma once

namespace platform {

// Ends the process at once with exit status 0. Registered exit handlers run, so an open
// display is closed and the desktop's display mode restored.
[[noreturn]] void end_process();

}  // namespace platform
