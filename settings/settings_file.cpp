/*
 * Holds one process-wide settings file path, by default kSettingsFile, and a seed, which
 * use_settings_file replaces together.
 */
#include <utility>

#include "settings/settings.h"

namespace {

struct ChosenFiles {
  std::string file = kSettingsFile;
  std::string seed;
};

ChosenFiles& chosen() {
  // A function-local static is built on first use, so the default is in place before any reader
  // asks.
  static ChosenFiles files;
  return files;
}

}  // namespace

void use_settings_file(std::string path, std::string seed) {
  chosen() = {std::move(path), std::move(seed)};
}

const std::string& settings_file() { return chosen().file; }

const std::string& settings_seed() { return chosen().seed; }
