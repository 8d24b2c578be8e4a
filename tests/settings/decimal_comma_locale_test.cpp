#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "settings/text_number.h"
#include "tests/support/private_folder.h"

namespace {

// Switches the process to a locale whose decimal separator is a comma, as a dialog toolkit
// may, and back afterwards. Windows has every locale built in, under its own kind of name; where
// a POSIX machine has no compiled copy of it, one is compiled into a private folder from the
// system's locale sources with localedef.
#ifdef _WIN32
constexpr char kCommaLocale[] = "German_Germany.1252";
#else
constexpr char kCommaLocale[] = "de_DE.UTF-8";
#endif

class DecimalCommaLocaleTest : public testing::Test {
 protected:
  void SetUp() override {
    if (std::setlocale(LC_ALL, kCommaLocale) == nullptr) use_private_copy();
    if (std::setlocale(LC_ALL, kCommaLocale) == nullptr)
      GTEST_SKIP() << "the locale " << kCommaLocale << " is not available and cannot be built";
    char probe[16];
    std::snprintf(probe, sizeof probe, "%.1f", 1.5);
    ASSERT_STREQ(probe, "1,5");
  }

  void TearDown() override {
    std::setlocale(LC_ALL, "C");
#ifndef _WIN32
    if (previous_locpath_)
      setenv("LOCPATH", previous_locpath_->c_str(), 1);
    else
      unsetenv("LOCPATH");
#endif
  }

 private:
#ifdef _WIN32
  void use_private_copy() {}
#else
  void use_private_copy() {
    folder_.emplace();
    const std::string command = "localedef -i de_DE -f UTF-8 '" +
                                (folder_->path() / kCommaLocale).string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) return;
    if (const char* locpath = std::getenv("LOCPATH")) previous_locpath_ = locpath;
    setenv("LOCPATH", folder_->path().c_str(), 1);
  }
#endif

  std::optional<test_support::PrivateFolder> folder_;
  std::optional<std::string> previous_locpath_;
};

TEST_F(DecimalCommaLocaleTest, ConversionsStillUseThePoint) {
  EXPECT_EQ(text_to_float("2.5"), 2.5f);
  EXPECT_EQ(text_to_float("1,5"), 1.0f);
  EXPECT_EQ(text_to_float("-1.5e2"), -150.0f);
  EXPECT_EQ(float_to_text(60.0f), "60.0000000");
  EXPECT_EQ(float_to_text(0.1f), "0.100000001");
  EXPECT_EQ(float_to_text(1e10f), "1.00000000e+10");
  EXPECT_EQ(text_to_int32("-1234"), -1234);
  EXPECT_EQ(int32_to_text(-1234567), "-1234567");
}

}  // namespace
