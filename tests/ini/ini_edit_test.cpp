/*
 * Checks the editing calls of TVexalIni on documents built in memory, and the free InsertLine.
 * AddGroup appends a blank line and a bracketed header, AddKey inserts right below a group's
 * header, and AddComment appends one line. AddGroup and AddKey return 1 when they change the
 * document and 0 when they refuse.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ini/vexal_ini.h"

namespace {

using Lines = IniLines;

TEST(AddKeyTest, EachKeyGoesDirectlyBelowItsHeader) {
  TVexalIni document;
  EXPECT_EQ(document.AddGroup("G"), 1);
  EXPECT_EQ(document.AddKey("G", "a", "1"), 1);
  EXPECT_EQ(document.AddKey("G", "b", "2"), 1);
  // "b" went in directly below "[G]" after "a", pushing "a" down, so keys end up in the reverse of
  // the order they were added.
  EXPECT_EQ(document.data, (Lines{"", "[G]", "b = 2", "a = 1"}));
}

TEST(AddKeyTest, RefusesAMissingGroupAndAKeyThatHasAValue) {
  TVexalIni document;
  document.data = {"[G]", "a = 1"};
  EXPECT_EQ(document.AddKey("H", "a", "2"), 0);
  // Group and key match ignoring letter case and outer blanks, so " A " under "g" finds "a = 1",
  // which already has a value.
  EXPECT_EQ(document.AddKey("g", " A ", "2"), 0);
  EXPECT_EQ(document.data, (Lines{"[G]", "a = 1"}));
}

TEST(AddKeyTest, AKeyWithAnEmptyValueGetsShadowedByANewLine) {
  TVexalIni document;
  document.data = {"[G]", "a ="};
  EXPECT_EQ(document.AddKey("G", "a", "new"), 1);
  // The empty line stays; the new one above it is the first match, so lookups see "new".
  EXPECT_EQ(document.data, (Lines{"[G]", "a = new", "a ="}));
  EXPECT_EQ(document.GetValue("G/a"), "new");
}

TEST(AddGroupTest, AddsOnlyAMissingGroupButEveryEmptyName) {
  TVexalIni document;
  EXPECT_EQ(document.AddGroup("[G]"), 1);
  EXPECT_EQ(document.AddGroup("g"), 0);
  EXPECT_EQ(document.AddGroup(""), 1);
  EXPECT_EQ(document.AddGroup(""), 1);
  EXPECT_EQ(document.AddGroup("H]"), 1);
  // Brackets are stripped from the name, so "g" finds "[G]"; an empty name never counts as
  // present, so each call adds another "[]".
  EXPECT_EQ(document.data, (Lines{"", "[G]", "", "[]", "", "[]", "", "[H]"}));
}

TEST(AddCommentTest, PrefixesTextWithoutAHash) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"note", "# note"},  {"", ""}, {"#bare", "#bare"}, {"a # b", "a # b"}, {"' old", "# ' old"},
      {"/ old", "# / old"}};
  for (const auto& [text, line] : cases) {
    TVexalIni document;
    // AddComment returns 0 though it adds a line; empty text or text already starting with "#" is
    // kept as is, anything else gets "# " before it.
    EXPECT_EQ(document.AddComment(text), 0);
    EXPECT_EQ(document.data, Lines{line}) << text;
  }
}

TEST(InsertLineTest, InsertsAtTheFrontTheMiddleAndTheEnd) {
  const Lines lines = {"a", "b"};
  EXPECT_EQ(InsertLine(lines, 0, "n"), (Lines{"n", "a", "b"}));
  EXPECT_EQ(InsertLine(lines, 1, "n"), (Lines{"a", "n", "b"}));
  EXPECT_EQ(InsertLine(lines, 2, "n"), (Lines{"a", "b", "n"}));
  // A position equal to the size appends, so an empty list at 0 gives one line.
  EXPECT_EQ(InsertLine({}, 0, "n"), Lines{"n"});
}

}  // namespace
