#include "platform/sdl/monitor_covers.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <vector>

#include "platform/sdl/window_teardown.h"
#include "platform/sdl/x_window.h"
#include "platform/x11/screen_hold.h"

namespace platform::sdl {

namespace {

constexpr char kCoverTitle[] = "screensaver cover";

struct Cover {
  SDL_Window* window;
  Window x_window;            // None where the window is not on X
  bool kept_black_by_server;  // else the program paints it
  SDL_Rect bounds;            // of its monitor
};

SDL_Window* shown = nullptr;  // the window that shows the animation
std::vector<Cover> covers;
bool cover_lost = false;

const Cover* find_cover(std::uint32_t window_id) {
  for (const Cover& cover : covers)
    if (SDL_GetWindowID(cover.window) == window_id) return &cover;
  return nullptr;
}

// On X the server itself keeps the cover black, from the moment it shows and after every
// exposure, so no desktop shows through before the program gets to paint it.
bool let_server_keep_black(SDL_Window* cover) {
  ::Display* display = x_display_of(cover);
  if (!display) return false;
  // The run's windows are of a true-colour visual, where black is 0 whatever the screen's
  // default colour map says.
  XSetWindowBackground(display, x_window_of(cover), 0);
  XClearWindow(display, x_window_of(cover));
  XFlush(display);
  return true;
}

std::vector<x11::HeldWindow> cover_x_windows() {
  std::vector<x11::HeldWindow> windows;
  for (const Cover& cover : covers)
    if (cover.x_window != None)
      windows.push_back(
          {cover.x_window, cover.bounds.x, cover.bounds.y, cover.bounds.w, cover.bounds.h});
  return windows;
}

void paint_black(const Cover& cover) {
  if (cover.kept_black_by_server) return;
  SDL_Surface* surface = SDL_GetWindowSurface(cover.window);
  if (!surface) return;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  SDL_UpdateWindowSurface(cover.window);
}

}  // namespace

void cover_monitors(SDL_Window* display_window, const std::vector<SDL_Rect>& monitors,
                    bool with_window_manager) {
  shown = display_window;
  const Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR |
                       (with_window_manager ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  for (const SDL_Rect& bounds : monitors) {
    // Hidden until black, so that it never shows what lay beneath.
    SDL_Window* window = SDL_CreateWindow(kCoverTitle, bounds.x, bounds.y, bounds.w, bounds.h,
                                          flags | SDL_WINDOW_HIDDEN);
    if (!window) continue;
    if (::Display* display = x_display_of(window))
      x11::keep_grabs_from_library(display, x_window_of(window));
    covers.push_back({window, x_window_of(window), let_server_keep_black(window), bounds});
    SDL_ShowWindow(window);
    paint_black(covers.back());
  }
  x11::hold_covers(cover_x_windows());
}

void repaint_covers() {
  for (const Cover& cover : covers) paint_black(cover);
}

void remove_covers() {
  for (const Cover& cover : covers) destroy_window(cover.window);
  covers.clear();
  shown = nullptr;
  x11::hold_covers({});
}

void repaint_cover(std::uint32_t window_id) {
  if (const Cover* cover = find_cover(window_id)) paint_black(*cover);
}

bool a_cover_was_lost() { return cover_lost; }

bool drop_lost_cover(unsigned long x_window) {
  const auto lost = std::find_if(covers.begin(), covers.end(), [&](const Cover& cover) {
    return cover.x_window != None && cover.x_window == x_window;
  });
  if (lost == covers.end()) return false;
  // Left to SDL as it is: taking it down would wait for the server to unmap a window it no
  // longer has.
  covers.erase(lost);
  cover_lost = true;
  return true;
}

void to_display_window(std::uint32_t window_id, int& x, int& y) {
  const Cover* cover = find_cover(window_id);
  if (!cover || !shown) return;
  int cover_x = 0, cover_y = 0, display_x = 0, display_y = 0;
  SDL_GetWindowPosition(cover->window, &cover_x, &cover_y);
  SDL_GetWindowPosition(shown, &display_x, &display_y);
  x += cover_x - display_x;
  y += cover_y - display_y;
}

}  // namespace platform::sdl
