#include "platform/text.h"

namespace platform {

char lower_ascii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string lower_ascii(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) c = lower_ascii(c);
  return lowered;
}

char latin1_character(std::uint32_t code_point) {
  constexpr std::uint32_t kLastLatin1Code = 0xFF;
  return code_point <= kLastLatin1Code ? static_cast<char>(code_point) : '?';
}

std::string latin1_to_utf8(std::string_view latin1) {
  constexpr unsigned kFirstTwoByteCode = 0x80;
  std::string utf8;
  utf8.reserve(latin1.size());
  for (const char byte : latin1) {
    const unsigned code = static_cast<unsigned char>(byte);
    if (code < kFirstTwoByteCode) {
      utf8 += byte;
    } else {
      utf8 += static_cast<char>(0xC0 | (code >> 6));
      utf8 += static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  return utf8;
}

}  // namespace platform
