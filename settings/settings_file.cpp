#include <utility>

#include "settings/settings.h"

namespace {

std::string& chosen_settings_file() {
  static std::string path = kSettingsFile;
  return path;
}

}  // namespace

void use_settings_file(std::string path) { chosen_settings_file() = std::move(path); }

const std::string& settings_file() { return chosen_settings_file(); }
