#pragma once

#include <windows.h>

#include "pixels/frame_fit.h"

// What the Win32 display, its input and its timer share.
namespace platform::win32 {

// Where the open display shows the frame.
const pixels::FrameFit& current_fit();

// Dispatches every message queued for the program's thread; with `block`, first waits until
// there is one.
void process_messages(bool block);

// Takes an input message of the display's window into the polled input state; false for any
// other message.
bool take_input_message(UINT message, WPARAM wparam, LPARAM lparam);

// Clears the typed characters and held buttons and takes the pointer as reported at client
// position (window_x, window_y).
void reset_input(int window_x, int window_y);

// The system's pointer in the display window's client coordinates, wherever it is.
POINT pointer_in_display();

// Where the monitors are no longer as the display last covered them, it follows them.
void follow_desk_if_changed();

// The display now shows the frame as current_fit() says, after a change of the desk: the
// pointer keeps its frame position wherever the change put it, and so it does through the
// reports that follow within a moment, which the change brings; then the pointer is taken
// where it is, and movement counts from there.
void settle_pointer();

}  // namespace platform::win32
