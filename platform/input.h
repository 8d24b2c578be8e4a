#pragma once

#include <cstdint>

namespace platform {

// Polled input of the open display. The typed-character query first processes every pending
// event; the others may read the state as the last processing left it.

// The oldest unread typed character, removed from the queue; 0 when there is none. Every
// character the keyboard produces counts, Escape, Enter, Backspace and Tab included, also
// with Alt held; keys that produce none add nothing.
std::int32_t next_typed_character();

// The last reported pointer position in frame pixels; (0, 0) until the first report.
int pointer_x();
int pointer_y();

// True while mouse button `button` (1 left, 2 right, 3 middle) is held down, and once after a
// press that was released before this query.
bool button_held(int button);

}  // namespace platform
