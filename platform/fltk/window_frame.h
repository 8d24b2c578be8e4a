#pragma once

class Fl_Window;

namespace platform {

// For a shown top-level window: places and sizes its client area so that the outer frame the
// window manager drew around it (title bar and borders) covers the given rectangle. Without a
// window manager, or with one that does not tell its frame sizes, the client area covers it.
void fit_outer_frame(Fl_Window& window, int frame_x, int frame_y, int frame_w, int frame_h);

// Asks the window manager for a title bar with a close box and system menu, no minimise or
// maximise box, and no resizing. FLTK rewrites these hints on every change of size limits.
void request_dialog_frame(Fl_Window& window);

}  // namespace platform
