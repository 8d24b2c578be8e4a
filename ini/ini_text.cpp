/*
 * Byte-level text helpers the INI lookups share: trimming, the first character, comparing without
 * ASCII case, and building a group header.
 */
#include "ini/ini_text.h"

#include <algorithm>

#include "platform/text.h"

namespace ini_text {
namespace {

constexpr unsigned char kLastBlankCode = 32;

// The cast keeps bytes above 127 from counting as blank, while NUL and every control code do.
bool is_blank(char c) { return static_cast<unsigned char>(c) <= kLastBlankCode; }

}  // namespace

std::string_view trim(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

char first_char(std::string_view line) { return line.empty() ? ' ' : line.front(); }

bool contains(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }

bool equals_ignoring_case(std::string_view a, std::string_view b) {
  // Texts of different lengths compare unequal.
  return std::ranges::equal(
      a, b, [](char x, char y) { return platform::lower_ascii(x) == platform::lower_ascii(y); });
}

std::string group_header(std::string_view name) {
  std::string header;
  // So "a]" becomes "[a]", and "[a]" stays as it is.
  if (!contains(name, '[')) header += '[';
  header += name;
  if (!contains(name, ']')) header += ']';
  return header;
}

}  // namespace ini_text
