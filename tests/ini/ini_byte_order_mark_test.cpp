/*
 * Checks how TVexalIni::Open treats a byte order mark at the start of a file. A leading UTF-8 mark
 * is taken off the first line and recorded in byte_order_mark, and save_document writes it back
 * ahead of the CR LF lines. The same bytes anywhere else stay text, and a file that opens with a
 * UTF-16 mark is refused with one notification and left untouched. Each fixture test starts from
 * an empty notification list and holds a PrivateFolder for the files it writes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ini/vexal_ini.h"
#include "tests/support/fake_platform.h"
#include "tests/support/private_folder.h"

namespace {

using test_support::read_bytes;
using test_support::write_bytes;

constexpr char kUtf8Mark[] = "\xEF\xBB\xBF";

class ByteOrderMarkTest : public testing::Test {
 protected:
  // Clearing here makes the closing emptiness check see only what this test's own calls reported.
  void SetUp() override { fake_platform::notifications().clear(); }

  test_support::PrivateFolder folder_;
};

// One case: the bytes on disk, the lines Open should give, and whether the mark is set aside.
struct MarkCase {
  const char* name;
  std::string bytes;
  IniLines lines;
  bool byte_order_mark;
};

TEST_F(ByteOrderMarkTest, SetsALeadingUtf8MarkAsideAndKeepsItOnSave) {
  // Only the very first three bytes count: a second mark stays at the front of the first line, and
  // two of the three bytes are no mark at all.
  const std::vector<MarkCase> cases = {
      {"before a group", std::string(kUtf8Mark) + "[G]\r\nk = 1\r\n", {"[G]", "k = 1"}, true},
      {"alone", kUtf8Mark, {}, true},
      {"before an empty line", std::string(kUtf8Mark) + "\n", {""}, true},
      {"twice: the second is text",
       std::string(kUtf8Mark) + kUtf8Mark + "[G]\n",
       {std::string(kUtf8Mark) + "[G]"},
       true},
      {"cut short", "\xEF\xBB[G]\n", {"\xEF\xBB[G]"}, false},
      {"after the start", "[G]\n\xEF\xBB\xBFk = 1\n", {"[G]", "\xEF\xBB\xBFk = 1"}, false},
  };
  for (const auto& [name, bytes, lines, byte_order_mark] : cases) {
    write_bytes("mark.ini", bytes);
    const auto document = TVexalIni::Open("mark.ini");
    ASSERT_NE(document, nullptr) << name;
    EXPECT_EQ(document->data, lines) << name;
    EXPECT_EQ(document->byte_order_mark, byte_order_mark) << name;
    ASSERT_TRUE(save_document(*document)) << name;
    // The expected file is the mark, if one was read, then every line ended by CR LF; "alone" has
    // no lines, so it saves as the three mark bytes only.
    std::string expected = byte_order_mark ? kUtf8Mark : "";
    for (const std::string_view line : lines) (expected += line) += "\r\n";
    EXPECT_EQ(read_bytes("mark.ini"), expected) << name;
  }
  // None of these cases is an error, so nothing may have been reported.
  EXPECT_TRUE(fake_platform::notifications().empty());
}

// Such a line can only come from a file where a CR, which reading drops, stood before it.
TEST_F(ByteOrderMarkTest, AFirstLineBeginningWithAMarksBytesReadsBackAsText) {
  for (const std::string mark : {"\xEF\xBB\xBF", "\xFF\xFE", "\xFE\xFF"}) {
    write_bytes("first.ini", "\r" + mark + "[G]\n");
    const auto document = TVexalIni::Open("first.ini");
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->data, IniLines{mark + "[G]"});
    ASSERT_TRUE(save_document(*document));
    // Save puts a CR before such a first line, and reading drops it again, so the reopened file
    // does not start with the mark bytes and the line comes back as text.
    EXPECT_EQ(read_bytes("first.ini"), "\r" + mark + "[G]\r\n");
    const auto reopened = TVexalIni::Open("first.ini");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->data, document->data);
    EXPECT_FALSE(reopened->byte_order_mark);
  }
}

TEST_F(ByteOrderMarkTest, FindsTheFirstGroupBehindTheMark) {
  write_bytes("mark.ini", std::string(kUtf8Mark) + "[Resolution]\r\nx = 1024\r\n");
  const auto document = TVexalIni::Open("mark.ini");
  ASSERT_NE(document, nullptr);
  // The mark is not part of the header line, so "[Resolution]" still matches as a group.
  EXPECT_EQ(document->GetValue("Resolution/x"), "1024");
}

TEST_F(ByteOrderMarkTest, ReportsUtf16AsUnreadableAndLeavesItAlone) {
  for (const std::string mark : {"\xFF\xFE", "\xFE\xFF"}) {
    // The first byte's value as a number gives each mark its own file name.
    const std::string path =
        "utf16-" + std::to_string(static_cast<unsigned char>(mark[0])) + ".ini";
    // The length is passed because the string holds NUL bytes that would otherwise end it early.
    const std::string bytes = mark + std::string("[\0G\0]\0\r\0\n\0", 10);
    write_bytes(path, bytes);
    fake_platform::notifications().clear();
    EXPECT_EQ(TVexalIni::Open(path), nullptr) << path;
    // Exactly one notification per refused file, counted from the clear just above.
    EXPECT_EQ(fake_platform::notifications().size(), 1u) << path;
    // Refusing the file must not rewrite it.
    EXPECT_EQ(read_bytes(path), bytes) << path;
  }
}

}  // namespace
