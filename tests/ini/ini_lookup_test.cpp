/*
 * Tests GetValue, SetValue and FindGroupLine against one shared document, kLines. A path is split
 * at its last slash, so "Path/Group/key" names group "Path/Group"; without a slash or with an
 * empty group it finds nothing. Group and key compare with outer blanks trimmed and letters A to Z
 * in either case. A header counts only if it starts the line and ends at its bracket, only the
 * first header of a group is searched, and the search for a key ends at the next line starting
 * with "[". Parameterised cases get readable names from case_name and PrintTo.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ini/vexal_ini.h"

namespace {

// Takes the lines by value and copies them into an IniLines, so each test works on its own
// document.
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

// label names the case in the runner, path is the argument, value the expected result.
struct LookupCase {
  const char* label;
  const char* path;
  const char* value;
};

// A case's label, spaces as underscores, is its name in the runner's list.
template <typename Case>
std::string case_name(const testing::TestParamInfo<Case>& info) {
  // Test names may hold only letters, digits and underscores; the labels here are words and
  // spaces, so swapping spaces is enough.
  std::string name = info.param.label;
  for (char& c : name)
    if (c == ' ') c = '_';
  return name;
}

// How the runner shows a case's parameter, as where a check of it fails.
void PrintTo(const LookupCase& c, std::ostream* out) {
  *out << '"' << c.path << "\" gives \"" << c.value << '"';
}

class GetValueTest : public testing::TestWithParam<LookupCase> {};

TEST_P(GetValueTest, FindsTheTrimmedValue) {
  const TVexalIni document = document_of(kLines);
  // "  X= 800 " gives "800": key and value are both trimmed of blanks.
  EXPECT_EQ(document.GetValue(GetParam().path), GetParam().value);
}

// A commented line, a header with a trailing space and the second "[resolution]" header all lead
// nowhere, so those lookups give an empty string, as does any missing key or group.
INSTANTIATE_TEST_SUITE_P(
    Lines, GetValueTest,
    testing::Values(
        LookupCase{"key of another case and blanks", "Resolution/x", "800"},
        LookupCase{"group of another case and blanks", "RESOLUTION/ x ", "800"},
        LookupCase{"group in brackets", "[Resolution]/x", "800"},
        LookupCase{"first of two equal keys", "Resolution/zoom", "2"},
        LookupCase{"past a blank line and an indented header", "Resolution/after",
                   "blank and indented header"},
        LookupCase{"value with an equals sign and a hash", "Resolution/formula",
                   "a=b # not a comment"},
        LookupCase{"commented key", "Resolution/# x", ""},
        LookupCase{"key under a header with a trailing space", "Resolution/trailing", ""},
        LookupCase{"key under the second header of the group", "Resolution/second", ""},
        LookupCase{"missing key", "Resolution/missing", ""},
        // A blank key matches the first line without a key part.
        LookupCase{"blank key", "Empty/ ", "only a value"},
        LookupCase{"key without a value", "Empty/valueless", ""},
        LookupCase{"group with a slash", "Path/Group/key", "in a group with a slash"},
        LookupCase{"indented header", "NotAHeader/after", ""},
        LookupCase{"missing group", "Missing/x", ""},
        LookupCase{"path without a slash", "x", ""},
        LookupCase{"empty group", "/x", ""}),
    case_name<LookupCase>);

TEST(FindGroupLineTest, GivesTheLineAfterTheFirstMatchingHeader) {
  const TVexalIni document = document_of(kLines);
  EXPECT_EQ(FindGroupLine(document, "Resolution"), 2);
  EXPECT_EQ(FindGroupLine(document, "[RESOLUTION]"), 2);
  EXPECT_EQ(FindGroupLine(document, "Empty]"), 20);
  EXPECT_EQ(FindGroupLine(document, "NotAHeader"), -1);
  EXPECT_EQ(FindGroupLine(document, ""), -1);
}

struct SetCase {
  const char* label;
  const char* path;
  const char* value;
  int changed_line;  // -1: nothing changes
  const char* new_line;
};

void PrintTo(const SetCase& c, std::ostream* out) {
  *out << '"' << c.path << "\" set to \"" << c.value << '"';
}

class SetValueTest : public testing::TestWithParam<SetCase> {};

// SetValue returns 0 whether or not it changed a line; only the line named by changed_line may
// differ.
TEST_P(SetValueTest, ReplacesOnlyTheFirstMatchingLine) {
  TVexalIni document = document_of(kLines);
  std::vector<std::string> expected = kLines;
  if (GetParam().changed_line >= 0) expected[GetParam().changed_line] = GetParam().new_line;
  EXPECT_EQ(document.SetValue(GetParam().path, GetParam().value), 0);
  EXPECT_EQ(document.data, IniLines(expected));
}

// The rewritten line keeps the stored key, then " = ", then the value verbatim: " 1024 " under "X"
// gives "X =  1024 ". The blank line at index 3 counts as a blank key and becomes " = v", while a
// line with text but no equals sign is never set.
INSTANTIATE_TEST_SUITE_P(
    Lines, SetValueTest,
    testing::Values(
        SetCase{"key of another case", "resolution/x", " 1024 ", 2, "X =  1024 "},
        SetCase{"first of two equal keys", "Resolution/zoom", "4", 5, "zoom = 4"},
        SetCase{"value with an equals sign", "Resolution/formula", "c", 9, "formula = c"},
        // present with an empty value: still a key to set
        SetCase{"key without a value", "Empty/valueless", "v", 21, "valueless = v"},
        SetCase{"blank key", "Resolution/", "v", 3, " = v"},
        SetCase{"line without an equals sign", "Resolution/no equals here", "v", -1, ""},
        SetCase{"missing key", "Resolution/missing", "v", -1, ""},
        SetCase{"missing group", "Missing/x", "v", -1, ""},
        SetCase{"key under the second header of the group", "Resolution/second", "v", -1, ""}),
    case_name<SetCase>);

TEST(SetValueTest, GetValueTrimsWhatSetValueWroteVerbatim) {
  TVexalIni document = document_of({"[G]", "k = v"});
  document.SetValue("G/k", "  spaced  ");
  // SetValue writes the value exactly as given, blanks included.
  EXPECT_EQ(document.data[1], "k =   spaced  ");
  EXPECT_EQ(document.GetValue("G/k"), "spaced");
}

TEST(GetValueTest, CharactersAboveAsciiAreOrdinary) {
  // Bytes of 0x80 and above must not count as blanks (a signed char would make them negative).
  const TVexalIni document = document_of({"[G\xC9]", "\xE9 = \xA0value\xFF"});
  // Bytes of 0x80 and above are compared as they are, so "\xC9" and "\xE9" stay different letters.
  EXPECT_EQ(document.GetValue("G\xC9/\xE9"), "\xA0value\xFF");
  EXPECT_EQ(document.GetValue("g\xE9/\xE9"), "");  // only A to Z change case
}

}  // namespace
