#include "platform/sdl/monitor_covers.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

#include <vector>

namespace platform::sdl {

namespace {

constexpr char kCoverTitle[] = "screensaver cover";

struct Cover {
  SDL_Window* window;
  bool kept_black_by_server;  // else the program paints it
};

SDL_Window* shown = nullptr;  // the window that shows the animation
std::vector<Cover> covers;

const Cover* find_cover(std::uint32_t window_id) {
  for (const Cover& cover : covers)
    if (SDL_GetWindowID(cover.window) == window_id) return &cover;
  return nullptr;
}

// On X the server itself keeps the cover black, from the moment it shows and after every
// exposure, so no desktop shows through before the program gets to paint it.
bool let_server_keep_black(SDL_Window* cover) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(cover, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  ::Display* display = info.info.x11.display;
  XSetWindowBackground(display, info.info.x11.window, BlackPixel(display, DefaultScreen(display)));
  XClearWindow(display, info.info.x11.window);
  XFlush(display);
  return true;
}

void paint_black(const Cover& cover) {
  if (cover.kept_black_by_server) return;
  SDL_Surface* surface = SDL_GetWindowSurface(cover.window);
  if (!surface) return;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  SDL_UpdateWindowSurface(cover.window);
}

}  // namespace

void cover_other_displays(SDL_Window* display_window, int primary_index, bool with_window_manager) {
  shown = display_window;
  const int displays = SDL_GetNumVideoDisplays();
  for (int i = 0; i < displays; ++i) {
    SDL_Rect bounds;
    if (i == primary_index || SDL_GetDisplayBounds(i, &bounds) != 0) continue;
    const Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR |
                         (with_window_manager ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Hidden until black, so that it never shows what lay beneath.
    SDL_Window* window = SDL_CreateWindow(kCoverTitle, bounds.x, bounds.y, bounds.w, bounds.h,
                                          flags | SDL_WINDOW_HIDDEN);
    if (!window) continue;
    covers.push_back({window, let_server_keep_black(window)});
    SDL_ShowWindow(window);
    paint_black(covers.back());
  }
}

void repaint_covers() {
  for (const Cover& cover : covers) paint_black(cover);
}

void remove_covers() {
  for (const Cover& cover : covers) SDL_DestroyWindow(cover.window);
  covers.clear();
  shown = nullptr;
}

void repaint_cover(std::uint32_t window_id) {
  if (const Cover* cover = find_cover(window_id)) paint_black(*cover);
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
