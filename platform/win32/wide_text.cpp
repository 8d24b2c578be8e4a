/*
 * Converts program text between Latin-1 bytes and wide strings: widening maps each byte to the
 * code unit of equal value, and narrowing first joins surrogate pairs into one code point, then
 * hands every code to latin1_character.
 */
#include "platform/win32/wide_text.h"

#include "platform/text.h"

namespace platform::win32 {

namespace {

constexpr unsigned kHighSurrogate = 0xD800;
constexpr unsigned kLowSurrogate = 0xDC00;
constexpr unsigned kSurrogateMask = 0xFC00;
constexpr unsigned kSurrogateBits = 10;
constexpr unsigned kSupplementaryBase = 0x10000;

bool is_surrogate(unsigned unit, unsigned kind) { return (unit & kSurrogateMask) == kind; }

}  // namespace

std::wstring latin1_to_wide(const std::string& latin1) {
  std::wstring wide;
  wide.reserve(latin1.size());
  // Through unsigned char, so bytes 0x80 to 0xFF become units 0x0080 to 0x00FF, not sign-extended
  // values.
  for (const char byte : latin1) wide += static_cast<wchar_t>(static_cast<unsigned char>(byte));
  return wide;
}

std::string wide_to_latin1(const std::wstring& wide) {
  std::string latin1;
  latin1.reserve(wide.size());
  for (std::size_t i = 0; i < wide.size(); ++i) {
    unsigned code = static_cast<unsigned>(wide[i]) & 0xFFFF;
    // A high surrogate with no low one after it is passed on alone.
    if (is_surrogate(code, kHighSurrogate) && i + 1 < wide.size() &&
        is_surrogate(static_cast<unsigned>(wide[i + 1]), kLowSurrogate)) {
      const unsigned low = static_cast<unsigned>(wide[++i]) & ~kSurrogateMask & 0xFFFF;
      // For 0xD83D then 0xDE00: (0x3D << 10) | 0x200 = 0xF600, plus 0x10000 gives 0x1F600.
      code = kSupplementaryBase + (((code & ~kSurrogateMask) << kSurrogateBits) | low);
    }
    latin1 += latin1_character(code);
  }
  return latin1;
}

}  // namespace platform::win32
