/*
 * Tests choose_mode against a table of argument lists and the mode each should give. Only the
 * first argument counts, ASCII capitals fold to small letters, and an empty list means configure.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mode.h"

namespace {

struct ModeCase {
  std::vector<std::string> arguments;
  Mode expected;
};

TEST(ChooseMode, FollowsTheFirstArgumentOnly) {
  // "/s" must stand alone, while text after "/c" or "/p", such as ":1234", still gives their mode.
  const ModeCase cases[] = {
      {{}, Mode::kConfigure},
      {{"/s"}, Mode::kRun},
      {{"/S"}, Mode::kRun},
      {{"/s", "/c"}, Mode::kRun},
      {{"/s", "/p"}, Mode::kRun},
      {{"/s "}, Mode::kNone},
      {{"/sx"}, Mode::kNone},
      {{"/c"}, Mode::kConfigure},
      {{"/C:1234"}, Mode::kConfigure},
      {{"/cs"}, Mode::kConfigure},
      {{"/p"}, Mode::kEndAtOnce},
      {{"/P", "1234"}, Mode::kEndAtOnce},
      {{"/ps"}, Mode::kEndAtOnce},
      {{""}, Mode::kNone},
      {{"/"}, Mode::kNone},
      {{"s"}, Mode::kNone},
      {{"-s"}, Mode::kNone},
      {{"/x", "/s"}, Mode::kNone},
      // Only ASCII capitals fold: a Latin-1 capital stays as it is.
      {{"/\xC9"}, Mode::kNone},
  };
  for (const ModeCase& c : cases) {
    std::string shown;
    // Brackets each argument so empty or space-ended ones show in a failure's label.
    for (const std::string& argument : c.arguments) shown += "[" + argument + "]";
    EXPECT_EQ(choose_mode(c.arguments), c.expected) << shown;
  }
}

}  // namespace
