#include "platform/x11/true_colour.h"

namespace platform::x11 {

namespace {

// Five bits a channel, the least that a screen called true colour has.
constexpr int kLeastTrueColourDepth = 15;
constexpr int kColourDepth = 24;

// Orders the candidates: 24 bits first, then the more bits the better.
int preference(int depth) { return depth == kColourDepth ? 1000 : depth; }

}  // namespace

bool is_true_colour(const Visual* visual, int depth) {
  // A DirectColor visual's colours come from a map of its own, which nobody installs for us.
  return visual->c_class == TrueColor && depth >= kLeastTrueColourDepth;
}

std::optional<XVisualInfo> true_colour_visual(Display* display, int screen) {
  XVisualInfo wanted{};
  wanted.screen = screen;
  wanted.c_class = TrueColor;
  int count = 0;
  XVisualInfo* found = XGetVisualInfo(display, VisualScreenMask | VisualClassMask, &wanted, &count);
  std::optional<XVisualInfo> chosen;
  const Visual* usual = DefaultVisual(display, screen);
  for (int i = 0; i < count; ++i) {
    if (!is_true_colour(found[i].visual, found[i].depth)) continue;
    if (found[i].visual == usual) {
      chosen = found[i];
      break;
    }
    if (!chosen || preference(found[i].depth) > preference(chosen->depth)) chosen = found[i];
  }
  if (found) XFree(found);
  return chosen;
}

}  // namespace platform::x11
