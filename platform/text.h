#pragma once

#include <string>
#include <string_view>

namespace platform {

// The letters A to Z lower-cased; every other byte stays as it is.
char lower_ascii(char c);
std::string lower_ascii(std::string_view text);

// The UTF-8 form of Latin-1 text: bytes below 0x80 stay, the others become two bytes.
std::string latin1_to_utf8(std::string_view latin1);

}  // namespace platform
