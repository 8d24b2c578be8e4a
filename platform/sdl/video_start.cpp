#include "platform/sdl/video_start.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/x11/gl_shader_cache.h"

namespace platform::sdl {
namespace {

constexpr char kBusVariable[] = "DBUS_SESSION_BUS_ADDRESS";
// libdbus connects nowhere with this address, and starts nothing.
constexpr char kNoBus[] = "disabled:";

// A path in a D-Bus address: bytes other than these stand as %XX.
std::string escaped_for_address(std::string_view path) {
  constexpr std::string_view kPlain =
      "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz_/.\\*";
  constexpr char kHex[] = "0123456789abcdef";
  std::string escaped;
  for (const char c : path) {
    if (kPlain.find(c) != std::string_view::npos) {
      escaped += c;
    } else {
      const auto byte = static_cast<unsigned char>(c);
      escaped += {'%', kHex[byte >> 4], kHex[byte & 0xF]};
    }
  }
  return escaped;
}

// The user's own bus, as libdbus itself would look for it: a socket of the user's at
// $XDG_RUNTIME_DIR/bus.
std::string user_bus_address() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime == '\0') return {};
  const std::string socket = std::string(runtime) + "/bus";
  struct stat status {};
  if (::stat(socket.c_str(), &status) != 0 || !S_ISSOCK(status.st_mode) ||
      status.st_uid != ::getuid())
    return {};
  return "unix:path=" + escaped_for_address(socket);
}

// SDL talks to the session bus (input methods, holding off the screen saver) through libdbus,
// which, where no bus is named, would start one through X11: dbus-launch and a dbus-daemon
// that outlive the program, and ~/.dbus/ in the user's home. So where none is named, the
// program names the user's own bus where there is one, and otherwise an address that starts
// nothing; set before SDL starts any thread.
void name_a_session_bus_that_starts_nothing() {
  const char* named = std::getenv(kBusVariable);
  if (named != nullptr && *named != '\0') return;
  const std::string user_bus = user_bus_address();
  ::setenv(kBusVariable, user_bus.empty() ? kNoBus : user_bus.c_str(), 1);
}

// SDL lists the monitors of every X screen through RandR, the default screen's not first where
// no output is the primary, and makes its windows on the screen of the first: on a display of
// several screens it then lists the default screen alone, so that the animation shows on the
// screen that DISPLAY names.
void keep_to_the_default_screen() {
  ::Display* display = XOpenDisplay(nullptr);
  if (!display) return;
  if (ScreenCount(display) > 1) SDL_SetHint(SDL_HINT_VIDEO_X11_XRANDR, "0");
  XCloseDisplay(display);
}

}  // namespace

bool start_video() {
  name_a_session_bus_that_starts_nothing();
  keep_to_the_default_screen();
  x11::keep_gl_shaders_out_of_the_cache();
  return SDL_Init(SDL_INIT_VIDEO) == 0;
}

}  // namespace platform::sdl
