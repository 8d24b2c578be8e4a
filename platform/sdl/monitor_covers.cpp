#include "platform/sdl/monitor_covers.h"

#include <vector>

namespace platform::sdl {

namespace {

constexpr char kCoverTitle[] = "screensaver";

SDL_Window* shown = nullptr;  // the window that shows the animation
std::vector<SDL_Window*> covers;

SDL_Window* cover_window(std::uint32_t window_id) {
  for (SDL_Window* cover : covers)
    if (SDL_GetWindowID(cover) == window_id) return cover;
  return nullptr;
}

void paint_black(SDL_Window* cover) {
  SDL_Surface* surface = SDL_GetWindowSurface(cover);
  if (!surface) return;
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
  SDL_UpdateWindowSurface(cover);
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
    SDL_Window* cover =
        SDL_CreateWindow(kCoverTitle, bounds.x, bounds.y, bounds.w, bounds.h, flags);
    if (!cover) continue;
    covers.push_back(cover);
    paint_black(cover);
  }
}

void remove_covers() {
  for (SDL_Window* cover : covers) SDL_DestroyWindow(cover);
  covers.clear();
  shown = nullptr;
}

void repaint_cover(std::uint32_t window_id) {
  if (SDL_Window* cover = cover_window(window_id)) paint_black(cover);
}

void to_display_window(std::uint32_t window_id, int& x, int& y) {
  SDL_Window* cover = cover_window(window_id);
  if (!cover || !shown) return;
  int cover_x = 0, cover_y = 0, display_x = 0, display_y = 0;
  SDL_GetWindowPosition(cover, &cover_x, &cover_y);
  SDL_GetWindowPosition(shown, &display_x, &display_y);
  x += cover_x - display_x;
  y += cover_y - display_y;
}

}  // namespace platform::sdl
