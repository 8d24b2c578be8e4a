#pragma once

#include <string>

namespace platform::win32 {

// The program's texts are Latin-1, whose codes are the first 256 of UTF-16: one to one.
std::wstring latin1_to_wide(const std::string& latin1);

// A character beyond Latin-1 becomes "?", so the text keeps its length and never reads as other
// digits; a surrogate pair counts as the one character it codes.
std::string wide_to_latin1(const std::wstring& wide);

}  // namespace platform::win32
