#pragma once

#include <SDL.h>

// Waiting for events without SDL's own wake-up, which asks the X server to send the waiting
// thread an event: a tick would then cost the server a wake-up of its own. Where the display is
// an X connection, the program's thread watches that connection itself.
namespace platform::sdl {

// Starts watching `window`'s display connection, where it is an X one.
void watch_display(SDL_Window* window);

// Blocks until the display has something to read or SDL's performance counter reaches
// `deadline`. False where the display is not watched: the caller waits through SDL then.
bool wait_for_display(Uint64 deadline);

// Whole milliseconds from now to `deadline`, rounded up, for SDL's own waits.
int milliseconds_until(Uint64 deadline);

// Whether pumping SDL's events could find anything: the connection has something to read, its
// queue holds events, or the program has talked to the display since the last pump (which may
// have read events along with a reply). Always true where the display is not watched.
bool display_may_have_events();

// The program has talked to the display: the next pump is due in any case.
void note_display_traffic();

}  // namespace platform::sdl
