#include "platform/x11/gl_shader_cache.h"

#include <cstdlib>

namespace platform::x11 {

void keep_gl_shaders_out_of_the_cache() {
  // Not overwritten: a user who set it keeps the choice.
  ::setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
}

}  // namespace platform::x11
