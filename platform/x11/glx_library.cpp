/*
 * Opens the GL library once with dlopen and fills GlxLibrary's function pointers through dlsym.
 * glXGetProcAddressARB is looked up first and kept in a file-wide pointer, so gl_proc_address
 * answers only after a load() that got that far.
 */
#include "platform/x11/glx_library.h"

#include <dlfcn.h>

#include "platform/x11/gl_shader_cache.h"

namespace platform::x11 {

namespace {

using GetProcAddress = void (*(*)(const GLubyte*))();
// Set by load() and read by gl_proc_address.
GetProcAddress get_proc_address = nullptr;

void* library() {
  // Loaded once and kept: GL libraries do not take well to being unloaded.
  static void* const handle = [] {
    keep_gl_shaders_out_of_the_cache();
    // The cache setting goes into the environment before the library loads; RTLD_LOCAL leaves its
    // symbols reachable through dlsym only.
    return dlopen("libGL.so.1", RTLD_NOW | RTLD_LOCAL);
  }();
  return handle;
}

template <typename Function>
bool look_up(Function& function, const char* name) {
  function = reinterpret_cast<Function>(dlsym(library(), name));
  return function != nullptr;
}

}  // namespace

bool GlxLibrary::load() {
  if (!library() || !look_up(get_proc_address, "glXGetProcAddressARB")) return false;
  return look_up(QueryExtension, "glXQueryExtension") && look_up(GetConfig, "glXGetConfig") &&
         look_up(ChooseVisual, "glXChooseVisual") && look_up(CreateContext, "glXCreateContext") &&
         look_up(DestroyContext, "glXDestroyContext") && look_up(MakeCurrent, "glXMakeCurrent") &&
         look_up(SwapBuffers, "glXSwapBuffers");
}

void* gl_proc_address(const char* name) {
  if (!get_proc_address) return nullptr;
  return reinterpret_cast<void*>(get_proc_address(reinterpret_cast<const GLubyte*>(name)));
}

}  // namespace platform::x11
