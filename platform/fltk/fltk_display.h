#pragma once

namespace platform {

// Connects FLTK to the X display, or returns false when there is none. FLTK itself would end
// the process with an error status on a failed connection.
bool open_fltk_display();

}  // namespace platform
