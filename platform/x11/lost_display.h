#pragma once

namespace platform::x11 {

// From now on, losing the X server ends the process with status 0 through the exit handlers.
// Called by every backend once its library has connected, since a library may install a
// handler of its own that ends with an error status.
void end_when_x_server_is_lost();

// True once the X server is gone: exit handlers then must not talk to it, as Xlib still holds
// the connection's lock and would wait for ever.
bool x_server_lost();

}  // namespace platform::x11
