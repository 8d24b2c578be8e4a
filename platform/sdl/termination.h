#pragma once

namespace platform::sdl {

// From now on SIGTERM, SIGINT and SIGHUP only note the request, so that the process ends on
// its own thread through the exit handlers, which restore the desktop's display mode.
void catch_termination_signals();

// Ends the process when a termination signal arrived.
void end_if_termination_requested();

}  // namespace platform::sdl
