#pragma once

#include <cstdint>

namespace platform::sdl {

inline constexpr std::int32_t kReplacementCharacter = 0xFFFD;

// Calls `use` with each code point of the NUL-terminated UTF-8 `text`; a byte that does not
// start a well-formed sequence counts as one replacement character.
template <typename Use>
void for_each_code_point(const char* text, Use&& use) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  while (*bytes) {
    const unsigned char lead = *bytes;
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3
                                       : (lead >> 3) == 0x1E ? 4 : 0;
    std::int32_t code = length == 1 ? lead : length == 0 ? 0 : lead & (0x7F >> length);
    int taken = 1;
    while (taken < length && (bytes[taken] & 0xC0) == 0x80) code = (code << 6) | (bytes[taken++] & 0x3F);
    if (length == 0 || taken < length) {
      use(kReplacementCharacter);
      bytes += length == 0 ? 1 : taken;
      continue;
    }
    use(code);
    bytes += length;
  }
}

}  // namespace platform::sdl
