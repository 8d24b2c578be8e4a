#include "platform/input.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdint>

#include "platform/common/polled_input.h"
#include "platform/sdl/display_state.h"
#include "platform/sdl/event_wait.h"
#include "platform/sdl/monitor_covers.h"
#include "platform/sdl/pointer_query.h"
#include "platform/sdl/utf8.h"
#include "platform/termination.h"
#include "platform/x11/desk.h"
#include "platform/x11/input_masters.h"
#include "platform/x11/screen_hold.h"

namespace platform::sdl {

namespace {

constexpr std::int32_t kEscape = 27;
constexpr std::int32_t kEnter = 13;
constexpr std::int32_t kBackspace = 8;
constexpr std::int32_t kTab = 9;

PolledInput input;
// Pointer reports before this SDL tick come from windows that moved or were made beneath a
// pointer that stayed put, not from the user.
Uint64 pointer_settles_at = 0;
constexpr Uint64 kSettlingMilliseconds = 200;
bool pointer_settling = false;
// The desk changed: once the reports settle, the pointer is taken where it is as the new
// baseline. The server may have moved it with its monitor, or held it inside a smaller screen.
bool rebase_due = false;

// A character of a key pressed with Alt or Ctrl, held back until it is clear whether the text
// event that SDL may send right after the key event already carries it.
std::int32_t held_back = 0;

void release_held_back() {
  input.type(held_back);
  held_back = 0;
}

// The characters SDL never delivers as text: control characters, and keys typed with Alt or
// Ctrl held. 0 for keys that produce no character.
std::int32_t key_character(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_ESCAPE:
      return kEscape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return kEnter;
    case SDLK_BACKSPACE:
      return kBackspace;
    case SDLK_TAB:
      return kTab;
    default:
      break;
  }
  // Printable keys have their unshifted ASCII character as key code.
  const bool printable = key.sym >= ' ' && key.sym < 127;
  if (!printable || (key.mod & (KMOD_ALT | KMOD_CTRL)) == 0) return 0;
  const bool letter = key.sym >= 'a' && key.sym <= 'z';
  if (letter && (key.mod & KMOD_CTRL)) return key.sym - 'a' + 1;
  if (letter && (key.mod & KMOD_SHIFT)) return key.sym - 'a' + 'A';
  return key.sym;
}

// SDL numbers the right button 3 and the middle one 2; the program's numbering swaps them.
int program_button(Uint8 sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT:
      return 1;
    case SDL_BUTTON_RIGHT:
      return 2;
    case SDL_BUTTON_MIDDLE:
      return 3;
    default:
      return 0;
  }
}

