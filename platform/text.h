#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// The letters A to Z lower-cased; every other byte stays as it is.
char lower_ascii(char c);
std::string lower_ascii(std::string_view text);

// The Latin-1 character of a code point; "?" for one that Latin-1 lacks, which reads back as
// 0 as letters do, where its low byte could read as another digit or end the line.
char latin1_character(std::uint32_t code_point);

// The UTF-8 form of Latin-1 text: bytes below 0x80 stay, the others become two bytes.
std::string latin1_to_utf8(std::string_view latin1);
// The same, appended to `utf8`.
void append_latin1_as_utf8(std::string& utf8, std::string_view latin1);
// The number of bytes of that UTF-8 form.
std::size_t utf8_size_of_latin1(std::string_view latin1);

}  // namespace platform
