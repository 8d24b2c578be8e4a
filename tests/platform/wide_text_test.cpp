/*
 * Checks the Windows text conversion. wide_to_latin1 keeps each UTF-16 code up to 0xFF as its byte
 * and writes one '?' for any other character. latin1_to_wide followed by wide_to_latin1 gives back
 * bytes 1 to 0xFF unchanged.
 */
#include "platform/win32/wide_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(WideTextTest, KeepsLatin1AndWritesEveryOtherCharacterAsAQuestionMark) {
  // A surrogate pair gives one '?', while a lone surrogate gives its own '?' and the unit after it
  // is still converted.
  const struct {
    const char* name;
    std::wstring wide;
    std::string latin1;
  } cases[] = {
      {"empty", L"", ""},
      {"ASCII digits", L"800", "800"},
      {"the last Latin-1 letters", L"\u00E9\u00FF", "\xE9\xFF"},
      {"a C1 control, still Latin-1", L"\u0080", "\x80"},
      {"the first code past Latin-1", L"\u0100", "?"},
      // Their low bytes would read as the digits 1, 2 and 3.
      {"Cyrillic", L"\u0431\u0432\u0433", "???"},
      // Its low byte is NUL, which would end the line.
      {"CJK", L"\u4E00", "?"},
      {"a surrogate pair, one character", L"\xD83D\xDE00", "?"},
      {"a lone high surrogate", {wchar_t{0xD83D}, L'5'}, "?5"},
      {"a lone low surrogate", {wchar_t{0xDE00}, L'5'}, "?5"},
      {"digits around", L"1\u04312", "1?2"},
  };
  for (const auto& [name, wide, latin1] : cases)
    EXPECT_EQ(platform::win32::wide_to_latin1(wide), latin1) << name;
}

TEST(WideTextTest, Latin1ComesBackAsTheSameCodes) {
  std::string every_byte;
  // Codes 1 through 0xFF, one byte each, in order.
  for (int code = 1; code <= 0xFF; ++code) every_byte += static_cast<char>(code);
  EXPECT_EQ(platform::win32::wide_to_latin1(platform::win32::latin1_to_wide(every_byte)),
            every_byte);
}

}  // namespace
