#include "platform/notify.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <X11/Xatom.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/fltk/event_wait.h"
#include "platform/fltk/fltk_display.h"

namespace platform {
namespace {

constexpr int kMargin = 10;
constexpr int kIconSize = 50;
constexpr int kButtonWidth = 90;
constexpr int kButtonHeight = 25;
constexpr int kMinimumTextWidth = 250;
constexpr int kTextFontSize = 14;
constexpr int kIconFontSize = 34;
constexpr long kNetWmStateAdd = 1;
constexpr auto kKeyReleaseWait = std::chrono::milliseconds(500);
constexpr double kKeyPollSeconds = 0.02;
constexpr long kSourceIsApplication = 1;

// A label widget that shows its text as it is: FLTK would read "@" in a label as the start
// of a symbol, and the text of a notice may hold one.
class PlainText final : public Fl_Box {
 public:
  PlainText(int x, int y, int w, int h, const char* text) : Fl_Box(x, y, w, h), text_(text) {}

  void draw() override {
    fl_font(FL_HELVETICA, kTextFontSize);
    fl_color(FL_FOREGROUND_COLOR);
    fl_draw(text_, x(), y(), w(), h(), FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_WRAP, nullptr, 0);
  }

 private:
  const char* text_;
};

// The executable's file name without its extension.
std::string program_title() {
  std::error_code error;
  const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string("metaballs") : executable.stem().string();
}

// Asks the window manager to keep the window above all others. Without a window manager the
// request reaches nobody, which does no harm: nothing can cover the window then either.
void keep_above(const Fl_Window& window) {
  const Window xid = fl_xid(&window);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = xid;
  event.xclient.message_type = XInternAtom(fl_display, "_NET_WM_STATE", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = kNetWmStateAdd;
  event.xclient.data.l[1] =
      static_cast<long>(XInternAtom(fl_display, "_NET_WM_STATE_ABOVE", False));
  event.xclient.data.l[3] = kSourceIsApplication;
  XSendEvent(fl_display, RootWindow(fl_display, fl_screen), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(fl_display);
}

// Without a window manager nobody hands the box the keyboard, which may still be held by a
// window of another connection, such as a full-screen one; so the box takes it itself once
// it can be seen.
void take_keyboard_focus(Fl_Window& window) {
  window.wait_for_expose();
  XSetInputFocus(fl_display, fl_xid(&window), RevertToPointerRoot, CurrentTime);
  XFlush(fl_display);
}

// The release of the key that dismissed the box must reach the window while it still exists:
// the input method would pass it on to a destroyed window, and X would answer with an error.
void wait_for_key_release() {
  const auto give_up = std::chrono::steady_clock::now() + kKeyReleaseWait;
  while ((Fl::get_key(FL_Enter) || Fl::get_key(FL_KP_Enter) || Fl::get_key(FL_Escape)) &&
         std::chrono::steady_clock::now() < give_up)
    Fl::wait(kKeyPollSeconds);
  Fl::check();
}

void write_to_standard_error(const std::string& text) {
  std::string line = text;
  std::replace_if(
      line.begin(), line.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), stderr);
  std::fflush(stderr);
}

// Shows the box and returns once it has been dismissed, its window gone.
void show_box(const std::string& utf8) {
  const std::string title = program_title();

  fl_font(FL_HELVETICA, kTextFontSize);
  int text_width = 0;
  int text_height = 0;
  fl_measure(utf8.c_str(), text_width, text_height, 0);
  text_width = std::max(text_width, kMinimumTextWidth);
  text_height = std::max(text_height, kIconSize);
  const int width = 3 * kMargin + kIconSize + text_width;
  const int height = 3 * kMargin + text_height + kButtonHeight;

  Fl_Window window((Fl::w() - width) / 2, (Fl::h() - height) / 2, width, height, title.c_str());
  Fl_Box icon(kMargin, kMargin, kIconSize, kIconSize, "i");
  icon.box(FL_THIN_UP_BOX);
  icon.labelfont(FL_TIMES_BOLD);
  icon.labelsize(kIconFontSize);
  icon.labelcolor(FL_BLUE);
  PlainText message(2 * kMargin + kIconSize, kMargin, text_width, text_height, utf8.c_str());
  Fl_Return_Button ok(width - kMargin - kButtonWidth, height - kMargin - kButtonHeight,
                      kButtonWidth, kButtonHeight, "OK");
  window.end();
  // Return (the button's shortcut), a click, Escape and the close box all dismiss the box.
  bool dismissed = false;
  const auto dismiss = [](Fl_Widget*, void* flag) { *static_cast<bool*>(flag) = true; };
  ok.callback(dismiss, &dismissed);
  window.callback(dismiss, &dismissed);
  window.set_modal();
  window.show();
  keep_above(window);
  take_keyboard_focus(window);
  while (!dismissed && window.shown()) wait_for_events();
  wait_for_key_release();
}

}  // namespace

void notify(const std::string& text) {
  if (!open_fltk_display()) {
    write_to_standard_error(text);
    return;
  }
  show_box(text);
  // The window's destruction waits in Xlib's buffer until the next request; the program may
  // make none on this connection for the rest of the run, and the box would stay on screen.
  XSync(fl_display, False);
}

}  // namespace platform
