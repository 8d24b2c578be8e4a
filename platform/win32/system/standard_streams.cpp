#include "platform/standard_streams.h"

namespace platform {

// A Windows program's standard handles are not numbers that a file or window could take.
void fill_closed_standard_streams() {}

}  // namespace platform
