#pragma once

#include <SDL.h>

#include <cstdint>

#include "pixels/frame_fit.h"

// What the SDL display, its input and its timer share.
namespace platform::sdl {

// Where the open display shows the frame.
const pixels::FrameFit& current_fit();

// The event pump calls this when the window's size changed.
void on_window_resized();

// The event pump calls this when the server lost part of the animation's picture, as when
// another window lay over it: the next frame is sent whole.
void on_animation_exposed();

// The window that shows the animation; null before the display is open.
SDL_Window* animation_window();

// Whether `window_id` is the window that shows the animation.
bool shows_animation(std::uint32_t window_id);

// Puts the system's pointer at window position (window_x, window_y) of the window that shows
// the animation, as after that window moved or changed its size beneath it.
void keep_pointer_at(int window_x, int window_y);

// Follows a change of the monitors or their modes, where the desk is watched: the animation
// moves onto the primary monitor as it is now, and every other monitor is covered anew. The
// loss of the animation's own window, destroyed by another client, ends the run.
void follow_display_changes();

// Another client destroyed the X window `x_window`: where it was a cover, the covers are made
// again.
void on_x_window_destroyed(unsigned long x_window);

// The windows change beneath the pointer: for a moment its reports are not the user's doing
// and are not taken.
void settle_pointer();

// The desk changes: for a moment the pointer's reports are not the user's, and where it lies
// once they settle is the baseline of later moves, wherever the change took it.
void rebase_pointer_after_desk_change();

// The animation is to show in `shown` of the screen, fitted as `fit` says: the pointer goes
// where its frame pixel will lie there, and settles. An empty `shown`: no monitor shows
// anything.
void keep_pointer_over(const SDL_Rect& shown, const pixels::FrameFit& fit);

// Processes every pending event.
void process_events();

// Waits until there is an event or SDL's performance counter reaches `deadline`, then processes
// every pending event.
void process_events_until(std::uint64_t deadline);

// Clears the typed characters and held buttons and takes the pointer as reported at window
// position (window_x, window_y).
void reset_input(int window_x, int window_y);

}  // namespace platform::sdl
