/*
 * Turns the hack's argument list into HackOptions and stops at the first argument it cannot use.
 * Each name is checked against the built-in switches first, then the ignored table, then the
 * setting table, which also builds the usage line. Where to draw is settled after the loop,
 * because --window-id outranks --root and --window whatever their order.
 */
#include "hack/hack_options.h"

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "settings/text_number.h"

namespace {

// The switches that set one of the settings, and how their text becomes its value.
struct SettingSwitch {
  const char* name;
  const char* placeholder;
  void (*set)(SettingValues&, std::string_view);
};

// Each entry's setter writes one field of SettingValues from the switch's text, and usage_line
// lists the entries in this order.
constexpr SettingSwitch kSettingSwitches[] = {
    {"zoom", "N", [](SettingValues& s, std::string_view t) { s.zoom = text_to_int32(t); }},
    {"min-color", "N",
     [](SettingValues& s, std::string_view t) { s.min_color = text_to_int32(t); }},
    {"max-number", "N",
     [](SettingValues& s, std::string_view t) { s.maxnumber = text_to_int32(t); }},
    {"max-charge", "X",
     [](SettingValues& s, std::string_view t) { s.maxcharge = text_to_float(t); }},
    {"growth", "X", [](SettingValues& s, std::string_view t) { s.growth = text_to_float(t); }},
};

// Switches that other hacks of the collection take and that users and old host setups still
// pass; they change nothing here, since the hack draws in the window's own visual.
struct IgnoredSwitch {
  const char* name;
  const char* placeholder;  // null for a switch without a value
};

constexpr IgnoredSwitch kIgnoredSwitches[] = {
    {"install", nullptr}, {"noinstall", nullptr}, {"visual", "NAME"},
    {"mono", nullptr},    {"no-fps", nullptr},
};

// Linear search by exact name; nullptr when no entry matches.
template <typename Switch, std::size_t N>
const Switch* find_switch(const Switch (&table)[N], std::string_view name) {
  for (const Switch& candidate : table)
    if (name == candidate.name) return &candidate;
  return nullptr;
}

// Without its leading dash or two dashes; nullopt for an argument that is not a switch.
std::optional<std::string_view> switch_name(std::string_view argument) {
  // Two dashes are tested first, so "--zoom" gives "zoom" rather than "-zoom"; a bare "-" or "--"
  // gives an empty name, which no switch matches.
  if (argument.starts_with("--")) return argument.substr(2);
  if (argument.starts_with("-")) return argument.substr(1);
  return std::nullopt;
}

// Hexadecimal with 0x (either case) or decimal, as hosts write window ids; 0 is no window.
std::optional<std::uint64_t> window_id(std::string_view text) {
  const std::string digits(text);
  // Signs are refused here because strtoull would accept them and wrap a negative number round to
  // a large id.
  if (digits.empty() || digits.front() == '-' || digits.front() == '+') return std::nullopt;
  char* end = nullptr;
  errno = 0;
  const unsigned long long id = std::strtoull(digits.c_str(), &end, 0);
  // Base 0 takes the base from the prefix. Overflow (errno), trailing text such as "12ab" and the
  // id 0 are all refused.
  if (errno != 0 || *end != '\0' || id == 0) return std::nullopt;
  return id;
}

}  // namespace

CommandLine parse_hack_options(const std::vector<std::string>& arguments,
                               const char* xscreensaver_window) {
  CommandLine line;
  HackOptions& options = line.options;
  bool root = false;
  std::optional<std::uint64_t> named_window;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const std::optional<std::string_view> name = switch_name(argument);
    // Takes the next argument whatever it looks like and moves i past it, so "--zoom --fps" reads
    // "--fps" as the zoom and never treats it as a switch; null when no argument is left.
    const auto value = [&]() -> const std::string* {
      return i + 1 < arguments.size() ? &arguments[++i] : nullptr;
    };
    if (!name) {
      line.error = "unexpected argument \"" + argument + "\"";
    } else if (*name == "help") {
      line.help = true;
    } else if (*name == "root") {
      root = true;
    } else if (*name == "window") {
      // --root and --window undo each other, so the last of them wins.
      root = false;
    } else if (*name == "fps") {
      options.show_fps = true;
    } else if (*name == "dynamic") {
      options.settings.may_die = 1;
    } else if (*name == "window-id") {
      const std::string* text = value();
      named_window = text ? window_id(*text) : std::nullopt;
      if (!named_window) line.error = argument + " needs a window id";
    } else if (const IgnoredSwitch* ignored = find_switch(kIgnoredSwitches, *name)) {
      // An ignored switch still consumes its value, so that value is not read as a switch.
      if (ignored->placeholder && !value()) line.error = argument + " needs a value";
    } else if (const SettingSwitch* setting = find_switch(kSettingSwitches, *name)) {
      if (const std::string* text = value()) {
        setting->set(options.settings, *text);
        if (*name == "zoom") options.fixed_zoom = true;
      } else {
        line.error = argument + " needs a value";
      }
    } else {
      line.error = "unknown option \"" + argument + "\"";
    }
    // The first error ends parsing, and the options set so far are returned with it.
    if (!line.error.empty()) return line;
  }
  if (named_window) {
    options.window_id = *named_window;
  } else if (!root) {
    options.own_window = true;
  } else if (xscreensaver_window) {
    const std::optional<std::uint64_t> host_window = window_id(xscreensaver_window);
    if (!host_window) line.error = "XSCREENSAVER_WINDOW holds no window id";
    // A malformed variable is an error, yet window_id still falls back to the root window.
    options.window_id = host_window.value_or(platform::kRootWindow);
  }
  return line;
}

std::string usage_line() {
  std::string usage =
      std::string("usage: ") + kHackName + " [--root | --window | --window-id ID]";
  for (const SettingSwitch& setting : kSettingSwitches)
    usage += std::string(" [--") + setting.name + " " + setting.placeholder + "]";
  return usage + " [--dynamic] [--fps] [--help]";
}

std::string help_text() {
  std::string ignored;
  for (const IgnoredSwitch& candidate : kIgnoredSwitches) {
    // Joins the names with commas, e.g. "--install, --noinstall, --visual NAME".
    if (!ignored.empty()) ignored += ", ";
    ignored += std::string("--") + candidate.name;
    if (candidate.placeholder) ignored += std::string(" ") + candidate.placeholder;
  }
  return usage_line() + "\nAccepted and ignored, as other hacks take them: " + ignored + ".";
}
