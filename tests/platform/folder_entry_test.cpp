/*
 * Tests `platform::find_entry` and `open_existing` on each kind of entry. Each parameter case
 * works in a fresh `PrivateFolder` and runs as an unprivileged user. It lays out a file, a
 * read-only file and a directory, then checks the `FileState` of what was opened and that a handle
 * exists only for `kFile`. Outside Windows, two more tests check two things: a symlink swapped in
 * after the lookup is never followed, and a FIFO is refused without blocking.
 */
#include "platform/std/folder_entry.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files.h"
#include "tests/support/private_folder.h"
#include "tests/support/unprivileged.h"

#if !defined(_WIN32)
#include <sys/stat.h>
#endif

namespace {

namespace fs = std::filesystem;
using platform::Access;
using platform::FileState;
using test_support::read_bytes;
using test_support::write_bytes;

// What an open of each kind of entry finds, judged on the handle it opened.
struct OpenCase {
  const char* label;
  const char* path;
  Access access;
  FileState state;
};

class FolderEntryOpenTest : public testing::TestWithParam<OpenCase> {};

TEST_P(FolderEntryOpenTest, JudgesWhatItOpened) {
  const OpenCase& c = GetParam();
  test_support::PrivateFolder folder;
  // Run unprivileged because root bypasses permission bits, which would make the read-only write
  // case open successfully.
  test_support::run_unprivileged([&] {
    write_bytes("file.ini", "text\n");
    write_bytes("read_only.ini", "text\n");
    // Only the owner may read, so an open for writing must come back `kUnusable` rather than
    // `kFile`.
    fs::permissions("read_only.ini", fs::perms::owner_read);
    fs::create_directory("folder.ini");
    const auto entry = platform::find_entry(c.path);
    ASSERT_NE(entry, nullptr);
    const platform::OpenedFile opened = entry->open_existing(c.access);
    EXPECT_EQ(opened.state, c.state);
    EXPECT_EQ(opened.file != nullptr, c.state == FileState::kFile);
    fs::permissions("read_only.ini", fs::perms::owner_all);
  });
}

#if defined(_WIN32)
constexpr char kDevice[] = "NUL";
#else
constexpr char kDevice[] = "/dev/null";
#endif

// Only a regular file that can be opened for the requested access gives `kFile`. A missing name
// gives `kMissing`, and a directory, the null device, or a read-only file opened for writing give
// `kUnusable`.
INSTANTIATE_TEST_SUITE_P(
    Entries, FolderEntryOpenTest,
    testing::Values(OpenCase{"file", "file.ini", Access::kReadWrite, FileState::kFile},
                    OpenCase{"missing", "absent.ini", Access::kRead, FileState::kMissing},
                    OpenCase{"read_only_read", "read_only.ini", Access::kRead, FileState::kFile},
                    OpenCase{"read_only_written", "read_only.ini", Access::kWrite,
                             FileState::kUnusable},
                    OpenCase{"folder", "folder.ini", Access::kRead, FileState::kUnusable},
                    OpenCase{"device", kDevice, Access::kRead, FileState::kUnusable}),
    [](const testing::TestParamInfo<OpenCase>& info) { return info.param.label; });

#if !defined(_WIN32)
// What was checked is what is used: a link put in the file's place after the entry was found
// is neither opened nor written through, as another user's swap in a shared folder would try.
TEST(FolderEntryTest, ALinkSwappedInLaterIsNeverFollowed) {
  test_support::PrivateFolder folder;
  write_bytes("precious.txt", "mine\n");
  write_bytes("settings.ini", "old\n");
  const auto entry = platform::find_entry("settings.ini");
  ASSERT_NE(entry, nullptr);
  // Both the entry and the replacement are obtained before the swap, so each must act on what
  // stood there then and not on the link that replaces it.
  const auto replacement = platform::begin_file_replacement("settings.ini");
  ASSERT_NE(replacement, nullptr);
  fs::remove("settings.ini");
  fs::create_symlink("precious.txt", "settings.ini");
  EXPECT_NE(entry->open_existing(Access::kRead).state, FileState::kFile);
  // The replacement writes a fresh `settings.ini` in place of the link. The checks below confirm
  // `precious.txt` keeps its bytes and the new name is a regular file.
  EXPECT_TRUE(replacement->write("new\n"));
  EXPECT_TRUE(replacement->commit());
  EXPECT_EQ(read_bytes("precious.txt"), "mine\n");
  EXPECT_FALSE(fs::is_symlink("settings.ini"));
  EXPECT_EQ(read_bytes("settings.ini"), "new\n");
}

TEST(FolderEntryTest, AFifoIsRefusedWithoutWaiting) {
  test_support::PrivateFolder folder;
  // Opening a FIFO for reading normally blocks until a writer appears, so these calls would hang
  // the test unless they refuse without waiting.
  ASSERT_EQ(::mkfifo("pipe.ini", 0600), 0);
  EXPECT_EQ(platform::find_entry("pipe.ini")->open_existing(Access::kRead).state,
            FileState::kUnusable);
  EXPECT_EQ(platform::open_for_reading("pipe.ini"), nullptr);
}
#endif

}  // namespace
