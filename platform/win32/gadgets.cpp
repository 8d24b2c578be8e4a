#include "platform/gadgets.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <iterator>
#include <vector>

#include "platform/process.h"
#include "platform/termination.h"
#include "platform/win32/dpi_scale.h"
#include "platform/win32/settings_owner.h"
#include "platform/win32/wide_text.h"

namespace platform {
namespace {

constexpr wchar_t kWindowClass[] = L"metaballs config";
// Pixel height of every gadget's text at 100 % scale: small enough that each label fits its box
// and a line fits a 20-pixel field.
constexpr int kFontHeight = 9;
constexpr wchar_t kFontFace[] = L"Tahoma";
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_VISIBLE;
constexpr DWORD kChildStyle = WS_CHILD | WS_VISIBLE;
constexpr WPARAM kSelectAll = 1;  // the character Ctrl+A types, whatever the keyboard layout

std::vector<HWND> gadgets;  // indexed by Gadget::id
// Where each gadget was asked to go, at 100 % scale: the window's outer frame, the others'
// client rectangles. Every size and the font grow with the monitor's scale, so the window
// looks the same, only sharper.
std::vector<GadgetRect> design_rects;
UINT dpi = win32::kDesignDpi;
std::deque<EventKind> queued_events;
EventKind current_kind = EventKind::kOther;
HFONT font = nullptr;
HWND ok_button = nullptr;
HWND focus_when_left = nullptr;
// Set while the program itself changes a field's text: EN_CHANGE follows SetWindowText too.
bool setting_text = false;

HWND handle(Gadget gadget) { return gadgets.at(static_cast<std::size_t>(gadget.id)); }

Gadget remember(HWND created, const GadgetRect& design) {
  gadgets.push_back(created);
  design_rects.push_back(design);
  return Gadget{static_cast<std::int32_t>(gadgets.size() - 1)};
}

bool is_text_field(HWND control) {
  wchar_t class_name[8] = {};
  GetClassNameW(control, class_name, static_cast<int>(std::size(class_name)));
  return lstrcmpiW(class_name, L"Edit") == 0;
}

bool is_action(WORD notification, HWND control) {
  if (is_text_field(control)) return notification == EN_CHANGE && !setting_text;
  return notification == BN_CLICKED;
}

HFONT create_font() {
  return CreateFontW(-win32::at_dpi(kFontHeight, dpi), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                     DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                     DEFAULT_PITCH | FF_SWISS, kFontFace);
}

// The window moved to a monitor of another scale: everything is laid out again at the new one,
// at the place the system suggests.
void change_dpi(UINT new_dpi, const RECT& suggested) {
  dpi = new_dpi;
  const HFONT old_font = font;
  font = create_font();
  const GadgetRect frame = win32::at_dpi(design_rects.front(), dpi);
  SetWindowPos(gadgets.front(), nullptr, suggested.left, suggested.top, frame.w, frame.h,
               SWP_NOZORDER | SWP_NOACTIVATE);
  for (std::size_t id = 1; id < gadgets.size(); ++id) {
    const GadgetRect client = win32::at_dpi(design_rects[id], dpi);
    SetWindowPos(gadgets[id], nullptr, client.x, client.y, client.w, client.h,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(gadgets[id], WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
  DeleteObject(old_font);
}

LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_CLOSE:  // close box, system menu, Alt+F4: reported, the window stays
      queued_events.push_back(EventKind::kWindowClose);
      return 0;
    case WM_ACTIVATE:
      // As a dialog does: the gadget that had the focus gets it back. The system's default
      // would give it to the window itself, and an activation that arrives late (through a
      // window manager) would take it from the gadget just clicked.
      if (LOWORD(wparam) == WA_INACTIVE)
        focus_when_left = GetFocus();
      else if (focus_when_left != nullptr)
        SetFocus(focus_when_left);
      return 0;
    case WM_DPICHANGED:
      change_dpi(LOWORD(wparam), *reinterpret_cast<const RECT*>(lparam));
      return 0;
    case WM_COMMAND:
      if (lparam != 0 && is_action(HIWORD(wparam), reinterpret_cast<HWND>(lparam)))
        queued_events.push_back(EventKind::kGadgetAction);
      return 0;
    default:
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

bool register_window_class() {
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = window_procedure;
  window_class.hInstance = GetModuleHandleW(nullptr);
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = kWindowClass;
  return RegisterClassExW(&window_class) != 0;
}

Gadget place(const wchar_t* control_class, DWORD style, DWORD extended_style, Gadget window,
             GadgetRect client, const std::string& text) {
  const GadgetRect scaled = win32::at_dpi(client, dpi);
  const HWND control =
      CreateWindowExW(extended_style, control_class, win32::latin1_to_wide(text).c_str(),
                      kChildStyle | style, scaled.x, scaled.y, scaled.w, scaled.h, handle(window),
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(gadgets.size())),
                      GetModuleHandleW(nullptr), nullptr);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return remember(control, client);
}

bool key_pressed(const MSG& message, WPARAM key) {
  return message.message == WM_KEYDOWN && message.wParam == key;
}

bool modifier_held() {
  return (GetKeyState(VK_SHIFT) | GetKeyState(VK_CONTROL) | GetKeyState(VK_MENU)) & 0x8000;
}

// The keys the dialog answers itself, before the dialog manager, which would turn Enter into
// the window's OK command wherever the focus is. True when the key is taken.
bool take_dialog_key(const MSG& message) {
  if (key_pressed(message, VK_RETURN) && !modifier_held()) {
    // The OK button acts on Enter while it has the focus; Enter elsewhere does nothing.
    if (GetFocus() == ok_button) queued_events.push_back(EventKind::kGadgetAction);
    return true;
  }
  if (key_pressed(message, VK_ESCAPE)) {
    queued_events.push_back(EventKind::kWindowClose);
    return true;
  }
  if (message.message == WM_CHAR && message.wParam == kSelectAll && is_text_field(GetFocus())) {
    // The classic edit control does not select all by itself.
    SendMessageW(GetFocus(), EM_SETSEL, 0, -1);
    return true;
  }
  return false;
}

}  // namespace

Gadget create_window(const std::string& title, GadgetRect frame) {
  // The controls of Common Controls 6, which the manifest asks for.
  const INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
  dpi = win32::monitor_dpi({frame.x, frame.y});
  font = create_font();
  const GadgetRect scaled = win32::at_dpi(frame, dpi);
  // Fixed size: no sizing border, no minimise or maximise box. Owned by the settings dialog
  // that started it, where one did, so it stays above that: still a top-level window.
  const HWND window = register_window_class()
                          ? CreateWindowExW(0, kWindowClass, win32::latin1_to_wide(title).c_str(),
                                            kWindowStyle, scaled.x, scaled.y, scaled.w, scaled.h,
                                            win32::settings_owner(), nullptr,
                                            GetModuleHandleW(nullptr), nullptr)
                          : nullptr;
  if (window == nullptr) {
    std::fputs("metaballs: cannot open the Config window\n", stderr);
    end_process();
  }
  SetForegroundWindow(window);
  return remember(window, frame);
}

Gadget create_text_field(Gadget window, GadgetRect client) {
  return place(L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, window, client, "");
}

Gadget create_label(const std::string& text, Gadget window, GadgetRect client) {
  return place(L"STATIC", SS_LEFT | SS_NOPREFIX, 0, window, client, text);
}

Gadget create_check_box(const std::string& text, Gadget window, GadgetRect client) {
  return place(L"BUTTON", WS_TABSTOP | BS_AUTOCHECKBOX, 0, window, client, text);
}

Gadget create_ok_button(const std::string& text, Gadget window, GadgetRect client) {
  const Gadget button = place(L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0, window, client, text);
  ok_button = handle(button);
  return button;
}

void set_gadget_text(Gadget gadget, const std::string& text) {
  setting_text = true;
  SetWindowTextW(handle(gadget), win32::latin1_to_wide(text).c_str());
  setting_text = false;
}

std::string gadget_text(Gadget gadget) {
  const HWND control = handle(gadget);
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(control)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
  return win32::wide_to_latin1(text);
}

void set_check_state(Gadget check_box, std::int32_t state) {
  SendMessageW(handle(check_box), BM_SETCHECK, state != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
}

std::int32_t check_state(Gadget check_box) {
  return SendMessageW(handle(check_box), BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
}

void wait_event() {
  const HWND window = gadgets.front();
  MSG message;
  while (queued_events.empty() && GetMessageW(&message, nullptr, 0, 0) > 0) {
    end_if_termination_requested();
    if (take_dialog_key(message)) continue;
    // Tab and Shift+Tab through the gadgets in creation order, Space on the buttons.
    if (IsDialogMessageW(window, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  if (queued_events.empty()) end_process();  // the message queue was told to quit
  current_kind = queued_events.front();
  queued_events.pop_front();
}

EventKind current_event_kind() { return current_kind; }

Gadget focused_gadget() {
  const auto found = std::find(gadgets.begin(), gadgets.end(), GetFocus());
  if (GetFocus() == nullptr || found == gadgets.end()) return kNoGadget;
  return Gadget{static_cast<std::int32_t>(found - gadgets.begin())};
}

}  // namespace platform
