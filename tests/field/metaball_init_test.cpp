#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <utility>

#include "field/field_config.h"
#include "field/field_grid.h"
#include "field/metaball.h"
#include "field/radius_table.h"
#include "settings/settings.h"
#include "tests/support/captured_stdout.h"

namespace {

// Runs in a fresh folder of its own, which holds the settings file.
class MetaballInit : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("metaball_init_" + std::to_string(std::random_device()()));
    std::filesystem::create_directories(folder_);
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(folder_);
  }

  static void write_settings(const std::string& text) {
    std::ofstream("metaballs.ini", std::ios::binary) << text;
  }
  static std::string read_settings() {
    std::ifstream file("metaballs.ini", std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }

 private:
  std::filesystem::path folder_;
  std::filesystem::path previous_;
};

TEST_F(MetaballInit, ListsTheFileAndBoundsBrokenSettingsWithoutRewritingThem) {
  const std::string text =
      "[Resolution]\r\nmin_color = 0\r\nzoom = 0\r\ny = 60\r\nx = 80\r\n"
      "[Metaballs]\r\nmay_die = 0\r\ngrowth = 0.0\r\nmaxcharge = -4.0\r\nmaxnumber = 60\r\n";
  write_settings(text);
  testing::internal::CaptureStdout();
  Metaball::init(load_settings_for_run());
  const std::string listed = testing::internal::GetCapturedStdout();
  EXPECT_NE(listed.find("zoom = 0"), std::string::npos) << listed;
  EXPECT_NE(listed.find("maxcharge = -4.0"), std::string::npos) << listed;
  // The settings keep the file's values; the field runs on bounded ones.
  EXPECT_EQ(zoom, 0);
  EXPECT_EQ(min_color, 0);
  EXPECT_EQ(field_config.zoom, 1);
  EXPECT_EQ(field.width(), 80);
  EXPECT_EQ(field.height(), 60);
  EXPECT_EQ(radius_table.size(), 1u);
  EXPECT_EQ(read_settings(), text);
}

// The run's second load, after the window opens, takes the first one's values and lines: a file
// put in its place meanwhile is not read.
TEST_F(MetaballInit, TakesTheRunsFirstReadingAndLeavesTheFileUnread) {
  const std::string first = "[Resolution]\r\nx = 80\r\ny = 60\r\nzoom = 2\r\n";
  write_settings(first);
  SettingsReading run_reading = load_settings_for_run();
  write_settings("[Resolution]\r\nx = 40\r\ny = 30\r\nzoom = 1\r\n");
  res_x = res_y = zoom = -1;
  test_support::CapturedStdout captured;
  Metaball::init(std::move(run_reading));
  EXPECT_EQ(captured.bytes(), first);
  EXPECT_EQ(res_x, 80);
  EXPECT_EQ(zoom, 2);
  EXPECT_EQ(field.width(), 40);
  EXPECT_EQ(field.height(), 30);
}

}  // namespace
