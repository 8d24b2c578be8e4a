#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "ini/vexal_ini.h"
#include "platform/files.h"
#include "tests/support/private_folder.h"
#include "tests/support/unprivileged.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using test_support::read_bytes;
using test_support::write_bytes;

class IniSaveTest : public testing::Test {
 protected:
  // Every entry of the private folder, so a test can tell no temporary file stayed behind.
  static std::vector<std::string> folder_entries() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator("."))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  test_support::PrivateFolder folder_;
};

TEST_F(IniSaveTest, WritesEveryLineWithCrLfAndReadsBackTheSameLines) {
  const std::vector<Lines> documents = {
      {},
      {""},
      {"", "[G]", "b = 2", "a = 1"},
      {"  spaced  ", "\x01\x7F\x80\xE9\xFF", std::string(100000, 'v'), "last"},
  };
  for (const auto& lines : documents) {
    TVexalIni document;
    document.url = "round.ini";
    document.data = lines;
    EXPECT_EQ(document.Save(), 0);
    std::string expected;
    for (const auto& line : lines) expected += line + "\r\n";
    EXPECT_EQ(read_bytes("round.ini"), expected);
    const auto reopened = TVexalIni::Open("round.ini");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->data, lines);
  }
  EXPECT_EQ(folder_entries(), Lines{"round.ini"});
}

TEST_F(IniSaveTest, EditsAnOpenedFileInPlaceOfTheOld) {
  write_bytes("edit.ini", "# kept\n[G]\nk = old\nother = 1");
  const auto document = TVexalIni::Open("edit.ini");
  ASSERT_NE(document, nullptr);
  document->SetValue("G/k", "new");
  document->Save();
  EXPECT_EQ(read_bytes("edit.ini"), "# kept\r\n[G]\r\nk = new\r\nother = 1\r\n");
  EXPECT_EQ(folder_entries(), Lines{"edit.ini"});
}

TEST_F(IniSaveTest, WritesNothingWithoutAWritableFile) {
  fs::create_directory("folder.ini");
  TVexalIni document;
  document.data = {"line"};
  document.Save();  // no url at all
  document.url = "folder.ini";
  document.Save();
  document.url = "no/such/folder.ini";
  document.Save();
  EXPECT_EQ(folder_entries(), Lines{"folder.ini"});
  EXPECT_TRUE(fs::is_empty("folder.ini"));
}

TEST_F(IniSaveTest, KeepsTheFilesPermissionsAndLinks) {
  write_bytes("target.ini", "old\n");
  fs::permissions("target.ini", fs::perms::owner_read | fs::perms::owner_write);
  std::error_code no_links;
  fs::create_symlink("target.ini", "link.ini", no_links);
  if (no_links) GTEST_SKIP() << "this system makes no symbolic links: " << no_links.message();
  TVexalIni document;
  document.url = "link.ini";
  document.data = {"new"};
  document.Save();
  EXPECT_TRUE(fs::is_symlink("link.ini"));
  EXPECT_EQ(read_bytes("target.ini"), "new\r\n");
  EXPECT_EQ(fs::status("target.ini").permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(folder_entries(), (Lines{"link.ini", "target.ini"}));
}

TEST_F(IniSaveTest, AnUnfinishedReplacementLeavesTheOldFileWhole) {
  write_bytes("keep.ini", "old content\r\n");
  {
    const auto file = platform::begin_file_replacement("keep.ini");
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->write("half of the new"));
    EXPECT_EQ(read_bytes("keep.ini"), "old content\r\n");
  }  // dropped before commit, as when writing fails half-way
  EXPECT_EQ(read_bytes("keep.ini"), "old content\r\n");
  EXPECT_EQ(folder_entries(), Lines{"keep.ini"});
}

TEST_F(IniSaveTest, SkipsTemporaryNamesThatAreTaken) {
  write_bytes("busy.ini", "old\n");
  write_bytes("busy.ini.saving0", "left by a crash");
  TVexalIni document;
  document.url = "busy.ini";
  document.data = {"new"};
  document.Save();
  EXPECT_EQ(read_bytes("busy.ini"), "new\r\n");
  EXPECT_EQ(read_bytes("busy.ini.saving0"), "left by a crash");
}

TEST_F(IniSaveTest, LeavesAReadOnlyFileAlone) {
  test_support::run_unprivileged([] {
    write_bytes("locked.ini", "old\n");
    fs::permissions("locked.ini", fs::perms::owner_read);
    TVexalIni document;
    document.url = "locked.ini";
    document.data = {"new"};
    document.Save();
    EXPECT_EQ(read_bytes("locked.ini"), "old\n");
  });
}

TEST_F(IniSaveTest, WritesInPlaceWhereTheFolderTakesNoNewFile) {
  test_support::run_unprivileged([] {
    fs::create_directory("shut");
    write_bytes("shut/in_place.ini", "old\n");
    fs::permissions("shut", fs::perms::owner_read | fs::perms::owner_exec);
    TVexalIni document;
    document.url = "shut/in_place.ini";
    document.data = {"new"};
    document.Save();
    fs::permissions("shut", fs::perms::owner_all);
    EXPECT_EQ(read_bytes("shut/in_place.ini"), "new\r\n");
  });
}

}  // namespace
