/*
 * Covers each X screen except the shown one with a black override-redirect window of that screen's
 * size, with an invisible pointer and a stored title. Each is mapped raised and returned to the
 * caller.
 */
#include "platform/x11/screen_covers.h"

#include <X11/Xutil.h>

namespace platform::x11 {

namespace {

constexpr char kCoverTitle[] = "screensaver cover";

// A pointer of no pixels, for a screen that shows nothing.
Cursor invisible_cursor(::Display* display, Window root) {
  // A 1x1 bitmap of zero bits, used as both source and mask, so the pointer shows no pixel.
  const char nothing = 0;
  const Pixmap empty = XCreateBitmapFromData(display, root, &nothing, 1, 1);
  XColor black{};
  const Cursor cursor = XCreatePixmapCursor(display, empty, empty, &black, &black, 0, 0);
  XFreePixmap(display, empty);
  return cursor;
}

}  // namespace

std::vector<Window> cover_other_screens(::Display* display, int shown_screen) {
  std::vector<Window> covers;
  for (int screen = 0; screen < ScreenCount(display); ++screen) {
    if (screen == shown_screen) continue;
    const Window root = RootWindow(display, screen);
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = BlackPixel(display, screen);
    attributes.cursor = invisible_cursor(display, root);
    const Window cover = XCreateWindow(
        display, root, 0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen), 0,
        CopyFromParent, InputOutput, CopyFromParent,
        CWOverrideRedirect | CWBackPixel | CWCursor, &attributes);
    // The window keeps its cursor once created, so each screen's cursor is let go within the loop.
    XFreeCursor(display, attributes.cursor);
    XStoreName(display, cover, kCoverTitle);
    XMapRaised(display, cover);
    covers.push_back(cover);
  }
  XFlush(display);
  return covers;
}

}  // namespace platform::x11
