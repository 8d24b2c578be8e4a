/*
 * Byte-level text helpers: ASCII lower-casing, and Latin-1 to UTF-8 conversion, in which each byte
 * from 0x80 becomes two bytes and every other byte stays as it is.
 */
#include "platform/text.h"

#include <algorithm>

namespace platform {

namespace {

// True for a Latin-1 byte that UTF-8 spells with two bytes.
bool two_bytes(char byte) {
  constexpr unsigned char kFirstTwoByteCode = 0x80;
  return static_cast<unsigned char>(byte) >= kFirstTwoByteCode;
}

}  // namespace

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
  std::string utf8;
  // A lower bound only: each byte from 0x80 adds one more.
  utf8.reserve(latin1.size());
  append_latin1_as_utf8(utf8, latin1);
  return utf8;
}

// Runs of ASCII go in whole: a settings file is mostly ASCII, and its listing may be huge.
void append_latin1_as_utf8(std::string& utf8, std::string_view latin1) {
  auto run = latin1.begin();
  while (run != latin1.end()) {
    const auto special = std::find_if(run, latin1.end(), two_bytes);
    utf8.append(run, special);
    if (special == latin1.end()) break;
    const unsigned code = static_cast<unsigned char>(*special);
    // For 0xE9, 0xC0 | 3 gives 0xC3, and 0x80 | 0x29 gives 0xA9.
    utf8 += static_cast<char>(0xC0 | (code >> 6));
    utf8 += static_cast<char>(0x80 | (code & 0x3F));
    run = special + 1;
  }
}

std::size_t utf8_size_of_latin1(std::string_view latin1) {
  // One extra byte for each such character: "caf\xE9" has 4 bytes, and 5 in UTF-8.
  return latin1.size() + static_cast<std::size_t>(std::ranges::count_if(latin1, two_bytes));
}

}  // namespace platform
