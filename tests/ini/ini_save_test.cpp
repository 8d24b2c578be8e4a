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

#if defined(__unix__)
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <iterator>

#include "tests/support/file_size_limit.h"
#endif

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using test_support::read_bytes;
using test_support::write_bytes;

// A document of the one line "new", to be saved to `url`.
TVexalIni new_document(const std::string& url) {
  TVexalIni document;
  document.url = url;
  document.data = {"new"};
  return document;
}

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

  // False where the system makes no symbolic links (Wine), after a trial link that is gone again.
  static bool makes_links() {
    std::error_code error;
    fs::create_symlink("absent", "trial_link", error);
    std::error_code ignored;
    fs::remove("trial_link", ignored);
    return !error;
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
    document.data = IniLines(lines);
    EXPECT_EQ(document.Save(), 0);
    std::string expected;
    for (const auto& line : lines) expected += line + "\r\n";
    EXPECT_EQ(read_bytes("round.ini"), expected);
    const auto reopened = TVexalIni::Open("round.ini");
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(reopened->data, IniLines(lines));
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
  for (const std::string url : {"", "folder.ini", "no/such/folder.ini", "incbin::sample.ini"}) {
    document.url = url;
    EXPECT_EQ(document.Save(), 0) << url;
    EXPECT_FALSE(save_document(document)) << url;
  }
  EXPECT_EQ(folder_entries(), Lines{"folder.ini"});
  EXPECT_TRUE(fs::is_empty("folder.ini"));
}

