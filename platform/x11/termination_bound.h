#pragma once

namespace platform::x11 {

// From now on a termination signal ends the process within a tenth of a second, even where the
// X server does not answer and the program's thread waits on it for ever: a thread of its own
// gives the modes back where the server answers in time, then ends the process with status 0.
// The handlers that catch_termination_signals() installed keep running first, so a program
// that is free to end does so on its own thread. Call before connecting: opening a connection
// to a stopped server waits too.
void bound_ending_on_termination_signals();

}  // namespace platform::x11