// Whether the events waiting include a move or a new size of the animation's window.
bool animation_window_changes() {
  constexpr int kLookedAt = 32;
  SDL_Event events[kLookedAt];
  const int count =
      SDL_PeepEvents(events, kLookedAt, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
  for (int i = 0; i < count; ++i)
    if (shows_animation(events[i].window.windowID) &&
        (events[i].window.event == SDL_WINDOWEVENT_MOVED ||
         events[i].window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
      return true;
  return false;
}

void handle(const SDL_Event& event) {
  if (event.type != SDL_TEXTINPUT) release_held_back();
  switch (event.type) {
    case SDL_KEYDOWN: {
      const std::int32_t character = key_character(event.key.keysym);
      if (event.key.keysym.mod & (KMOD_ALT | KMOD_CTRL))
        held_back = character;
      else
        input.type(character);
      break;
    }
    case SDL_TEXTINPUT:
      held_back = 0;
      for_each_code_point(event.text.text, [](std::int32_t code) { input.type(code); });
      break;
    case SDL_MOUSEMOTION: {
      if (SDL_GetTicks64() < pointer_settles_at) break;
      int x = event.motion.x;
      int y = event.motion.y;
      to_display_window(event.motion.windowID, x, y);
      if (rebase_due)
        input.rebase(current_fit(), x, y);
      else
        input.move_pointer(x, y);
      rebase_due = false;
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
      input.press(program_button(event.button.button));
      break;
    case SDL_MOUSEBUTTONUP:
      input.release(program_button(event.button.button));
      break;
    case SDL_WINDOWEVENT:
      if (shows_animation(event.window.windowID) &&
          (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
           event.window.event == SDL_WINDOWEVENT_MOVED)) {
        on_window_resized();
        input.refit(current_fit());
        keep_pointer_at(input.window_x(), input.window_y());
      }
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        repaint_cover(event.window.windowID);
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED && shows_animation(event.window.windowID))
        on_animation_exposed();
      // SDL lets go of every grab as it sees a window of its own take or lose the focus, or
      // show again with it.
      if (event.window.event == SDL_WINDOWEVENT_SHOWN ||
          event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
          event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
        x11::retake_input();
      break;
    case SDL_SYSWMEVENT:
      if (event.syswm.msg->subsystem != SDL_SYSWM_X11) break;
      if (event.syswm.msg->msg.x11.event.type == DestroyNotify)
        on_x_window_destroyed(event.syswm.msg->msg.x11.event.xdestroywindow.window);
      x11::note_screen_event(event.syswm.msg->msg.x11.event);
      break;
    default:  // close requests included: the screensaver ends only on the user's input
      break;
  }
}

// Keys and buttons of the display's other master keyboards and pointers count as the core
// pair's.
void take_other_masters_input() {
  release_held_back();
  const x11::MasterInput other = x11::take_master_input();
  for (const std::int32_t character : other.typed) input.type(character);
  for (const int button : other.pressed) input.press(program_button(static_cast<Uint8>(button)));
  for (const int button : other.released)
    input.release(program_button(static_cast<Uint8>(button)));
}

// Once the reports settle, the pointer is taken where it is: after a window move, a move the
// user made while they were set aside still counts, and one the program made lands where the
// pointer already was; after a desk change, where it is becomes the baseline. Asked of the
// server: SDL's note of it lags behind a window that moved beneath a pointer that stayed put.
// Where the server cannot tell, the next report is taken.
void catch_up_pointer() {
  pointer_settling = false;
  int x = 0;
  int y = 0;
  if (!pointer_in_animation_window(x, y)) return;
  if (rebase_due)
    input.rebase(current_fit(), x, y);
  else
    input.move_pointer(x, y);
  rebase_due = false;
}

}  // namespace

void process_events() {
  SDL_Event event;
  // Pumping asks the display connection several times; most calls have nothing to find.
  if (display_may_have_events()) SDL_PumpEvents();
  // Before the pointer's reports: those that a changed desk or a moving window brings are
  // not the user's. The server moves the pointer as it shrinks the screen or takes a monitor
  // away, and that report may come before the change's own notice on the desk's connection.
  if (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_MOUSEMOTION, SDL_MOUSEMOTION) > 0)
    x11::catch_up_with_desk();
  follow_display_changes();
  if (animation_window_changes()) settle_pointer();
  while (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) handle(event);
  if (pointer_settling && SDL_GetTicks64() >= pointer_settles_at) catch_up_pointer();
  take_other_masters_input();
  x11::keep_screen_held();
  release_held_back();
  platform::end_if_termination_requested();
}

void process_events_until(std::uint64_t deadline) {
  SDL_Event event;
  if (!wait_for_display(deadline) && SDL_WaitEventTimeout(&event, milliseconds_until(deadline)))
    handle(event);
  process_events();
}

void settle_pointer() {
  pointer_settles_at = SDL_GetTicks64() + kSettlingMilliseconds;
  pointer_settling = true;
}

void rebase_pointer_after_desk_change() {
  settle_pointer();
  rebase_due = true;
}

void keep_pointer_over(const SDL_Rect& shown, const pixels::FrameFit& fit) {
  settle_pointer();
  if (shown.w <= 0 || shown.h <= 0) return;  // no monitor shows anything
  SDL_WarpMouseGlobal(shown.x + pixels::frame_to_window_x(fit, input.pointer_x()),
                      shown.y + pixels::frame_to_window_y(fit, input.pointer_y()));
}

void reset_input(int window_x, int window_y) {
  input.reset(current_fit(), window_x, window_y);
  held_back = 0;
}

}  // namespace platform::sdl

namespace platform {

std::int32_t next_typed_character() {
  sdl::process_events();
  return sdl::input.take_character();
}

int pointer_x() {
  sdl::process_events();
  return sdl::input.pointer_x();
}

int pointer_y() {
  sdl::process_events();
  return sdl::input.pointer_y();
}

bool button_held(int button) {
  sdl::process_events();
  return sdl::input.take_held(button);
}

}  // namespace platform
