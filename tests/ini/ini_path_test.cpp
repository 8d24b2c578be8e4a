/*
 * Tests path handling: platform::fix_path normalises a path, ResolveIniPath gives the fixed path
 * only where something exists, and AddURL takes a path only for a file still to be created. Each
 * fixture test holds a PrivateFolder for the files it writes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "ini/vexal_ini.h"
#include "platform/files.h"
#include "tests/support/private_folder.h"

namespace {

using test_support::write_bytes;

TEST(FixPathTest, NormalisesSlashesDrivesAndServers) {
  // Backslashes become slashes, a drive letter or a bare server name gets a slash after it, and
  // "1:x" is left alone because a digit is no drive letter.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"a\\b\\c.ini", "a/b/c.ini"},
      {"c:", "c:/"},
      {"C:x.ini", "C:/x.ini"},
      {"c:\\x.ini", "c:/x.ini"},
      {"c:/x.ini", "c:/x.ini"},
      {"//server", "//server/"},
      {"\\\\server", "//server/"},
      {"//server/share", "//server/share"},
      {"1:x", "1:x"},
      {"", ""}};
  for (const auto& [path, fixed] : cases) EXPECT_EQ(platform::fix_path(path), fixed) << path;
}

class IniPathTest : public testing::Test {
 protected:
  test_support::PrivateFolder folder_;
};

TEST_F(IniPathTest, ResolvesWhatExistsAndFailsOtherwise) {
  write_bytes("Here.ini", "");
  std::filesystem::create_directory("sub");
  write_bytes("sub/in.ini", "");
  // Files and folders both resolve; a missing or empty path gives kIniPathFailed, and an
  // "incbin::" prefix in any letter case passes without a check.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"Here.ini", "Here.ini"},
      {"sub\\in.ini", "sub/in.ini"},
      {"sub", "sub"},
      // Letter case counts where the file system tells it apart (not on Windows).
      {"here.ini", std::filesystem::exists("HERE.INI") ? "here.ini" : kIniPathFailed},
      {"missing.ini", kIniPathFailed},
      {"", kIniPathFailed},
      {"InCbIn::anything", "InCbIn::anything"}};
  for (const auto& [path, resolved] : cases) EXPECT_EQ(ResolveIniPath(path), resolved) << path;
}

TEST_F(IniPathTest, AddUrlNamesOnlyAFileStillToBeCreated) {
  write_bytes("exists.ini", "");
  TVexalIni document;
  EXPECT_EQ(document.AddURL("exists.ini"), 0);
  EXPECT_EQ(document.AddURL("incbin::sample.ini"), 0);
  EXPECT_EQ(document.url, "");
  // AddURL returns 0 and leaves url empty for an existing file or a resource, and returns 1 with
  // the fixed path for a new one.
  EXPECT_EQ(document.AddURL("sub\\New.ini"), 1);
  EXPECT_EQ(document.url, "sub/New.ini");
}

}  // namespace
