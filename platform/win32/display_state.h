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

// The display now shows the frame as current_fit() says; the pointer keeps its frame position,
// whose client position this returns.
POINT refit_input();

}  // namespace platform::win32
