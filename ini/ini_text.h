#pragma once

#include <string>
#include <string_view>

// Text rules the INI lookups share. Text is Latin-1 bytes; codes above 127 are ordinary
// characters, so every comparison looks at bytes as unsigned.
namespace ini_text {

// Without the characters of code 32 or less at both ends.
std::string_view trim(std::string_view text);

// The first character, or a space for an empty line (which thus reads as a key line).
char first_char(std::string_view line);

bool contains(std::string_view text, char c);

// Equal once both sides have A to Z lower-cased.
bool equals_ignoring_case(std::string_view a, std::string_view b);

// "name" as a header: "[" put in front when it holds no "[", then "]" appended when it holds
// no "]".
std::string group_header(std::string_view name);

}  // namespace ini_text
