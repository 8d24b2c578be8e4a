/*
 * Checks the settings store end to end: LoadSettings fills the globals res_x, res_y, zoom,
 * min_color, maxnumber, may_die, maxcharge and growth from the ini file, and SaveSettings writes
 * eight texts back into it. Each test runs with a fresh PrivateFolder as the current directory,
 * and its notices are caught by the fake platform::notify. SetUp runs after folder_ is built, so
 * use_settings_file already resolves against the empty private folder. Tests then compare the
 * whole set of globals through current() and the file's exact bytes through read_bytes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <iterator>
#include <string>
#include <thread>

#include "platform/files.h"
#include "settings/settings.h"
#include "tests/support/fake_platform.h"
#include "tests/support/private_folder.h"
#include "tests/support/unprivileged.h"

namespace {

using test_support::read_bytes;
using test_support::write_bytes;
using namespace std::string_literals;

// The exact bytes a first load writes when no file exists: CRLF line ends, a blank line before
// each section, and the keys in this order. Later tests expect the same layout after a save.
constexpr char kDefaultFile[] =
    "\r\n"
    "[Resolution]\r\n"
    "min_color = 10\r\n"
    "zoom = 2\r\n"
    "y = 600\r\n"
    "x = 800\r\n"
    "\r\n"
    "[Metaballs]\r\n"
    "may_die = 0\r\n"
    "growth = 0.0\r\n"
    "maxcharge = 60.0\r\n"
    "maxnumber = 60\r\n";

// All eight globals as one comparable value, so a single EXPECT_EQ checks every setting. The field
// order is that of current() and of every literal below, so {800, 600, 2, 10, 60, 0, 60.0f, 0.0f}
// means x=800, y=600, zoom=2, min_color=10, maxnumber=60, may_die=0, maxcharge=60, growth=0: the
// built-in values.
struct Settings {
  std::int32_t x, y, zoom, min_color, maxnumber, may_die;
  float maxcharge, growth;
  bool operator==(const Settings&) const = default;
};

// GoogleTest calls this to print a Settings in a failed comparison, instead of dumping its bytes.
void PrintTo(const Settings& s, std::ostream* out) {
  *out << s.x << " " << s.y << " " << s.zoom << " " << s.min_color << " " << s.maxnumber << " "
       << s.may_die << " " << s.maxcharge << " " << s.growth;
}

Settings current() {
  return {res_x, res_y, zoom, min_color, maxnumber, may_die, maxcharge, growth};
}

// Values no load gives by chance, so a test sees that every setting was overwritten.
void scramble_settings() {
  res_x = res_y = zoom = min_color = maxnumber = may_die = -12345;
  maxcharge = growth = -12345.0f;
}

class SettingsStoreTest : public testing::Test {
 protected:
  // The notification list is function-static and outlives every test, so it must be cleared here
  // or counts would add up across tests.
  void SetUp() override {
    fake_platform::notifications().clear();
    scramble_settings();
    use_settings_file(kSettingsFile);
  }

  // Destroyed after each test, which restores the previous directory and removes every file the
  // test made.
  test_support::PrivateFolder folder_;
};

// The missing file yields one notice, the default file written in full, and the built-in values.
// The second load then finds that file and adds no notice.
TEST_F(SettingsStoreTest, AFirstLoadReportsTheMissingFileThenWritesTheDefaults) {
  const auto document = LoadSettings();
  ASSERT_NE(document, nullptr);
  EXPECT_EQ(fake_platform::notifications().size(), 1u);
  EXPECT_EQ(read_bytes("metaballs.ini"), kDefaultFile);
  EXPECT_EQ(current(), (Settings{800, 600, 2, 10, 60, 0, 60.0f, 0.0f}));

  // Scrambled again so the second load must really read the file it wrote, rather than leave the
  // earlier values standing.
  scramble_settings();
  LoadSettings();
  EXPECT_EQ(fake_platform::notifications().size(), 1u);
  EXPECT_EQ(read_bytes("metaballs.ini"), kDefaultFile);
  EXPECT_EQ(current(), (Settings{800, 600, 2, 10, 60, 0, 60.0f, 0.0f}));
}

// A user's own settings file: its folders are made on the first load, and the notice names it.
TEST_F(SettingsStoreTest, AFileElsewhereGetsItsFoldersOnTheFirstLoad) {
  // None of the folders on this path exist yet, so the load must create them before it writes.
  const std::string file = (folder_.path() / "home/.config/metaballs/metaballs.ini").string();
  use_settings_file(file);
  LoadSettings();
  ASSERT_EQ(fake_platform::notifications().size(), 1u);
  EXPECT_NE(fake_platform::notifications()[0].find("Ini " + file + " not found"),
            std::string::npos);
  EXPECT_EQ(read_bytes(file), kDefaultFile);
  EXPECT_FALSE(std::filesystem::exists("metaballs.ini"));
}

// An existing but empty file is not treated as missing: nothing is reported or written, and each
// absent key reads as zero rather than as its built-in value.
TEST_F(SettingsStoreTest, AnEmptyFileStaysEmptyAndLoadsZeros) {
  write_bytes("metaballs.ini", "");
  LoadSettings();
  EXPECT_TRUE(fake_platform::notifications().empty());
  EXPECT_EQ(read_bytes("metaballs.ini"), "");
  EXPECT_EQ(current(), (Settings{0, 0, 0, 0, 0, 0, 0.0f, 0.0f}));
}

// The run mode loads twice and the Config window saves after its load: one notice in all.
TEST_F(SettingsStoreTest, AnUnreadableFileIsReportedOnceAndLeftAlone) {
  // A directory at the file's name exists but cannot be read as a file. Both loads fall back to
  // the built-in values, the save fails, and the three calls together report once.
  std::filesystem::create_directory("metaballs.ini");
  for (int load = 0; load < 2; ++load) {
    const auto document = LoadSettings();
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(current(), (Settings{800, 600, 2, 10, 60, 0, 60.0f, 0.0f}));
  }
  // The arguments are, in order, x, y, zoom, min_color, maxnumber, maxcharge, growth, may_die.
  EXPECT_FALSE(SaveSettings("1", "2", "3", "4", "5", "6", "7", "8"));
  EXPECT_EQ(fake_platform::notifications().size(), 1u);
  EXPECT_TRUE(std::filesystem::is_directory("metaballs.ini"));
  EXPECT_TRUE(std::filesystem::is_empty("metaballs.ini"));
}

// First case: "800.9" gives 800 (digits stop at the point), "$4" is hex 4, "%11" is binary 3,
// "junk" gives 0, and may_die = 2 is kept without clamping. Second case: section and key names
// match in any letter case, and "0.5x" gives 0.5. The repeated [Metaballs] section is not read, so
// maxnumber stays 0 rather than 99.
TEST_F(SettingsStoreTest, ConvertsTheTextsOfTheFile) {
  struct Case {
    const char* file;
    Settings loaded;
  };
  const Case cases[] = {
      {"[Resolution]\nx = 800.9\ny=$4\nzoom = %11\nmin_color = junk\n"
       "[Metaballs]\nmaxnumber = -7\nmaxcharge = 1e2\ngrowth = -0.25\nmay_die = 2\n",
       {800, 4, 3, 0, -7, 2, 100.0f, -0.25f}},
      // Other letter case, other order, comments and blank lines in between.
      {"# settings\n[METABALLS]\nMay_Die = 1\n\nGROWTH = 0.5x\n[resolution]\n  ZOOM = 3\nX = 1024\n"
       "y = 768\nMin_Color = 20\n[Metaballs]\nmaxnumber = 99\n",
       {1024, 768, 3, 20, 0, 1, 0.0f, 0.5f}},
  };
  for (const auto& [file, loaded] : cases) {
    write_bytes("metaballs.ini", file);
    LoadSettings();
    EXPECT_EQ(current(), loaded) << file;
  }
  EXPECT_TRUE(fake_platform::notifications().empty());
}

// Values are read past the leading mark. The save rewrites only the keys present and keeps the
// mark and the CRLF ends; the last argument gives may_die = 0.
TEST_F(SettingsStoreTest, AFileWithAUtf8MarkLoadsItsValuesAndASaveKeepsTheMark) {
  write_bytes("metaballs.ini",
              "\xEF\xBB\xBF[Resolution]\r\nx = 1024\r\n[Metaballs]\r\nmay_die = 1\r\n");
  LoadSettings();
  EXPECT_EQ(current(), (Settings{1024, 0, 0, 0, 0, 1, 0.0f, 0.0f}));
  EXPECT_TRUE(SaveSettings("640", "2", "3", "4", "5", "6", "7", "0"));
  EXPECT_EQ(read_bytes("metaballs.ini"),
            "\xEF\xBB\xBF[Resolution]\r\nx = 640\r\n[Metaballs]\r\nmay_die = 0\r\n");
  EXPECT_TRUE(fake_platform::notifications().empty());
}

TEST_F(SettingsStoreTest, AUtf16FileIsReportedOnceAndLeftAlone) {
  // The s suffix keeps the embedded zero bytes, which a plain char pointer would cut short at the
  // first one.
  const std::string utf16 = "\xFF\xFE[\0R\0]\0\r\0\n\0x\0=\09\0"s;
  write_bytes("metaballs.ini", utf16);
  LoadSettings();
  EXPECT_EQ(current(), (Settings{800, 600, 2, 10, 60, 0, 60.0f, 0.0f}));
  EXPECT_FALSE(SaveSettings("1", "2", "3", "4", "5", "6", "7", "8"));
  EXPECT_EQ(fake_platform::notifications().size(), 1u);
  EXPECT_EQ(read_bytes("metaballs.ini"), utf16);
}

// Each text is written verbatim, spaces in " 768 ", "abc" and the empty text included. The globals
// keep the built-in values of the preceding load, since saving converts nothing.
TEST_F(SettingsStoreTest, SavesTheTextsAsPassedWithoutTouchingTheSettings) {
  LoadSettings();
  EXPECT_TRUE(SaveSettings("1024", " 768 ", "$4", "abc", "", "60.0000000", "-0.25", "1"));
  EXPECT_EQ(read_bytes("metaballs.ini"),
            "\r\n[Resolution]\r\nmin_color = abc\r\nzoom = $4\r\ny =  768 \r\nx = 1024\r\n"
            "\r\n[Metaballs]\r\nmay_die = 1\r\ngrowth = -0.25\r\nmaxcharge = 60.0000000\r\n"
            "maxnumber = \r\n");
  EXPECT_EQ(current(), (Settings{800, 600, 2, 10, 60, 0, 60.0f, 0.0f}));
}

// Only keys already in the file are rewritten. The comment line and the unknown key survive, LF
// ends become CRLF, and the reload reads the absent keys as 0.
TEST_F(SettingsStoreTest, SavingAddsNoMissingKeyAndKeepsOtherLines) {
  write_bytes("metaballs.ini",
              "# mine\n[Resolution]\nx = 1\nextra = kept\n[Metaballs]\nmaxcharge = 5\n");
  EXPECT_TRUE(SaveSettings("2", "3", "4", "5", "6", "7.5", "8.5", "1"));
  EXPECT_EQ(
      read_bytes("metaballs.ini"),
      "# mine\r\n[Resolution]\r\nx = 2\r\nextra = kept\r\n[Metaballs]\r\nmaxcharge = 7.5\r\n");
  LoadSettings();
  EXPECT_EQ(current(), (Settings{2, 0, 0, 0, 0, 0, 7.5f, 0.0f}));
}

TEST_F(SettingsStoreTest, SavingWithoutAFileReportsItAndCreatesNothing) {
  EXPECT_FALSE(SaveSettings("1", "2", "3", "4", "5", "6", "7", "8"));
  EXPECT_EQ(fake_platform::notifications().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists("metaballs.ini"));
}

// Run as an ordinary user because root ignores the read-only permission; the file's bytes must
// survive the failed save.
TEST_F(SettingsStoreTest, SavingAReadOnlyFileFailsAndKeepsIt) {
  test_support::run_unprivileged([] {
    write_bytes("metaballs.ini", "[Resolution]\nx = 1\n");
    std::filesystem::permissions("metaballs.ini", std::filesystem::perms::owner_read);
    EXPECT_FALSE(SaveSettings("2", "3", "4", "5", "6", "7.5", "8.5", "1"));
    EXPECT_EQ(read_bytes("metaballs.ini"), "[Resolution]\nx = 1\n");
  });
}

// Unlike a first load, this load neither reports the missing file nor writes a new one, and it
// still falls back to the built-in values.
TEST_F(SettingsStoreTest, ALaterLoadThatFindsTheFileGoneReportsAndWritesNothing) {
  write_bytes("metaballs.ini", "[Resolution]\nx = 1\n");
  LoadSettings();
  std::filesystem::remove("metaballs.ini");
  scramble_settings();
  LoadSettings();
  EXPECT_TRUE(fake_platform::notifications().empty());
  EXPECT_FALSE(std::filesystem::exists("metaballs.ini"));
  EXPECT_EQ(current(), (Settings{800, 600, 2, 10, 60, 0, 60.0f, 0.0f}));
}

// What an installed copy hands a user who has no file of their own yet.
TEST_F(SettingsStoreTest, ASeedIsReadQuietlyAndTheFirstSaveGoesToTheOwnFile) {
  // The own file and its folders do not exist. The load reads the seed without a notice or
  // creating anything; the save then writes the seed's text, edited, to the own path and leaves
  // the seed unchanged.
  const std::string own = "home/metaballs/metaballs.ini";
  const std::string seed_bytes = "# shared\n[Resolution]\nx = 1024\ny = 768\n";
  write_bytes("seed.ini", seed_bytes);
  use_settings_file(own, "seed.ini");
  LoadSettings();
  EXPECT_TRUE(fake_platform::notifications().empty());
  EXPECT_FALSE(std::filesystem::exists("home"));
  EXPECT_EQ(current(), (Settings{1024, 768, 0, 0, 0, 0, 0.0f, 0.0f}));

  EXPECT_TRUE(SaveSettings("2", "3", "4", "5", "6", "7.5", "8.5", "1"));
  EXPECT_EQ(read_bytes(own), "# shared\r\n[Resolution]\r\nx = 2\r\ny = 3\r\n");
  EXPECT_EQ(read_bytes("seed.ini"), seed_bytes);
  LoadSettings();
  EXPECT_EQ(current(), (Settings{2, 3, 0, 0, 0, 0, 0.0f, 0.0f}));
  EXPECT_TRUE(fake_platform::notifications().empty());
}

TEST_F(SettingsStoreTest, WithoutAUsableFileTheBuiltInValuesServeAndNothingIsSaved) {
  // An empty path means no file at all: built-in values, no notice, a failing save, and an empty
  // folder afterwards.
  use_settings_file("");
  LoadSettings();
  EXPECT_TRUE(fake_platform::notifications().empty());
  EXPECT_EQ(current(), (Settings{800, 600, 2, 10, 60, 0, 60.0f, 0.0f}));
  EXPECT_FALSE(SaveSettings("1", "2", "3", "4", "5", "6", "7", "8"));
  EXPECT_TRUE(std::filesystem::is_empty("."));
}

// Another process's save holds the lock; this one waits, and the file is left alone meanwhile.
// A thread of its own stands for the other process, which holds the lock from there.
TEST_F(SettingsStoreTest, ASaveWaitsForTheLockOfAnotherSave) {
  // The thread takes the lock, signals through the promise, sleeps, reads the file and only then
  // releases the lock as held goes out of scope. Waiting on the future guarantees the lock is held
  // before SaveSettings starts.
  const std::string old_bytes = "[Resolution]\nx = 1\n";
  write_bytes("metaballs.ini", old_bytes);
  std::promise<bool> locked;
  std::string seen_while_held;
  std::thread other_save([&] {
    auto held = platform::lock_for_update("metaballs.ini");
    locked.set_value(held != nullptr);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    seen_while_held = read_bytes("metaballs.ini");
  });
  const bool other_holds_it = locked.get_future().get();
  EXPECT_TRUE(other_holds_it);
  EXPECT_TRUE(SaveSettings("2", "3", "4", "5", "6", "7.5", "8.5", "1"));
  // Joined before checking seen_while_held, which also makes the thread's write to it visible
  // here. Old bytes there prove the save waited for the lock.
  other_save.join();
  EXPECT_EQ(seen_while_held, old_bytes);
  EXPECT_EQ(read_bytes("metaballs.ini"), "[Resolution]\r\nx = 2\r\n");
}

// The save puts a new file in the old one's place, also while it holds the lock, so another
// name for the old file keeps the old text.
TEST_F(SettingsStoreTest, ASaveReplacesTheFileSoAHardLinkKeepsTheOldText) {
  // If the save wrote into the existing file, both names would show x = 2. A new file renamed into
  // place leaves the second link on the old contents.
  const std::string old_bytes = "[Resolution]\r\nx = 1\r\n";
  write_bytes("metaballs.ini", old_bytes);
  std::filesystem::create_hard_link("metaballs.ini", "other name.ini");
  EXPECT_TRUE(SaveSettings("2", "3", "4", "5", "6", "7.5", "8.5", "1"));
  EXPECT_EQ(read_bytes("metaballs.ini"), "[Resolution]\r\nx = 2\r\n");
  EXPECT_EQ(read_bytes("other name.ini"), old_bytes);
}

// Cyrillic, CJK, accented Latin and a letter beyond the Basic Multilingual Plane, as a user's
// own settings folder may be named after the account.
TEST_F(SettingsStoreTest, APathOfAnyLettersServesEveryReadLockAndSave) {
  // Load creates the folders and names the file in its notice; the save and reload then round-trip
  // all eight values through the same path.
  const std::string folder =
      "\xD0\x94\xD0\xBC\xD0\xB8\xD1\x82\xD1\x80\xD0\xB8\xD0\xB9 "
      "\xE7\x8E\x8B\xE4\xBC\x9F Jos\xC3\xA9 \xF0\x9D\x84\x9E";
  const std::string file = folder + "/metaballs/metaballs.ini";
  use_settings_file(file);
  LoadSettings();
  ASSERT_EQ(fake_platform::notifications().size(), 1u);
  EXPECT_NE(fake_platform::notifications()[0].find("Ini " + file + " not found"),
            std::string::npos);
  EXPECT_TRUE(SaveSettings("2", "3", "4", "5", "6", "7.5", "8.5", "1"));
  LoadSettings();
  EXPECT_EQ(current(), (Settings{2, 3, 4, 5, 6, 1, 7.5f, 8.5f}));
  // The one folder, spelled as the text spells it, and nothing beside it.
  const std::filesystem::path expected(std::u8string(folder.begin(), folder.end()));
  // Exactly one entry in the private folder: no second spelling of the folder was created beside
  // it.
  ASSERT_EQ(std::distance(std::filesystem::directory_iterator("."),
                          std::filesystem::directory_iterator()),
            1);
  EXPECT_EQ(std::filesystem::directory_iterator(".")->path().filename(), expected);
  EXPECT_TRUE(std::filesystem::is_regular_file(expected / "metaballs" / "metaballs.ini"));
  EXPECT_EQ(fake_platform::notifications().size(), 1u);
}

}  // namespace
