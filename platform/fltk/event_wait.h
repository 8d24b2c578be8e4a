#pragma once

namespace platform {

// Handles FLTK's events, waiting a short while for one, then ends the process if a
// termination signal arrived. A plain Fl::wait() would leave a signal that lands just before
// it unanswered until the next event, which may never come.
void wait_for_events();

}  // namespace platform
