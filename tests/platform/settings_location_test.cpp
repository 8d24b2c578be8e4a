/*
 * Tests where `platform::settings_file_location` puts the settings file, and the seed it names to
 * start a new file from. The name beside the program, relative to the test's folder, is used when
 * that folder is writable or holds a usable entry. Otherwise the file goes under
 * `XDG_CONFIG_HOME`, or `HOME/.config`, in a `metaballs` folder. Cases arrange the folder's
 * contents, its permissions and both environment variables, then run as an unprivileged user.
 * Root-only cases plant other users' entries in a sticky shared folder, and one test checks how
 * `make_folders_for` creates missing parents.
 */
#include "platform/settings_location.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "tests/support/private_folder.h"
#include "tests/support/unprivileged.h"

#if !defined(_WIN32)
#include <pwd.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;
using test_support::PrivateFolder;
using test_support::run_unprivileged;
using test_support::write_bytes;

constexpr char kName[] = "metaballs.ini";

TEST(SettingsLocationTest, AWritableProgramFolderKeepsTheFileBesideTheProgram) {
  PrivateFolder folder;
  // With the folder writable, the relative name comes back with an empty seed, whatever the
  // environment holds.
  EXPECT_EQ(platform::settings_file_location(kName).file, kName);
  EXPECT_EQ(platform::settings_file_location(kName).seed, "");
  // Asking leaves nothing behind.
  EXPECT_TRUE(fs::is_empty(folder.path()));
}

#if !defined(_WIN32)

// What stands beside the program under the settings file's name.
enum class Beside { kNothing, kFile, kReadOnlyFile, kUnreadableFile, kFolder, kDanglingLink };

// Leaves one entry named `kName` of the requested kind in the current folder, or none.
// `kUnreadableFile` clears every permission bit, so the name exists but cannot be opened.
void put_beside(Beside beside) {
  switch (beside) {
    case Beside::kNothing:
      break;
    case Beside::kFile:
      write_bytes(kName, "[Resolution]\r\n");
      break;
    case Beside::kReadOnlyFile:
      write_bytes(kName, "[Resolution]\r\n");
      fs::permissions(kName, fs::perms::owner_read);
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

// Sets or unsets an environment variable for the object's lifetime.
class ScopedVariable {
 public:
  // The old value is copied into a string before `setenv` or `unsetenv`, since those calls may
  // invalidate the pointer `getenv` returned. A `nullopt` value unsets the variable.
  ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }
  // Restores the saved value, or unsets a variable that did not exist, so later cases see the
  // environment unchanged.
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
  // Only the read-only-file case expects a seed; in every other case it stays empty.
  std::string expected_seed = {};
};

// Lets googletest print a failing case as its label.
void PrintTo(const LocationCase& c, std::ostream* out) { *out << c.label; }

class SettingsLocationCaseTest : public testing::TestWithParam<LocationCase> {};

TEST_P(SettingsLocationCaseTest, ChoosesThePlace) {
  const LocationCase& c = GetParam();
  PrivateFolder folder;
  run_unprivileged([&] {
    put_beside(c.beside);
    // Drops write permission for everyone, owner included, so only an entry already beside the
    // program can keep the file there.
    if (!c.folder_writable)
      fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                               fs::perms::group_exec);
    const ScopedVariable config_home("XDG_CONFIG_HOME", c.config_home);
    const ScopedVariable home("HOME", c.home);
    const platform::SettingsPlace place = platform::settings_file_location(kName);
    EXPECT_EQ(place.file, c.expected);
    EXPECT_EQ(place.seed, c.expected_seed);
    // Without write permission on the folder, its entries could not be removed.
    fs::permissions(".", fs::perms::owner_all);
  });
}

