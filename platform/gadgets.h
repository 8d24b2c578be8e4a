#pragma once

#include <cstdint>
#include <string>

namespace platform {

// One window or gadget of the native GUI toolkit. Gadgets are never destroyed: they live until
// the process ends.
struct Gadget {
  std::int32_t id;
  friend bool operator==(Gadget, Gadget) = default;
};
inline constexpr Gadget kNoGadget{-1};

// Position and size in pixels.
struct GadgetRect {
  std::int32_t x, y, w, h;
};

enum class EventKind {
  kWindowClose,   // close box, system menu or keyboard; the window stays open
  kGadgetAction,  // a user edit, toggle or press of a gadget
  kOther,         // anything else the toolkit reports
};

// A top-level window, shown at once, whose outer frame (title bar and borders included) covers
// `frame` on the screen. It cannot be resized and has a close box but no minimise or maximise
// box. The gadgets below are placed in its client area and take the keyboard focus with Tab
// and Shift+Tab in the order they were created.
Gadget create_window(const std::string& title, GadgetRect frame);

// A one-line text field with a sunken edge that accepts any characters and scrolls when its
// text is wider than it is. Every change the user makes is reported as an action.
Gadget create_text_field(Gadget window, GadgetRect client);

// Static left-aligned text; never focused.
Gadget create_label(const std::string& text, Gadget window, GadgetRect client);

// A two-state box with its text beside it; a click, or Space while it has the focus, toggles
// it and is reported as an action.
Gadget create_check_box(const std::string& text, Gadget window, GadgetRect client);

// A push button. A click gives it the keyboard focus and then is reported as an action, as are
// Space and Enter while it has the focus. Enter elsewhere does not press it.
Gadget create_ok_button(const std::string& text, Gadget window, GadgetRect client);

// Texts are Latin-1. Setting a text field's text raises no action.
void set_gadget_text(Gadget gadget, const std::string& text);
std::string gadget_text(Gadget gadget);

// Any non-zero state checks the box; reading gives 1 when checked, else 0.
void set_check_state(Gadget check_box, std::int32_t state);
std::int32_t check_state(Gadget check_box);

// Blocks until an event is queued, handling the window system and keyboard navigation
// meanwhile, and makes the oldest queued event the current one.
void wait_event();
EventKind current_event_kind();

// The gadget that holds the keyboard focus now, or kNoGadget.
Gadget focused_gadget();

}  // namespace platform
