#pragma once

namespace platform {

// From now on SIGTERM, SIGINT and SIGHUP only note a request to end, so that the process ends
// on its own thread through the exit handlers, which restore the desktop's display mode; a
// call that such a signal interrupts (a write that a pipe's reader holds up) returns instead
// of going on; and writing to a closed pipe fails instead of killing the process. Called first thing, so no
// window or box is ever up without it.
void catch_termination_signals();

// Ends the process when a termination signal arrived. Every loop that waits for the user
// calls it at least a few times a second.
void end_if_termination_requested();

}  // namespace platform
