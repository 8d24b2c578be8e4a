#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ini/vexal_ini.h"

namespace {

TVexalIni document_of(std::vector<std::string> lines) {
  TVexalIni document;
  document.data = IniLines(lines);
  return document;
}

// One document that holds every kind of line the lookups must tell apart.
const std::vector<std::string> kLines = {
    "x = before any group",
    "[Resolution]",
    "  X= 800 ",
    "",
    "# x = commented",
    "zoom = 2",
    "zoom = 3",
    " [NotAHeader]",
    "after = blank and indented header",
    "formula = a=b # not a comment",
    "/ slash comment",
    "' quote comment",
    "no equals here",
    "[Resolution] ",
    "trailing = header with a space is not found",
    "[resolution]",
    "second = header of the same group",
    "[Path/Group]",
    "key = in a group with a slash",
    "[Empty]",
    "   = only a value",
    "valueless =",
};

struct LookupCase {
  const char* path;
  const char* value;
};

class GetValueTest : public testing::TestWithParam<LookupCase> {};

TEST_P(GetValueTest, FindsTheTrimmedValue) {
  const TVexalIni document = document_of(kLines);
  EXPECT_EQ(document.GetValue(GetParam().path), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, GetValueTest,
    testing::Values(LookupCase{"Resolution/x", "800"}, LookupCase{"RESOLUTION/ x ", "800"},
                    LookupCase{"[Resolution]/x", "800"}, LookupCase{"Resolution/zoom", "2"},
                    LookupCase{"Resolution/after", "blank and indented header"},
                    LookupCase{"Resolution/formula", "a=b # not a comment"},
                    LookupCase{"Resolution/# x", ""}, LookupCase{"Resolution/trailing", ""},
                    LookupCase{"Resolution/second", ""}, LookupCase{"Resolution/missing", ""},
                    // A blank key matches the first line without a key part.
                    LookupCase{"Empty/ ", "only a value"}, LookupCase{"Empty/valueless", ""},
                    LookupCase{"Path/Group/key", "in a group with a slash"},
                    LookupCase{"NotAHeader/after", ""}, LookupCase{"Missing/x", ""},
                    LookupCase{"x", ""}, LookupCase{"/x", ""}));

TEST(FindGroupLineTest, GivesTheLineAfterTheFirstMatchingHeader) {
  const TVexalIni document = document_of(kLines);
  EXPECT_EQ(FindGroupLine(document, "Resolution"), 2);
  EXPECT_EQ(FindGroupLine(document, "[RESOLUTION]"), 2);
  EXPECT_EQ(FindGroupLine(document, "Empty]"), 20);
  EXPECT_EQ(FindGroupLine(document, "NotAHeader"), -1);
  EXPECT_EQ(FindGroupLine(document, ""), -1);
}

struct SetCase {
  const char* path;
  const char* value;
  int changed_line;  // -1: nothing changes
  const char* new_line;
};

class SetValueTest : public testing::TestWithParam<SetCase> {};

TEST_P(SetValueTest, ReplacesOnlyTheFirstMatchingLine) {
  TVexalIni document = document_of(kLines);
  std::vector<std::string> expected = kLines;
  if (GetParam().changed_line >= 0) expected[GetParam().changed_line] = GetParam().new_line;
  EXPECT_EQ(document.SetValue(GetParam().path, GetParam().value), 0);
  EXPECT_EQ(document.data, IniLines(expected));
}

INSTANTIATE_TEST_SUITE_P(Lines, SetValueTest,
                         testing::Values(SetCase{"resolution/x", " 1024 ", 2, "X =  1024 "},
                                         SetCase{"Resolution/zoom", "4", 5, "zoom = 4"},
                                         SetCase{"Resolution/formula", "c", 9, "formula = c"},
                                         // present with an empty value: still a key to set
                                         SetCase{"Empty/valueless", "v", 21, "valueless = v"},
                                         SetCase{"Resolution/", "v", 3, " = v"},
                                         SetCase{"Resolution/no equals here", "v", -1, ""},
                                         SetCase{"Resolution/missing", "v", -1, ""},
                                         SetCase{"Missing/x", "v", -1, ""},
                                         SetCase{"Resolution/second", "v", -1, ""}));

TEST(SetValueTest, GetValueTrimsWhatSetValueWroteVerbatim) {
  TVexalIni document = document_of({"[G]", "k = v"});
  document.SetValue("G/k", "  spaced  ");
  EXPECT_EQ(document.data[1], "k =   spaced  ");
  EXPECT_EQ(document.GetValue("G/k"), "spaced");
}

TEST(GetValueTest, CharactersAboveAsciiAreOrdinary) {
  // Bytes of 0x80 and above must not count as blanks (a signed char would make them negative).
  const TVexalIni document = document_of({"[G\xC9]", "\xE9 = \xA0value\xFF"});
  EXPECT_EQ(document.GetValue("G\xC9/\xE9"), "\xA0value\xFF");
  EXPECT_EQ(document.GetValue("g\xE9/\xE9"), "");  // only A to Z change case
}

}  // namespace
