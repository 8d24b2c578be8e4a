#pragma once

namespace platform::x11 {

// Mesa keeps the shaders it compiles in the user's cache folder (~/.cache/mesa_shader_cache):
// files that the program would leave behind. Unless the user's environment says otherwise,
// the cache stays off. Called before any GL library is loaded.
void keep_gl_shaders_out_of_the_cache();

}  // namespace platform::x11