TEST_F(IniSaveTest, KeepsTheFilesPermissionsAndLinks) {
  if (!makes_links()) GTEST_SKIP() << "this system makes no symbolic links";
  write_bytes("target.ini", "old\n");
  fs::permissions("target.ini", fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink("target.ini", "link.ini");
  TVexalIni document = new_document("link.ini");
  EXPECT_TRUE(save_document(document));
  EXPECT_TRUE(fs::is_symlink("link.ini"));
  EXPECT_EQ(read_bytes("target.ini"), "new\r\n");
  EXPECT_EQ(fs::status("target.ini").permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(folder_entries(), (Lines{"link.ini", "target.ini"}));
}

TEST_F(IniSaveTest, CreatesTheFileADanglingLinkNames) {
  if (!makes_links()) GTEST_SKIP() << "this system makes no symbolic links";
  fs::create_directory("real");
  fs::create_symlink("real/../real/absent.ini", "hop.ini");
  fs::create_symlink("hop.ini", "dangling.ini");
  TVexalIni document = new_document("dangling.ini");
  EXPECT_TRUE(save_document(document));
  EXPECT_TRUE(fs::is_symlink("dangling.ini"));
  EXPECT_TRUE(fs::is_symlink("hop.ini"));
  EXPECT_EQ(read_bytes("real/absent.ini"), "new\r\n");
}

TEST_F(IniSaveTest, WritesNothingThroughALoopOfLinks) {
  if (!makes_links()) GTEST_SKIP() << "this system makes no symbolic links";
  fs::create_symlink("loop_b.ini", "loop_a.ini");
  fs::create_symlink("loop_a.ini", "loop_b.ini");
  TVexalIni document = new_document("loop_a.ini");
  EXPECT_FALSE(save_document(document));
  EXPECT_TRUE(fs::is_symlink("loop_a.ini"));
  EXPECT_EQ(folder_entries(), (Lines{"loop_a.ini", "loop_b.ini"}));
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

// Leftovers of crashed saves, and files planted under the names earlier versions used, never
// push a save onto writing in place: the file is still replaced, so a second name of the old
// file keeps the old text.
TEST_F(IniSaveTest, LeftoverTemporaryFilesStillLetTheFileBeReplaced) {
  constexpr int kLeftovers = 16;
  write_bytes("busy.ini", "old\n");
  fs::create_hard_link("busy.ini", "old name.ini");
  Lines expected_entries = {"busy.ini", "old name.ini"};
  for (int index = 0; index < kLeftovers; ++index) {
    for (const std::string name :
         {"busy.ini.saving" + std::to_string(index), ".saving" + std::to_string(index)}) {
      write_bytes(name, "left by a crash");
      expected_entries.push_back(name);
    }
  }
  std::sort(expected_entries.begin(), expected_entries.end());
  TVexalIni document = new_document("busy.ini");
  EXPECT_TRUE(save_document(document));
  EXPECT_EQ(read_bytes("busy.ini"), "new\r\n");
  EXPECT_EQ(read_bytes("old name.ini"), "old\n");
  EXPECT_EQ(read_bytes("busy.ini.saving0"), "left by a crash");
  EXPECT_EQ(folder_entries(), expected_entries);
}

TEST_F(IniSaveTest, LeavesAReadOnlyFileAlone) {
  test_support::run_unprivileged([] {
    write_bytes("locked.ini", "old\n");
    fs::permissions("locked.ini", fs::perms::owner_read);
    TVexalIni document = new_document("locked.ini");
    document.Save();
    EXPECT_EQ(read_bytes("locked.ini"), "old\n");
  });
}

// A folder that takes no new file: the save has to write into the file itself.
void shut_folder_with(const std::string& old_bytes) {
  fs::create_directory("shut");
  write_bytes("shut/in_place.ini", old_bytes);
  fs::permissions("shut", fs::perms::owner_read | fs::perms::owner_exec);
}

TEST_F(IniSaveTest, WritesInPlaceWhereTheFolderTakesNoNewFile) {
  // Shorter and longer than the new content: what is left of the old bytes is cut off.
  for (const std::string old_bytes : {"old\n", "a much longer old line\n"}) {
    test_support::run_unprivileged([&] {
      shut_folder_with(old_bytes);
      TVexalIni document = new_document("shut/in_place.ini");
      EXPECT_TRUE(save_document(document));
      fs::permissions("shut", fs::perms::owner_all);
      EXPECT_EQ(read_bytes("shut/in_place.ini"), "new\r\n");
      fs::remove_all("shut");
    });
  }
}

#if defined(__unix__)
// In a sticky folder the rename over another owner's file is refused (EPERM), though the file
// itself lets this user write it.
TEST_F(IniSaveTest, ARefusedRenameWritesInPlace) {
  if (::geteuid() != 0) GTEST_SKIP() << "a file of another owner's needs root";
  fs::create_directory("sticky");
  fs::permissions("sticky", fs::perms::all | fs::perms::sticky_bit);
  write_bytes("sticky/other.ini", "old\n");
  fs::permissions("sticky/other.ini", fs::perms::all & ~fs::perms::owner_exec &
                                          ~fs::perms::group_exec & ~fs::perms::others_exec);
  test_support::run_unprivileged([] {
    TVexalIni document = new_document("sticky/other.ini");
    EXPECT_TRUE(save_document(document));
    EXPECT_EQ(read_bytes("sticky/other.ini"), "new\r\n");
    EXPECT_EQ(fs::directory_iterator("sticky")->path().filename(), "other.ini");
  });
  struct stat status {};
  ASSERT_EQ(::stat("sticky/other.ini", &status), 0);
  EXPECT_EQ(status.st_uid, 0u);
}

// The file's own path fits the system's limit, but its name with ".saving0" added does not.
TEST_F(IniSaveTest, SavesWhereOnlyAShortTemporaryNameFits) {
  constexpr std::size_t kLongestPath = PATH_MAX - 1;
  constexpr std::size_t kFolderPart = 200;
  const std::string name = "metaballs.ini";
  fs::path folder = fs::current_path();
  const std::size_t folder_length = kLongestPath - 3 - name.size() - 1;
  while (folder.native().size() + 1 + kFolderPart < folder_length)
    folder /= std::string(kFolderPart, 'd');
  folder /= std::string(folder_length - folder.native().size() - 1, 'e');
  fs::create_directories(folder);
  const fs::path file = folder / name;
  ASSERT_LT(file.native().size(), static_cast<std::size_t>(PATH_MAX));
  ASSERT_GE(file.native().size() + std::string(".saving0").size(),
            static_cast<std::size_t>(PATH_MAX));
  for (const bool old_file : {false, true}) {
    TVexalIni document = new_document(file.string());
    EXPECT_TRUE(save_document(document)) << old_file;
    EXPECT_EQ(read_bytes(file), "new\r\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  }
}

// A limit on file sizes stands in for a full disk: the new content does not fit in the room
// the old file leaves, whether it goes to a temporary file or into the file itself.
TEST_F(IniSaveTest, ASaveThatRunsOutOfRoomLeavesTheOldBytesWhole) {
  constexpr std::size_t kRoom = 5000;
  const std::string old_bytes(kRoom, 'o');
  for (const bool in_place : {false, true}) {
    test_support::run_unprivileged([&] {
      const std::string path = in_place ? "shut/in_place.ini" : "open.ini";
      if (in_place)
        shut_folder_with(old_bytes);
      else
        write_bytes(path, old_bytes);
      TVexalIni document;
      document.url = path;
      document.data = {std::string(kRoom + 1000, 'n')};
      {
        const test_support::FileSizeLimit limit(kRoom);
        EXPECT_FALSE(save_document(document)) << path;
      }
      if (in_place) fs::permissions("shut", fs::perms::owner_all);
      EXPECT_EQ(read_bytes(path), old_bytes) << path;
      EXPECT_EQ(folder_entries(), Lines{in_place ? "shut" : "open.ini"});
      fs::remove_all(in_place ? "shut" : path);
    });
  }
}
#endif

}  // namespace
