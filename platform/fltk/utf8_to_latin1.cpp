#include "platform/fltk/utf8_to_latin1.h"

#include <FL/fl_utf8.h>

namespace platform {

std::string utf8_to_latin1(const std::string& utf8) {
  constexpr unsigned kLatin1Mask = 0xFF;
  std::string latin1;
  const char* position = utf8.data();
  const char* const end = position + utf8.size();
  while (position < end) {
    int length = 1;
    const unsigned code = fl_utf8decode(position, end, &length);
    latin1 += static_cast<char>(code & kLatin1Mask);
    position += length > 0 ? length : 1;
  }
  return latin1;
}

}  // namespace platform
