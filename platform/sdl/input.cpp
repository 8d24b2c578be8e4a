#include <SDL.h>

#include <array>
#include <cstddef>

#include "platform/input.h"
#include "platform/sdl/display_state.h"
#include "platform/sdl/utf8.h"
#include "platform/termination.h"

namespace platform::sdl {

namespace {

// Characters beyond this many unread ones are dropped; a frame reads one, and any one ends
// the run.
constexpr std::size_t kQueueCapacity = 256;
constexpr int kButtonCount = 3;

constexpr std::int32_t kEscape = 27;
constexpr std::int32_t kEnter = 13;
constexpr std::int32_t kBackspace = 8;
constexpr std::int32_t kTab = 9;

struct InputState {
  std::array<std::int32_t, kQueueCapacity> queue{};
  std::size_t first = 0;
  std::size_t count = 0;
  // A character of a key pressed with Alt or Ctrl, held back until it is clear whether the
  // text event that SDL may send right after the key event already carries it.
  std::int32_t held_back = 0;
  int x = 0;  // frame pixels
  int y = 0;
  int window_x = 0;  // as reported, kept to measure again when the window changes
  int window_y = 0;
  // Per button: held now, and pressed since it was last asked about, so that a click shorter
  // than a frame still counts. [0] collects the buttons beyond these.
  std::array<bool, kButtonCount + 1> held{};
  std::array<bool, kButtonCount + 1> pressed{};
};
InputState input;

void push_character(std::int32_t character) {
  if (character == 0 || input.count == kQueueCapacity) return;
  input.queue[(input.first + input.count) % kQueueCapacity] = character;
  ++input.count;
}

void release_held_back() {
  push_character(input.held_back);
  input.held_back = 0;
}

// The characters SDL never delivers as text: control characters, and keys typed with Alt or
// Ctrl held. 0 for keys that produce no character.
std::int32_t key_character(const SDL_Keysym& key) {
  switch (key.sym) {
    case SDLK_ESCAPE: return kEscape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return kEnter;
    case SDLK_BACKSPACE: return kBackspace;
    case SDLK_TAB: return kTab;
    default: break;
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
    case SDL_BUTTON_LEFT: return 1;
    case SDL_BUTTON_RIGHT: return 2;
    case SDL_BUTTON_MIDDLE: return 3;
    default: return 0;
  }
}

void report_pointer(int window_x, int window_y) {
  input.window_x = window_x;
  input.window_y = window_y;
  input.x = window_to_frame_x(current_fit(), window_x);
  input.y = window_to_frame_y(current_fit(), window_y);
}

void handle(const SDL_Event& event) {
  if (event.type != SDL_TEXTINPUT) release_held_back();
  switch (event.type) {
    case SDL_KEYDOWN: {
      const std::int32_t character = key_character(event.key.keysym);
      if (event.key.keysym.mod & (KMOD_ALT | KMOD_CTRL))
        input.held_back = character;
      else
        push_character(character);
      break;
    }
    case SDL_TEXTINPUT:
      input.held_back = 0;
      for_each_code_point(event.text.text, push_character);
      break;
    case SDL_MOUSEMOTION:
      report_pointer(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
      input.held[program_button(event.button.button)] = true;
      input.pressed[program_button(event.button.button)] = true;
      break;
    case SDL_MOUSEBUTTONUP:
      input.held[program_button(event.button.button)] = false;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
        on_window_resized();
        report_pointer(input.window_x, input.window_y);
      }
      break;
    default:  // close requests included: the screensaver ends only on the user's input
      break;
  }
}

}  // namespace

void process_events(bool block) {
  SDL_Event event;
  if (block && SDL_WaitEvent(&event)) handle(event);
  while (SDL_PollEvent(&event)) handle(event);
  release_held_back();
  platform::end_if_termination_requested();
}

void reset_input(int window_x, int window_y) {
  input = InputState{};
  report_pointer(window_x, window_y);
}

}  // namespace platform::sdl

namespace platform {

std::int32_t next_typed_character() {
  sdl::process_events(false);
  if (sdl::input.count == 0) return 0;
  const std::int32_t character = sdl::input.queue[sdl::input.first];
  sdl::input.first = (sdl::input.first + 1) % sdl::kQueueCapacity;
  --sdl::input.count;
  return character;
}

int pointer_x() {
  sdl::process_events(false);
  return sdl::input.x;
}

int pointer_y() {
  sdl::process_events(false);
  return sdl::input.y;
}

bool button_held(int button) {
  sdl::process_events(false);
  if (button < 1 || button > sdl::kButtonCount) return false;
  const bool held = sdl::input.held[button] || sdl::input.pressed[button];
  sdl::input.pressed[button] = false;
  return held;
}

}  // namespace platform
