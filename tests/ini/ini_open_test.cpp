/*
 * Tests reading files with TVexalIni::Open. It covers how bytes split into lines, lines longer
 * than one read block, the path kept as passed, one notification per missing path, built-in
 * "incbin::" resources that read but never save, and Print writing UTF-8 with CR LF. The fixture
 * clears notifications first and holds a PrivateFolder for the files written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "ini/vexal_ini.h"
#include "tests/support/captured_stdout.h"
#include "tests/support/fake_platform.h"
#include "tests/support/private_folder.h"

namespace {

using Lines = IniLines;
using test_support::write_bytes;

class IniOpenTest : public testing::Test {
 protected:
  void SetUp() override { fake_platform::notifications().clear(); }

  test_support::PrivateFolder folder_;
};

struct ReadCase {
  std::string bytes;
  Lines lines;
};

TEST_F(IniOpenTest, SplitsBytesIntoLines) {
  // LF, CR LF and NUL end a line and every CR is dropped; what follows the last line end becomes a
  // line only if there are bytes there, even CRs alone, so "a\n\r" gives a second, empty line but
  // "a\nb\n" gives none.
  const std::vector<ReadCase> cases = {
      {"", {}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nlast", {"a", "last"}},
      {"\n", {""}},
      {"\n\n", {"", ""}},
      {"a\n\r", {"a", ""}},
      {"\r", {""}},
      {"lone\rcr\r\r\n", {"lonecr"}},
      {std::string("nul\0ends\0", 9), {"nul", "ends"}},
  };
  for (const auto& [bytes, lines] : cases) {
    write_bytes("case.ini", bytes);
    const auto document = TVexalIni::Open("case.ini");
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->data, lines) << testing::PrintToString(bytes);
  }
  EXPECT_TRUE(fake_platform::notifications().empty());
}

TEST_F(IniOpenTest, ReadsLongLinesAcrossReadBlocks) {
  // Lengths around the reader's 64 KiB blocks put a CR LF astride a block boundary.
  const std::string long_line(65535, 'x');
  // A line of several megabytes of bytes above 0x7F runs across many blocks.
  const std::string huge_line(3 * 1024 * 1024 + 7, '\xFE');
  write_bytes("long.ini", long_line + "\r\n" + huge_line + "\r\n" + long_line);
  const auto document = TVexalIni::Open("long.ini");
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->data, (Lines{long_line, huge_line, long_line}));
}

TEST_F(IniOpenTest, KeepsThePathAsPassedForSave) {
  write_bytes("Mixed.INI", "[G]\n");
  const auto document = TVexalIni::Open("Mixed.INI");
  ASSERT_NE(document, nullptr);
  // url holds the path exactly as given, letter case included, for a later Save.
  EXPECT_EQ(document->url, "Mixed.INI");
}

TEST_F(IniOpenTest, ReportsAMissingOrUnreadablePathAndGivesNoDocument) {
  std::filesystem::create_directory("folder.ini");
  // A missing file, a folder and a missing resource each give no document and one notification
  // naming the path.
  for (const std::string path : {"missing.ini", "folder.ini", "incbin::missing.ini"}) {
    fake_platform::notifications().clear();
    EXPECT_EQ(TVexalIni::Open(path), nullptr) << path;
    ASSERT_EQ(fake_platform::notifications().size(), 1u) << path;
    const std::regex expected("VexalIni @ -?[0-9]+ > ERROR: Ini " + path + " not found\\.\\.\\.");
    EXPECT_TRUE(std::regex_match(fake_platform::notifications()[0], expected))
        << fake_platform::notifications()[0];
    // Once a run for each file.
    EXPECT_EQ(TVexalIni::Open(path), nullptr) << path;
    // A second Open of the same path adds no notification.
    EXPECT_EQ(fake_platform::notifications().size(), 1u) << path;
  }
  // A failed Open leaves the folder in place.
  EXPECT_TRUE(std::filesystem::is_directory("folder.ini"));
}

TEST_F(IniOpenTest, ReadsABuiltInResourceButNeverSavesIt) {
  auto document = TVexalIni::Open("incbin::sample.ini");
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(document->data, (Lines{"[Sample]", "key = built in"}));
  EXPECT_EQ(document->GetValue("sample/key"), "built in");
  document->SetValue("Sample/key", "changed");
  // Save returns 0 for a resource and writes nothing, so the folder stays empty and a fresh Open
  // still gives the built-in text.
  EXPECT_EQ(document->Save(), 0);
  EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));
  EXPECT_EQ(TVexalIni::Open("incbin::sample.ini")->GetValue("Sample/key"), "built in");
}

TEST(IniPrintTest, WritesEachLineAsUtf8WithCrLf) {
  TVexalIni document;
  document.data = {"[G]", "", "k = caf\xE9 \xFF"};
  test_support::CapturedStdout captured;
  EXPECT_EQ(document.Print(), 0);
  // Each byte is taken as one character and written as UTF-8, so "\xE9" comes out as two bytes,
  // and each line, empty ones too, ends with CR LF.
  EXPECT_EQ(captured.bytes(), "[G]\r\n\r\nk = caf\xC3\xA9 \xC3\xBF\r\n");
}

}  // namespace
