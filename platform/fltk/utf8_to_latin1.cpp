/*
 * Converts UTF-8 to Latin-1, one decoded character at a time, through latin1_character.
 */
#include "platform/fltk/utf8_to_latin1.h"

#include <FL/fl_utf8.h>

#include "platform/text.h"

namespace platform {

std::string utf8_to_latin1(const std::string& utf8) {
  std::string latin1;
  const char* position = utf8.data();
  const char* const end = position + utf8.size();
  while (position < end) {
    int length = 1;
    const unsigned code = fl_utf8decode(position, end, &length);
    latin1 += latin1_character(code);
    // A reported length below 1 still advances one byte, so the loop always ends.
    position += length > 0 ? length : 1;
  }
  return latin1;
}

}  // namespace platform
