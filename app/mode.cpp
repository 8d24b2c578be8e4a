#include "app/mode.h"

namespace {

// Only ASCII capitals change: the host passes switches as plain ASCII.
std::string ascii_lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

}  // namespace

Mode choose_mode(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return Mode::kConfigure;
  const std::string switch_text = ascii_lower(arguments.front());
  const std::string prefix = switch_text.substr(0, 2);
  if (prefix == "/p") return Mode::kEndAtOnce;
  if (prefix == "/c") return Mode::kConfigure;
  if (switch_text == "/s") return Mode::kRun;
  return Mode::kNone;
}
