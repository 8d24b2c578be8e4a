/*
 * Records each text passed to platform::notify in a function-static vector, which tests read and
 * clear.
 */
#include "platform/notify.h"
#include "tests/support/fake_platform.h"

namespace fake_platform {

std::vector<std::string>& notifications() {
  static std::vector<std::string> texts;
  return texts;
}

}  // namespace fake_platform

namespace platform {

void notify(const std::string& text) { fake_platform::notifications().push_back(text); }

}  // namespace platform
