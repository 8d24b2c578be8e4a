#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "field/field_config.h"
#include "field/field_grid.h"
#include "field/metaball.h"
#include "field/radius_table.h"
#include "settings/settings.h"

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
  Metaball::init();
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

}  // namespace
