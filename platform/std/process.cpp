#include "platform/process.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

void end_process() {
  std::fflush(stdout);
  std::exit(0);
}

}  // namespace platform
