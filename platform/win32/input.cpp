#include "platform/input.h"

#include <windows.h>
#include <windowsx.h>

#include <cstdint>

#include "platform/common/pointer_delay.h"
#include "platform/common/polled_input.h"
#include "platform/termination.h"
#include "platform/win32/display_state.h"

namespace platform::win32 {

namespace {

PolledInput input;

// Pointer reports this soon after a change of the desk come from windows that moved beneath
// a pointer that stayed put, or from a pointer that the change moved: not from the user.
constexpr ULONGLONG kSettlingMilliseconds = 200;
ULONGLONG pointer_settles_at = 0;
bool pointer_settling = false;

// Wine sends the pointer reports of a move of the primary within the desk before it lists the
// monitors anew, by some 170 ms: movement counts only once it is this old and no change of the
// desk came meanwhile to take it back. A pointer exit comes that much later.
constexpr ULONGLONG kPointerHoldMilliseconds = 200;
PointerDelay pointer_delay(kPointerHoldMilliseconds);

void rebase_on_pointer() {
  const POINT where = pointer_in_display();
  input.rebase(current_fit(), where.x, where.y);
}

// The program numbers the buttons 1 left, 2 right, 3 middle.
struct ButtonMessage {
  UINT message;
  int button;
  bool down;
};
constexpr ButtonMessage kButtonMessages[] = {
    {WM_LBUTTONDOWN, 1, true}, {WM_LBUTTONUP, 1, false},  {WM_RBUTTONDOWN, 2, true},
    {WM_RBUTTONUP, 2, false},  {WM_MBUTTONDOWN, 3, true}, {WM_MBUTTONUP, 3, false},
};

}  // namespace

bool take_input_message(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CHAR:
    case WM_SYSCHAR:  // typed with Alt held; answered here, so no menu beeps at it
      input.type(static_cast<std::int32_t>(wparam));
      return true;
    case WM_MOUSEMOVE:
      if (pointer_settling)
        input.rebase(current_fit(), GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
      else
        pointer_delay.add({static_cast<std::int64_t>(GetTickCount64()), GET_X_LPARAM(lparam),
                           GET_Y_LPARAM(lparam)});
      return true;
    default:
      break;
  }
  for (const ButtonMessage& button : kButtonMessages) {
    if (button.message != message) continue;
    if (button.down)
      input.press(button.button);
    else
      input.release(button.button);
    return true;
  }
  return false;
}

void process_messages(bool block) {
  MSG message;
  if (block && GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    // Key presses become WM_CHAR here, the typed characters.
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  // Once the reports settle, the pointer where it is then is the baseline: the last report
  // may have been counted from where the window was before it moved.
  if (pointer_settling && GetTickCount64() >= pointer_settles_at) {
    pointer_settling = false;
    rebase_on_pointer();
  }
  if (!pointer_delay.empty()) {
    follow_desk_if_changed();  // which drops the reports it brought
    if (const auto report = pointer_delay.release(static_cast<std::int64_t>(GetTickCount64())))
      input.move_pointer(report->x, report->y);
  }
  end_if_termination_requested();
}

void reset_input(int window_x, int window_y) {
  pointer_delay.clear();
  input.reset(current_fit(), window_x, window_y);
}

void settle_pointer() {
  pointer_delay.clear();
  rebase_on_pointer();
  pointer_settles_at = GetTickCount64() + kSettlingMilliseconds;
  pointer_settling = true;
}

}  // namespace platform::win32

namespace platform {

// Only this query, the first of each frame's, takes the pending messages. Wine hands input on
// through its server, so a movement that one query set going could reach the queue at the
// next one: between the run loop's check of the pointer and its record of it, where it would
// count as no movement at all. The other queries read the state this one left.
std::int32_t next_typed_character() {
  win32::process_messages(false);
  return win32::input.take_character();
}

int pointer_x() { return win32::input.pointer_x(); }

int pointer_y() { return win32::input.pointer_y(); }

bool button_held(int button) { return win32::input.take_held(button); }

}  // namespace platform
