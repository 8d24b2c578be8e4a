#include "platform/display.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/image_display.h"
#include "platform/win32/dib_renderer.h"
#include "platform/win32/display_mode_switch.h"
#include "platform/win32/display_state.h"

namespace platform::win32 {

namespace {

constexpr int kRefreshRate = 60;
constexpr wchar_t kWindowClass[] = L"metaballs display";
constexpr wchar_t kTitle[] = L"screensaver";
// The low four bits of a system command are the system's own.
constexpr WPARAM kSystemCommandMask = 0xFFF0;

struct Display {
  HWND window = nullptr;
  FrameFit fit;
  std::optional<DibRenderer> renderer;
};
Display display;

// Runs at exit. The window is left to the system, which takes it with the process: destroying
// it here would only make the end wait on the window system.
void close_display() { restore_display_mode(); }

LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (take_input_message(message, wparam, lparam)) return 0;
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      const HDC dc = BeginPaint(window, &paint);
      if (display.renderer) display.renderer->repaint(dc);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_ERASEBKGND:
      return 1;  // every pixel is painted from the bitmap
    case WM_CLOSE:
      return 0;  // the screensaver ends only on the user's input
    case WM_SYSCOMMAND:
      // No second screensaver over this one, and no power-saving blank in the middle of it.
      if ((wparam & kSystemCommandMask) == SC_SCREENSAVE ||
          (wparam & kSystemCommandMask) == SC_MONITORPOWER)
        return 0;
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

// A borderless window over the whole primary monitor, above every other window. Sized and
// placed by the program: a screensaver has no window manager to do it.
HWND create_window() {
  const int width = GetSystemMetrics(SM_CXSCREEN);
  const int height = GetSystemMetrics(SM_CYSCREEN);
  return CreateWindowExW(WS_EX_TOPMOST, kWindowClass, kTitle, WS_POPUP, 0, 0, width, height,
                         nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

FrameFit fit_into(HWND window, int width, int height) {
  RECT client{};
  GetClientRect(window, &client);
  return fit_frame(width, height, client.right - client.left, client.bottom - client.top);
}

}  // namespace

const FrameFit& current_fit() { return display.fit; }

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
  display.window = create_window();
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

void draw_image_scaled(const ImageView& image, int scale) {
  if (win32::display.renderer) win32::display.renderer->draw(image, scale);
}

}  // namespace platform