// Reading of the cases: a writable folder always wins. With the folder read-only, any entry beside
// keeps the name, except a read-only file, which becomes the seed of the user's own file. An
// absolute, non-empty `XDG_CONFIG_HOME` is used; a missing, empty or relative one falls back to
// `HOME/.config`. With no usable `HOME` either, the name beside the program is kept.
INSTANTIATE_TEST_SUITE_P(
    Places, SettingsLocationCaseTest,
    testing::Values(
        LocationCase{"writable folder", Beside::kNothing, true, "/config", "/home/u", kName},
        LocationCase{"file beside", Beside::kFile, false, "/config", "/home/u", kName},
        LocationCase{"read only file beside seeds the own file", Beside::kReadOnlyFile, false,
                     "/config", "/home/u", "/config/metaballs/metaballs.ini", kName},
        LocationCase{"unreadable file beside", Beside::kUnreadableFile, false, "/config", "/home/u",
                     kName},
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
      // Parameter names may hold only letters, digits and underscores, so spaces in the labels
      // become underscores.
      std::string name = info.param.label;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

// An existing file under the config home is chosen even when a file or read-only file stands
// beside the program. Its seed is empty because there is nothing to copy.
TEST(SettingsLocationTest, TheUsersOwnFileWinsBesideAnInstalledCopy) {
  PrivateFolder folder;
  run_unprivileged([&] {
    const fs::path config = fs::current_path() / "config";
    fs::create_directories(config / "metaballs");
    write_bytes(config / "metaballs" / kName, "[Resolution]\r\n");
    fs::create_directory("program");
    // The program folder is the current folder, and the config home is an absolute path to a
    // sibling folder.
    fs::current_path("program");
    for (const Beside beside : {Beside::kFile, Beside::kReadOnlyFile, Beside::kNothing}) {
      put_beside(beside);
      fs::permissions(".", fs::perms::owner_read | fs::perms::owner_exec);
      const ScopedVariable config_home("XDG_CONFIG_HOME", config.string());
      const platform::SettingsPlace place = platform::settings_file_location(kName);
      EXPECT_EQ(place.file, (config / "metaballs" / kName).string());
      EXPECT_EQ(place.seed, "");
      fs::permissions(".", fs::perms::owner_all);
      // Clears the entry for the next kind. With `kNothing` there is nothing to remove, and
      // `remove` just returns false.
      fs::remove(kName);
    }
  });
}

// A folder like /tmp: anyone may add entries, and only an entry's owner may take it away.
enum class Planted { kLinkToFile, kDanglingLink, kFile, kHardLinkToFile };
// The enumerator order indexes `owners` below: `kThisUser` is "nobody", `kAnotherUser` is "daemon"
// and `kFolderOwner` is root.
enum class Owner { kThisUser, kAnotherUser, kFolderOwner };

struct SharedFolderEntry {
  const char* label;
  Planted planted;
  Owner owner;
  fs::perms permissions;  // of a planted file
  bool used;              // the entry beside the program is used
};

class SharedFolderEntryTest : public testing::TestWithParam<SharedFolderEntry> {};

// The kernel's own rules for such folders may be off (fs.protected_symlinks and
// fs.protected_regular are 0 in many containers); the program keeps them either way.
TEST_P(SharedFolderEntryTest, UsesOnlyEntriesTheSystemsRulesWouldUse) {
  const SharedFolderEntry& c = GetParam();
  // Giving entries to other users with `lchown` needs root, so the test is skipped otherwise.
  if (::geteuid() != 0) GTEST_SKIP() << "making another user's entries needs root";
  // Each uid copied at once: the next getpwnam overwrites the record.
  const passwd* record = ::getpwnam("daemon");
  if (record == nullptr) GTEST_SKIP() << "this machine has no user \"daemon\"";
  const uid_t another_user = record->pw_uid;
  record = ::getpwnam("nobody");
  if (record == nullptr) GTEST_SKIP() << "this machine has no user \"nobody\"";
  const uid_t owners[] = {record->pw_uid, another_user, 0};
  PrivateFolder folder;
  fs::create_directory("shared");
  // Writable by all, with the sticky bit set.
  fs::permissions("shared", fs::perms::all | fs::perms::sticky_bit);
  const fs::path planted = fs::path("shared") / kName;
  // Links are made by the unprivileged user, while planted files are written by root outside that
  // callback; `lchown` then sets each planted entry's owner.
  run_unprivileged([&] {
    write_bytes("precious.txt", "mine\n");
    fs::permissions("precious.txt", fs::perms::owner_read | fs::perms::owner_write);
    const fs::path target =
        fs::current_path() / (c.planted == Planted::kDanglingLink ? "absent" : "precious.txt");
    if (c.planted == Planted::kLinkToFile || c.planted == Planted::kDanglingLink)
      fs::create_symlink(target, planted);
  });
  if (c.planted == Planted::kFile) {
    write_bytes(planted, "[Resolution]\nx = 1\n");
    fs::permissions(planted, c.permissions);
  }
  // The hard link is another name for `precious.txt` and keeps that file's owner, so it is not
  // given a new one.
  if (c.planted == Planted::kHardLinkToFile) fs::create_hard_link("precious.txt", planted);
  if (c.planted != Planted::kHardLinkToFile)
    ASSERT_EQ(::lchown(planted.c_str(), owners[static_cast<int>(c.owner)], -1), 0);
  run_unprivileged([&] {
    fs::current_path("shared");
    const ScopedVariable config_home("XDG_CONFIG_HOME", "/config");
    EXPECT_EQ(platform::settings_file_location(kName).file,
              c.used ? kName : "/config/metaballs/metaballs.ini");
    fs::current_path("..");
    // In every case `precious.txt` must keep its bytes: nothing may be written through a planted
    // entry.
    EXPECT_EQ(test_support::read_bytes("precious.txt"), "mine\n");
  });
}

constexpr fs::perms kShared =
    fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read;
// Adds group and others write to `kShared`.
constexpr fs::perms kWritableByAll = kShared | fs::perms::group_write | fs::perms::others_write;

INSTANTIATE_TEST_SUITE_P(
    Entries, SharedFolderEntryTest,
    testing::Values(
        SharedFolderEntry{"another_users_link_to_a_file", Planted::kLinkToFile, Owner::kAnotherUser,
                          kShared, false},
        SharedFolderEntry{"another_users_dangling_link", Planted::kDanglingLink,
                          Owner::kAnotherUser, kShared, false},
        SharedFolderEntry{"own_link", Planted::kLinkToFile, Owner::kThisUser, kShared, true},
        SharedFolderEntry{"another_users_file", Planted::kFile, Owner::kAnotherUser, kShared,
                          false},
        SharedFolderEntry{"another_users_file_writable_by_all", Planted::kFile, Owner::kAnotherUser,
                          kWritableByAll, false},
        SharedFolderEntry{"the_folder_owners_file", Planted::kFile, Owner::kFolderOwner,
                          kWritableByAll, true},
        SharedFolderEntry{"own_file", Planted::kFile, Owner::kThisUser, kShared, true},
        // Anyone may name another's file there where the system lets hard links be made.
        SharedFolderEntry{"a_second_name_of_an_own_file", Planted::kHardLinkToFile,
                          Owner::kThisUser, kShared, false}),
    [](const testing::TestParamInfo<SharedFolderEntry>& info) { return info.param.label; });

TEST(MakeFoldersTest, MakesTheMissingFoldersPrivateAndLeavesTheOthers) {
  PrivateFolder folder;
  fs::create_directory("home");
  fs::permissions("home", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
  // Asks for the folders of a file three levels below `home`. Only `.config` and `metaballs` are
  // missing.
  platform::make_folders_for((folder.path() / "home/.config/metaballs/metaballs.ini").string());
  for (const char* made : {"home/.config", "home/.config/metaballs"}) {
    ASSERT_TRUE(fs::is_directory(made)) << made;
    // Each created folder gets owner-only permissions, while the existing `home` keeps its group
    // bits and the file itself is not created.
    EXPECT_EQ(fs::status(made).permissions(), fs::perms::owner_all) << made;
  }
  EXPECT_FALSE(fs::exists("home/.config/metaballs/metaballs.ini"));
  EXPECT_EQ(fs::status("home").permissions(),
            fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
}

#endif

}  // namespace
