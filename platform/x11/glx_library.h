#pragma once

#include <GL/glx.h>

namespace platform::x11 {

// The GLX entry points the host window's GL drawing uses, from the GL library loaded when it is
// first asked for: the hack starts, and draws with the CPU, where none is installed.
struct GlxLibrary {
  decltype(&glXQueryExtension) QueryExtension = nullptr;
  decltype(&glXGetConfig) GetConfig = nullptr;
  decltype(&glXChooseVisual) ChooseVisual = nullptr;
  decltype(&glXCreateContext) CreateContext = nullptr;
  decltype(&glXDestroyContext) DestroyContext = nullptr;
  decltype(&glXMakeCurrent) MakeCurrent = nullptr;
  decltype(&glXSwapBuffers) SwapBuffers = nullptr;

  // Loads the library and looks every entry point up; false when either fails.
  bool load();
};

// Any GL or GLX entry point by name, for gl::GlFunctions::load; null before a successful
// GlxLibrary::load().
void* gl_proc_address(const char* name);

}  // namespace platform::x11
