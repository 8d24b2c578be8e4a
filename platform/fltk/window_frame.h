#pragma once

class Fl_Window;

namespace platform {

// For a shown top-level window placed at the frame's corner: shrinks the client area by the
// title bar and borders the window manager added, so the outer frame gets the given size.
// Without a window manager the client area keeps the whole size.
void fit_outer_frame(Fl_Window& window, int frame_w, int frame_h);

// Asks the window manager for a title bar with a close box and system menu but no minimise or
// maximise box, and for no resizing.
void request_dialog_frame(Fl_Window& window);

}  // namespace platform
