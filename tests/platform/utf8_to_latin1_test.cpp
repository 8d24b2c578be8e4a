#include "platform/fltk/utf8_to_latin1.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8ToLatin1Test, KeepsLatin1AndWritesEveryOtherCharacterAsAQuestionMark) {
  const struct {
    const char* name;
    std::string utf8;
    std::string latin1;
  } cases[] = {
      {"empty", "", ""},
      {"ASCII digits", "800", "800"},
      {"the last two-byte Latin-1 letters", "\xC3\xA9\xC3\xBF", "\xE9\xFF"},
      {"a C1 control, still Latin-1", "\xC2\x80", "\x80"},
      {"the first code past Latin-1", "\xC4\x80", "?"},
      // Their low bytes would read as the digits 1, 2 and 3.
      {"Cyrillic", "\xD0\xB1\xD0\xB2\xD0\xB3", "???"},
      // Its low byte is NUL, which would end the line.
      {"CJK", "\xE4\xB8\x80", "?"},
      {"the euro sign", "\xE2\x82\xAC", "?"},
      {"beyond the Basic Multilingual Plane", "\xF0\x9F\x98\x80", "?"},
      {"digits around", "1\u04312", "1?2"},
  };
  for (const auto& [name, utf8, latin1] : cases)
    EXPECT_EQ(platform::utf8_to_latin1(utf8), latin1) << name;
}

}  // namespace
