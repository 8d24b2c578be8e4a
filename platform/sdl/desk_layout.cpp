/*
 * Gives the monitor layout as it stands now, taken from the X11 monitor list where it can be read
 * and from SDL's display bounds otherwise. Two layouts compare rectangle by rectangle.
 */
#include "platform/sdl/desk_layout.h"

#include <algorithm>

#include "platform/x11/desk.h"

namespace platform::sdl {

namespace {

bool same_rect(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

SDL_Rect to_sdl(const x11::MonitorRect& rect) { return {rect.x, rect.y, rect.width, rect.height}; }

}  // namespace

bool Desk::operator==(const Desk& other) const {
  // The lists are compared in order, so the same monitors listed in another order, or a different
  // number of them, compare unequal.
  return same_rect(primary, other.primary) &&
         std::equal(others.begin(), others.end(), other.others.begin(), other.others.end(),
                    same_rect);
}

Desk desk_now(int primary_index) {
  Desk desk;
  x11::Monitors monitors;
  if (x11::list_monitors(monitors)) {
    desk.primary = to_sdl(monitors.primary);
    for (const x11::MonitorRect& other : monitors.others) desk.others.push_back(to_sdl(other));
    return desk;
  }
  // On this fallback path, display primary_index is the primary, and any other display whose
  // bounds SDL cannot read is left out.
  SDL_GetDisplayBounds(primary_index, &desk.primary);
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect bounds;
    if (i != primary_index && SDL_GetDisplayBounds(i, &bounds) == 0) desk.others.push_back(bounds);
  }
  return desk;
}

}  // namespace platform::sdl
