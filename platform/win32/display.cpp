#include "platform/display.h"

#include <windows.h>
#include <windowsx.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/image_display.h"
#include "platform/win32/dib_renderer.h"
#include "platform/win32/display_mode_switch.h"
#include "platform/win32/display_state.h"
#include "platform/win32/monitors.h"

namespace platform::win32 {

namespace {

constexpr int kRefreshRate = 60;
constexpr wchar_t kWindowClass[] = L"metaballs display";
constexpr wchar_t kTitle[] = L"screensaver";
constexpr wchar_t kCoverTitle[] = L"screensaver cover";
// The low four bits of a system command are the system's own.
constexpr WPARAM kSystemCommandMask = 0xFFF0;
// How often the monitors are looked at: not every system tells the program of a monitor that
// comes or goes (Wine does not), and a second is the most the desktop may show meanwhile.
constexpr UINT_PTR kDeskTimer = 1;
constexpr UINT kDeskCheckMilliseconds = 100;

struct Display {
  HWND window = nullptr;
  pixels::FrameFit fit;
  std::optional<DibRenderer> renderer;
  std::vector<HWND> covers;
  Monitors desk;  // as last covered
};
Display display;

void follow_desk();

// Runs at exit. The window is left to the system, which takes it with the process: destroying
// it here would only make the end wait on the window system.
void close_display() { restore_display_mode(); }

// A cover's pointer positions count from the animation window's corner, as the animation's
// own do: a move onto another monitor is a long move in frame pixels.
LPARAM in_display_client(HWND window, UINT message, LPARAM lparam) {
  if (window == display.window || message != WM_MOUSEMOVE) return lparam;
  POINT point{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
  MapWindowPoints(window, display.window, &point, 1);
  return MAKELPARAM(point.x, point.y);
}

LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  // A pointer report may come of a change of the desk that the program has yet to see, as
  // where the primary monitor moves in the virtual screen.
  if (message == WM_MOUSEMOVE) follow_desk_if_changed();
  if (take_input_message(message, wparam, in_display_client(window, message, lparam))) return 0;
  const bool animation = window == display.window;
  switch (message) {
    case WM_PAINT: {
      if (!animation) break;  // a cover: the class's black brush
      PAINTSTRUCT paint;
      const HDC dc = BeginPaint(window, &paint);
      if (display.renderer) display.renderer->repaint(dc);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      if (!animation) break;
      return 1;  // every pixel is painted from the bitmap
    case WM_CLOSE:
      return 0;  // the screensaver ends only on the user's input
    case WM_DISPLAYCHANGE:
      // Sent to every top-level window; once is enough.
      if (animation) follow_desk();
      break;
    case WM_TIMER:
      if (animation && wparam == kDeskTimer) follow_desk_if_changed();
      return 0;
    case WM_SYSCOMMAND:
      // No second screensaver over this one. A display that the power plan turns off is
      // left to the system.
      if ((wparam & kSystemCommandMask) == SC_SCREENSAVE) return 0;
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

bool register_window_class() {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.style = CS_OWNDC;
  window_class.lpfnWndProc = window_procedure;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  window_class.lpszClassName = kWindowClass;
  return RegisterClassExW(&window_class) != 0;
}

// A borderless window over the whole of `monitor`, above every other window. Sized and placed
// by the program: a screensaver has no window manager to do it.
HWND create_window(const wchar_t* title, const RECT& monitor) {
  return CreateWindowExW(WS_EX_TOPMOST, kWindowClass, title, WS_POPUP, monitor.left, monitor.top,
                         monitor.right - monitor.left, monitor.bottom - monitor.top, nullptr,
                         nullptr, GetModuleHandleW(nullptr), nullptr);
}

pixels::FrameFit fit_into(HWND window, int width, int height) {
  RECT client{};
  GetClientRect(window, &client);
  return pixels::fit_frame(width, height, client.right - client.left, client.bottom - client.top);
}

// Black windows over the other monitors, so no document shows there during the run. Like the
// animation's, they go with the process. One the system refuses leaves its monitor's desktop
// showing; the run goes on.
void cover_monitors(const std::vector<RECT>& monitors) {
  for (const RECT& monitor : monitors) {
    const HWND cover = create_window(kCoverTitle, monitor);
    if (cover == nullptr) continue;
    ShowWindow(cover, SW_SHOWNOACTIVATE);
    display.covers.push_back(cover);
  }
}

// A monitor came or went, or a mode changed: the animation takes the primary monitor as it is
// now, fitted again, and every other monitor is covered anew. Where the change moved the
// pointer, it keeps its frame position all the same.
void follow_desk() {
  const Monitors monitors = find_monitors();
  display.desk = monitors;
  const RECT& primary = monitors.primary;
  SetWindowPos(display.window, HWND_TOPMOST, primary.left, primary.top,
               primary.right - primary.left, primary.bottom - primary.top, SWP_NOACTIVATE);
  display.fit = fit_into(display.window, display.fit.frame_width, display.fit.frame_height);
  if (display.renderer) display.renderer->attach(display.window, display.fit);
  // Not moved back: the system may move it again while the change goes on.
  settle_pointer();
  for (const HWND cover : display.covers) DestroyWindow(cover);
  display.covers.clear();
  cover_monitors(monitors.others);
}

}  // namespace

const pixels::FrameFit& current_fit() { return display.fit; }

void follow_desk_if_changed() {
  if (display.window == nullptr) return;
  if (find_monitors() != display.desk) follow_desk();
}

POINT pointer_in_display() {
  POINT where{};
  GetCursorPos(&where);
  ScreenToClient(display.window, &where);
  return where;
}

}  // namespace platform::win32

namespace platform {

bool open_display(int width, int height) {
  using namespace win32;
  if (width <= 0 || height <= 0) {
    std::fprintf(stderr, "metaballs: cannot show a %d x %d frame\n", width, height);
    return false;
  }
  if (!register_window_class()) {
    std::fprintf(stderr, "metaballs: cannot open the display\n");
    return false;
  }
  std::atexit(close_display);
  // Where the mode is refused, the frame is fitted into the desktop as it is.
  switch_display_mode(width, height, kRefreshRate);
  // As the switch left them: it moves the other monitors where the primary one grew or shrank.
  const Monitors monitors = find_monitors();
  display.window = create_window(kTitle, monitors.primary);
  if (display.window == nullptr) {
    std::fprintf(stderr, "metaballs: cannot open a full-screen window\n");
    return false;
  }
  display.fit = fit_into(display.window, width, height);
  display.renderer.emplace();
  if (!display.renderer->attach(display.window, display.fit)) {
    std::fprintf(stderr, "metaballs: cannot draw into the full-screen window\n");
    return false;
  }
  cover_monitors(monitors.others);
  display.desk = monitors;
  SetTimer(display.window, kDeskTimer, kDeskCheckMilliseconds, nullptr);
  ShowWindow(display.window, SW_SHOW);
  SetForegroundWindow(display.window);
  SetFocus(display.window);
  display.renderer->present();
  // Whatever happened before the pointer is centred is not the user's doing.
  process_messages(false);
  POINT anchor{display.fit.anchor_x, display.fit.anchor_y};
  ClientToScreen(display.window, &anchor);
  SetCursorPos(anchor.x, anchor.y);
  reset_input(display.fit.anchor_x, display.fit.anchor_y);
  return true;
}

void hide_pointer() { ShowCursor(FALSE); }

void clear_back_buffer() {
  if (win32::display.renderer) win32::display.renderer->clear();
}

void present_frame() {
  if (win32::display.renderer) win32::display.renderer->present();
}

void draw_image_scaled(const pixels::ImageView& image, int scale) {
  if (win32::display.renderer) win32::display.renderer->draw(image, scale);
}

}  // namespace platform
