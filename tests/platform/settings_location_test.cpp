#include "platform/settings_location.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "tests/support/private_folder.h"
#include "tests/support/unprivileged.h"

namespace {

namespace fs = std::filesystem;
using test_support::PrivateFolder;
using test_support::run_unprivileged;
using test_support::write_bytes;

constexpr char kName[] = "metaballs.ini";

// What stands beside the program under the settings file's name.
enum class Beside { kNothing, kFile, kUnreadableFile, kFolder, kDanglingLink };

void put_beside(Beside beside) {
  switch (beside) {
    case Beside::kNothing:
      break;
    case Beside::kFile:
      write_bytes(kName, "[Resolution]\r\n");
      break;
    case Beside::kUnreadableFile:
      write_bytes(kName, "[Resolution]\r\n");
      fs::permissions(kName, fs::perms::none);
      break;
    case Beside::kFolder:
      fs::create_directory(kName);
      break;
    case Beside::kDanglingLink:
      fs::create_symlink("nowhere.ini", kName);
      break;
  }
}

TEST(SettingsLocationTest, AWritableProgramFolderKeepsTheFileBesideTheProgram) {
  PrivateFolder folder;
  EXPECT_EQ(platform::settings_file_location(kName), kName);
  // Asking leaves nothing behind.
  EXPECT_TRUE(fs::is_empty(folder.path()));
}

#if !defined(_WIN32)

// Sets or unsets an environment variable for the object's lifetime.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  ~ScopedVariable() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

struct LocationCase {
  const char* label;
  Beside beside;
  bool folder_writable;
  std::optional<std::string> config_home;  // XDG_CONFIG_HOME
  std::optional<std::string> home;         // HOME
  std::string expected;
};

void PrintTo(const LocationCase& c, std::ostream* out) { *out << c.label; }

class SettingsLocationCaseTest : public testing::TestWithParam<LocationCase> {};

TEST_P(SettingsLocationCaseTest, ChoosesThePlace) {
  const LocationCase& c = GetParam();
  PrivateFolder folder;
  run_unprivileged([&] {
    put_beside(c.beside);
    if (!c.folder_writable)
      fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec |
                               fs::perms::group_read | fs::perms::group_exec);
    const ScopedVariable config_home("XDG_CONFIG_HOME", c.config_home);
    const ScopedVariable home("HOME", c.home);
    EXPECT_EQ(platform::settings_file_location(kName), c.expected);
    fs::permissions(".", fs::perms::owner_all);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Places, SettingsLocationCaseTest,
    testing::Values(
        LocationCase{"writable folder", Beside::kNothing, true, "/config", "/home/u", kName},
        LocationCase{"file beside", Beside::kFile, false, "/config", "/home/u", kName},
        LocationCase{"unreadable file beside", Beside::kUnreadableFile, false, "/config",
                     "/home/u", kName},
        LocationCase{"folder beside", Beside::kFolder, false, "/config", "/home/u", kName},
        LocationCase{"dangling link beside", Beside::kDanglingLink, false, "/config", "/home/u",
                     kName},
        LocationCase{"config home", Beside::kNothing, false, "/config", "/home/u",
                     "/config/metaballs/metaballs.ini"},
        LocationCase{"no config home", Beside::kNothing, false, std::nullopt, "/home/u",
                     "/home/u/.config/metaballs/metaballs.ini"},
        LocationCase{"empty config home", Beside::kNothing, false, "", "/home/u",
                     "/home/u/.config/metaballs/metaballs.ini"},
        LocationCase{"relative config home", Beside::kNothing, false, "config", "/home/u",
                     "/home/u/.config/metaballs/metaballs.ini"},
        LocationCase{"no home", Beside::kNothing, false, std::nullopt, std::nullopt, kName},
        LocationCase{"relative home", Beside::kNothing, false, std::nullopt, "home", kName}),
    [](const testing::TestParamInfo<LocationCase>& info) {
      std::string name = info.param.label;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

TEST(MakeFoldersTest, MakesTheMissingFoldersPrivateAndLeavesTheOthers) {
  PrivateFolder folder;
  fs::create_directory("home");
  fs::permissions("home", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  platform::make_folders_for((folder.path() / "home/.config/metaballs/metaballs.ini").string());
  for (const char* made : {"home/.config", "home/.config/metaballs"}) {
    ASSERT_TRUE(fs::is_directory(made)) << made;
    EXPECT_EQ(fs::status(made).permissions(), fs::perms::owner_all) << made;
  }
  EXPECT_FALSE(fs::exists("home/.config/metaballs/metaballs.ini"));
  EXPECT_EQ(fs::status("home").permissions(),
            fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

#endif

}  // namespace
