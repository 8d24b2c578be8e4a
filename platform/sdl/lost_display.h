#pragma once

namespace platform::sdl {

// From now on, losing the X server ends the process at once with status 0. The usual exit
// handlers cannot run then: closing the display would wait forever for the dead server.
void end_when_x_server_is_lost();

}  // namespace platform::sdl
