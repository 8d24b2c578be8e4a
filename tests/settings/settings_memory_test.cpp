// Memory that runs out while the settings are loaded or saved: the file counts as one that
// cannot be read, and it keeps its bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "settings/settings.h"
#include "tests/support/allocation_failure.h"
#include "tests/support/fake_platform.h"
#include "tests/support/private_folder.h"

namespace {

using test_support::AllocationFailure;
using test_support::read_bytes;
using test_support::write_bytes;

constexpr char kFile[] =
    "# mine\r\n[Resolution]\r\nx = 1024\r\ny = 768\r\nzoom = 3\r\nmin_color = 20\r\n"
    "[Metaballs]\r\nmaxnumber = 7\r\nmaxcharge = 5.5\r\ngrowth = 0.25\r\nmay_die = 1\r\n";
constexpr SettingValues kFileValues{1024, 768, 3, 20, 7, 1, 5.5f, 0.25f};
constexpr SettingValues kBuiltIn;

bool operator==(const SettingValues& a, const SettingValues& b) {
  return a.res_x == b.res_x && a.res_y == b.res_y && a.zoom == b.zoom &&
         a.min_color == b.min_color && a.maxnumber == b.maxnumber && a.may_die == b.may_die &&
         a.maxcharge == b.maxcharge && a.growth == b.growth;
}

std::vector<std::string> folder_entries() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator("."))
    names.push_back(entry.path().filename().string());
  return names;
}

bool save_other_texts() { return SaveSettings("1", "2", "3", "4", "5", "6", "7", "0"); }

class SettingsMemoryTest : public testing::Test {
 protected:
  void SetUp() override {
    fake_platform::notifications().clear();
    use_settings_file(kSettingsFile);
  }
};

TEST_F(SettingsMemoryTest, AFileTooLargeForMemoryIsReportedAndLeftAlone) {
  test_support::PrivateFolder folder;
  // Short lines, so that the text's size and not one line's is what runs out.
  std::string large = kFile;
  for (int line = 0; line < 100000; ++line) large += "# padding\r\n";
  write_bytes("metaballs.ini", large);
  {
    const auto failure = AllocationFailure::from_size(256 * 1024);
    LoadSettings();
    EXPECT_FALSE(save_other_texts());
    ASSERT_TRUE(failure.happened());
  }
  EXPECT_TRUE(current_settings() == kBuiltIn);
  EXPECT_EQ(fake_platform::notifications().size(), 1u);
  EXPECT_EQ(read_bytes("metaballs.ini"), large);
  EXPECT_EQ(folder_entries(), std::vector<std::string>{"metaballs.ini"});
}

// Each allocation of a load in turn fails: the load gives either the file's values or, as
// for a file that cannot be read, the built-in ones with one notice.
TEST_F(SettingsMemoryTest, ALoadThatRunsOutAnywhereLeavesTheFileAndUsesTheBuiltInValues) {
  for (long number = 1;; ++number) {
    test_support::PrivateFolder folder;
    write_bytes("metaballs.ini", kFile);
    fake_platform::notifications().clear();
    bool failed = false;
    {
      const auto failure = AllocationFailure::at_number(number);
      LoadSettings();
      failed = failure.happened();
    }
    if (!failed) break;
    const bool as_unreadable = current_settings() == kBuiltIn;
    EXPECT_TRUE(as_unreadable || current_settings() == kFileValues) << "allocation " << number;
    EXPECT_EQ(fake_platform::notifications().size(), as_unreadable ? 1u : 0u)
        << "allocation " << number;
    EXPECT_EQ(read_bytes("metaballs.ini"), kFile) << "allocation " << number;
    EXPECT_EQ(folder_entries(), std::vector<std::string>{"metaballs.ini"});
  }
}

// Each allocation of a save in turn fails: the save either fails and leaves the old file, with
// no temporary file beside it, or succeeds.
TEST_F(SettingsMemoryTest, ASaveThatRunsOutAnywhereLeavesTheOldFile) {
  for (long number = 1;; ++number) {
    test_support::PrivateFolder folder;
    write_bytes("metaballs.ini", kFile);
    bool saved = false;
    bool failed = false;
    {
      const auto failure = AllocationFailure::at_number(number);
      saved = save_other_texts();
      failed = failure.happened();
    }
    if (!failed) {
      EXPECT_TRUE(saved);
      break;
    }
    if (!saved)
      EXPECT_EQ(read_bytes("metaballs.ini"), kFile) << "allocation " << number;
    else
      EXPECT_NE(read_bytes("metaballs.ini"), kFile) << "allocation " << number;
    EXPECT_EQ(folder_entries(), std::vector<std::string>{"metaballs.ini"});
  }
}

}  // namespace
