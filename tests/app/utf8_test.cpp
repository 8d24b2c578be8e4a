/*
 * Tests that for_each_code_point gives one code point per UTF-8 character, and
 * kReplacementCharacter for a stray byte or a sequence cut short.
 */
#include "platform/sdl/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Collects the code points in the order the callback receives them.
std::vector<std::int32_t> code_points(const std::string& text) {
  std::vector<std::int32_t> codes;
  platform::sdl::for_each_code_point(text.c_str(), [&](std::int32_t code) { codes.push_back(code); });
  return codes;
}

TEST(Utf8, OneEntryPerCharacter) {
  constexpr std::int32_t kBad = platform::sdl::kReplacementCharacter;
  const struct {
    std::string text;
    std::vector<std::int32_t> expected;
  } cases[] = {
      {"", {}},
      {"a ", {'a', ' '}},
      {"\xC3\xA9", {0xE9}},
      {"\xE2\x82\xAC!", {0x20AC, '!'}},
      {"\xF0\x9F\x98\x80", {0x1F600}},
      {"\xE9x", {kBad, 'x'}},           // a Latin-1 byte is not UTF-8
      {"\xE2\x82", {kBad}},             // cut short at the end
      {"\x80z", {kBad, 'z'}},
  };
  for (const auto& c : cases) EXPECT_EQ(code_points(c.text), c.expected) << c.text;
}

}  // namespace
