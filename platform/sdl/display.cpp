#include "platform/display.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/common/display_mode.h"
#include "platform/image_display.h"
#include "platform/process.h"
#include "platform/sdl/desk_layout.h"
#include "platform/sdl/display_state.h"
#include "platform/sdl/event_wait.h"
#include "platform/sdl/monitor_covers.h"
#include "platform/sdl/renderer.h"
#include "platform/sdl/video_start.h"
#include "platform/sdl/window_teardown.h"
#include "platform/sdl/window_visual.h"
#include "platform/sdl/x_window.h"
#include "platform/x11/desk.h"
#include "platform/x11/desk_modes.h"
#include "platform/x11/lost_display.h"
#include "platform/x11/mode_restore.h"
#include "platform/x11/screen_hold.h"
#include "platform/x11/termination_bound.h"
#include "platform/x11/x_errors.h"

namespace platform::sdl {

namespace {

constexpr int kRefreshRate = 60;
// How long an ending waits for the X server to give the modes back; it answers in
// milliseconds unless it is stopped.
constexpr auto kRestorePatience = std::chrono::seconds(1);
constexpr int kDisplayIndex = 0;
constexpr char kTitle[] = "screensaver";

struct Display {
  SDL_Window* window = nullptr;
  pixels::FrameFit fit;
  std::unique_ptr<Renderer> renderer;
  bool with_window_manager = true;
  bool window_lost = false;  // destroyed by another client
  Desk desk;                 // as last covered
};
Display display;

// Runs at exit, before static destructors. The modes go back first, over a connection of
// their own, since the run's may be lost: killed by another client while the server lives on.
// A server that does not answer in time would keep every later call waiting, so the process
// ends there; the server takes the windows with the connection. Otherwise the renderer's GL
// context and the window go before SDL. Where the connection was lost, or another client
// destroyed one of the windows, SDL would wait for ever for the server, so the windows are left
// to it as well.
void close_display() {
  if (!x11::give_modes_back(kRestorePatience)) {
    std::fflush(stdout);
    _exit(0);
  }
  if (x11::x_server_lost() || display.window_lost || a_cover_was_lost()) return;
  display.renderer.reset();
  remove_covers();
  destroy_window(display.window);
  display.window = nullptr;
  SDL_Quit();
}

// SDL falls back to drivers that draw into memory only, where it finds no screen.
bool shows_nothing(const char* driver) {
  for (const char* invisible : {"offscreen", "dummy"})
    if (std::strcmp(driver, invisible) == 0) return true;
  return false;
}

std::vector<ModeOffer> offered_modes() {
  std::vector<ModeOffer> offers;
  const int count = SDL_GetNumDisplayModes(kDisplayIndex);
  for (int i = 0; i < count; ++i) {
    SDL_DisplayMode mode;
    if (SDL_GetDisplayMode(kDisplayIndex, i, &mode) == 0)
      offers.push_back(
          {mode.w, mode.h, static_cast<int>(SDL_BITSPERPIXEL(mode.format)), mode.refresh_rate});
  }
  return offers;
}

bool same_mode(const SDL_DisplayMode& a, const SDL_DisplayMode& b) {
  return a.w == b.w && a.h == b.h && a.format == b.format && a.refresh_rate == b.refresh_rate;
}

// Full screen in the display mode of the frame's size where SDL switches modes and there is
// one, else over the desktop as it is. Where no window manager places the window, a desktop
// already in that mode is kept as it is.
SDL_Window* create_window(int width, int height, bool opengl, const DisplayTraits& traits,
                          bool sdl_switches) {
  const Uint32 kind = opengl ? SDL_WINDOW_OPENGL : 0;
  SDL_DisplayMode desktop;
  const bool has_desktop = SDL_GetDesktopDisplayMode(kDisplayIndex, &desktop) == 0;
  const int chosen =
      sdl_switches ? choose_display_mode(offered_modes(), width, height, kRefreshRate) : -1;
  SDL_DisplayMode mode;
  if (chosen >= 0 && SDL_GetDisplayMode(kDisplayIndex, chosen, &mode) == 0 &&
      (traits.placed_by_window_manager || !has_desktop || !same_mode(mode, desktop))) {
    SDL_Window* window = SDL_CreateWindow(kTitle, 0, 0, width, height,
                                          kind | SDL_WINDOW_FULLSCREEN | SDL_WINDOW_HIDDEN);
    if (window && SDL_SetWindowDisplayMode(window, &mode) == 0) {
      SDL_ShowWindow(window);
      return window;
    }
    if (window) SDL_DestroyWindow(window);
  }
  if (!has_desktop) return nullptr;
  // Sized and placed as the desktop from the start: where no window manager places it, nobody
  // else would stretch it over the screen, and such a window is full screen already.
  const Uint32 covering =
      traits.placed_by_window_manager ? SDL_WINDOW_FULLSCREEN_DESKTOP : SDL_WINDOW_BORDERLESS;
  const SDL_Rect primary = desk_now(kDisplayIndex).primary;
  return SDL_CreateWindow(kTitle, primary.x, primary.y, primary.w, primary.h, kind | covering);
}

bool refreshes_at_frame_rate(SDL_Window* window) {
  SDL_DisplayMode mode;
  return SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate == kRefreshRate;
}

pixels::FrameFit fit_into(SDL_Window* window, int width, int height) {
  int window_width = 0;
  int window_height = 0;
  SDL_GetWindowSize(window, &window_width, &window_height);
  return pixels::fit_frame(width, height, window_width, window_height);
}

// The GL path only where GL is drawn by hardware; software GL costs several times what the
// CPU magnifier does.
bool open_window_and_renderer(int width, int height, const DisplayTraits& traits,
                              bool sdl_switches) {
  if (has_hardware_gl(traits)) {
    display.window = create_window(width, height, true, traits, sdl_switches);
    if (display.window) {
      display.fit = fit_into(display.window, width, height);
      display.renderer =
          make_gl_renderer(display.window, display.fit, refreshes_at_frame_rate(display.window));
      if (display.renderer) return true;
      SDL_DestroyWindow(display.window);
    }
  }
  display.window = create_window(width, height, false, traits, sdl_switches);
  if (!display.window) return false;
  display.fit = fit_into(display.window, width, height);
  display.renderer = make_cpu_renderer(display.window, display.fit);
  return display.renderer != nullptr;
}

}  // namespace

const pixels::FrameFit& current_fit() { return display.fit; }

namespace {

// Moves the animation onto the primary monitor as it is now and covers the others anew.
void follow_desk() {
  if (!display.window) return;
  const Desk desk = desk_now(kDisplayIndex);
  // Even a change that ends with the desk as it was, as the screen shrunk and grown again, may
  // have moved the pointer; a notice that changed nothing does not come here.
  rebase_pointer_after_desk_change();
  // The notifications of the program's own mode switch, among others, change nothing.
  if (desk == display.desk) return;
  display.desk = desk;
  const SDL_Rect& primary = desk.primary;
  // Where it belongs before it moves, so that the move is not taken for another client's.
  if (primary.w > 0) x11::hold_animation_at(primary.x, primary.y, primary.w, primary.h);
  // The pointer keeps its frame pixel: a changed desk is no movement of the user's.
  keep_pointer_over(primary, pixels::fit_frame(display.fit.frame_width, display.fit.frame_height,
                                               primary.w, primary.h));
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(display.window, &x, &y);
  SDL_GetWindowSize(display.window, &w, &h);
  if (primary.w > 0 && (x != primary.x || y != primary.y || w != primary.w || h != primary.h)) {
    // A full-screen window takes the monitor it is on: out of full screen, moved, and back.
    const Uint32 fullscreen = SDL_GetWindowFlags(display.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (fullscreen) SDL_SetWindowFullscreen(display.window, 0);
    SDL_SetWindowPosition(display.window, primary.x, primary.y);
    SDL_SetWindowSize(display.window, primary.w, primary.h);
    if (fullscreen) SDL_SetWindowFullscreen(display.window, fullscreen);
  }
  remove_covers();
  cover_monitors(display.window, desk.others, display.with_window_manager);
}

}  // namespace

SDL_Window* animation_window() { return display.window; }

bool shows_animation(std::uint32_t window_id) {
  return display.window && SDL_GetWindowID(display.window) == window_id;
}

void keep_pointer_at(int window_x, int window_y) {
  if (!display.window) return;
  settle_pointer();
  SDL_WarpMouseInWindow(display.window, window_x, window_y);
}

void follow_display_changes() {
  // Nothing is left to show the animation in once another client destroyed its window; the
  // run ends as on the user's input. The server says so when the next frame is sent there.
  if (x11::x_error_noted()) {
    x11::forget_x_errors();
    const Window shown = x_window_of(display.window);
    if (shown != None && x11::window_lost(shown)) {
      display.window_lost = true;
      platform::end_process();
    }
  }
  if (x11::desk_changed()) follow_desk();
}

void on_x_window_destroyed(unsigned long x_window) {
  if (!drop_lost_cover(x_window)) return;
  remove_covers();
  cover_monitors(display.window, display.desk.others, display.with_window_manager);
}

void on_animation_exposed() {
  if (display.renderer) display.renderer->content_lost();
}

void on_window_resized() {
  if (!display.renderer) return;
  display.fit = fit_into(display.window, display.fit.frame_width, display.fit.frame_height);
  display.renderer->resize(display.fit);
}

}  // namespace platform::sdl

namespace platform {

bool open_display(int width, int height) {
  using namespace sdl;
  if (width <= 0 || height <= 0) {
    std::fprintf(stderr, "metaballs: cannot show a %d x %d frame\n", width, height);
    return false;
  }
  x11::bound_ending_on_termination_signals();
  std::atexit(close_display);
  // False colours are no picture of the field.
  if (!choose_true_colour_visual()) {
    std::fprintf(stderr,
                 "metaballs: cannot show the animation: the screen has no true-colour "
                 "visual\n");
    return false;
  }
  // Switched before SDL starts, so that SDL reads the desk as it stands for the run.
  const bool switched = x11::watch_desk() && x11::switch_primary_mode(width, height, kRefreshRate);
  // No window manager frames, moves or iconifies the run's windows; they place and stack
  // themselves.
  SDL_SetHint(SDL_HINT_X11_FORCE_OVERRIDE_REDIRECT, "1");
  // SDL would turn these signals into close requests, which the screensaver ignores.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // A click that gives a window the focus, as on another monitor's cover, still ends the show.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // The X server's own framebuffer, not a texture: far cheaper where GL is software.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (!start_video()) {
    std::fprintf(stderr, "metaballs: cannot open the display: %s\n", SDL_GetError());
    return false;
  }
  if (shows_nothing(SDL_GetCurrentVideoDriver())) {
    std::fprintf(stderr, "metaballs: cannot open the display: no screen to show it on\n");
    SDL_Quit();
    return false;
  }
  const bool on_x = std::strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0;
  if (on_x) {
    x11::end_when_x_server_is_lost();
    // SDL's own handler restores modes from inside Xlib's error callback, which waits for
    // ever, and then ends with status 1: a window that another client destroyed is no reason.
    x11::note_x_errors();
  }
  const DisplayTraits traits = display_traits();
  display.with_window_manager = traits.placed_by_window_manager;
  if (!open_window_and_renderer(width, height, traits, !on_x && !switched)) {
    std::fprintf(stderr, "metaballs: cannot open a full-screen window: %s\n", SDL_GetError());
    return false;
  }
  display.desk = desk_now(kDisplayIndex);
  cover_monitors(display.window, display.desk.others, traits.placed_by_window_manager);
  watch_display(display.window);
  // Raw X events, to see windows that other clients destroy, unmap, map or raise.
  if (on_x) SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
  // Whatever happened before the pointer is centred is not the user's doing; the window may
  // have been resized meanwhile, though.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  // After those events: SDL lets go of every grab as it takes the focus.
  if (on_x) x11::hold_screen(x_display_of(display.window), x_window_of(display.window));
  on_window_resized();
  repaint_covers();
  // Keys must reach the screensaver even where no window manager hands it the focus.
  SDL_RaiseWindow(display.window);
  SDL_SetWindowInputFocus(display.window);
  display.renderer->clear();
  display.renderer->present();
  SDL_WarpMouseInWindow(display.window, display.fit.anchor_x, display.fit.anchor_y);
  reset_input(display.fit.anchor_x, display.fit.anchor_y);
  return true;
}

void hide_pointer() { SDL_ShowCursor(SDL_DISABLE); }

void clear_back_buffer() {
  if (sdl::display.renderer) sdl::display.renderer->clear();
}

void present_frame() {
  if (!sdl::display.renderer) return;
  sdl::display.renderer->present();
  sdl::note_display_traffic();
}

void draw_image_scaled(const pixels::ImageView& image, int scale) {
  if (sdl::display.renderer) sdl::display.renderer->draw(image, scale);
}

}  // namespace platform
