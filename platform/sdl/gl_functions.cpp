/*
 * Fills GlFunctions' members with the GL entry points SDL reports, and tells from the renderer
 * string of the current context whether GL is drawn in software.
 */
#include "platform/sdl/gl_functions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>

namespace platform::sdl {

namespace {

template <typename Function>
bool look_up(Function& function, const char* name) {
  // The untyped address is cast to the member's own function-pointer type; a name SDL cannot find
  // leaves the member null.
  function = reinterpret_cast<Function>(SDL_GL_GetProcAddress(name));
  return function != nullptr;
}

}  // namespace

bool GlFunctions::load() {
  // The && chain stops at the first name that cannot be found, so load returns false and the
  // members after it are not assigned.
  return look_up(AlphaFunc, "glAlphaFunc") && look_up(Begin, "glBegin") &&
         look_up(BindTexture, "glBindTexture") && look_up(Clear, "glClear") &&
         look_up(ClearColor, "glClearColor") && look_up(Disable, "glDisable") &&
         look_up(Enable, "glEnable") && look_up(End, "glEnd") &&
         look_up(GenTextures, "glGenTextures") && look_up(GetString, "glGetString") &&
         look_up(LoadIdentity, "glLoadIdentity") && look_up(MatrixMode, "glMatrixMode") &&
         look_up(Ortho, "glOrtho") && look_up(PixelStorei, "glPixelStorei") &&
         look_up(ReadPixels, "glReadPixels") && look_up(TexCoord2d, "glTexCoord2d") &&
         look_up(TexEnvi, "glTexEnvi") && look_up(TexImage2D, "glTexImage2D") &&
         look_up(TexParameteri, "glTexParameteri") &&
         look_up(TexSubImage2D, "glTexSubImage2D") && look_up(Vertex2d, "glVertex2d") &&
         look_up(Viewport, "glViewport");
}

bool is_software_renderer(const GlFunctions& gl) {
  const auto* name = reinterpret_cast<const char*>(gl.GetString(GL_RENDERER));
  // A context that reports no renderer name is counted as software.
  if (!name) return true;
  std::string lower(name);
  // Lowercasing makes the match case-insensitive: "Software Rasterizer" becomes "software
  // rasterizer" and matches "software".
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  constexpr std::array<std::string_view, 4> kSoftwareNames = {"llvmpipe", "softpipe",
                                                              "software", "swrast"};
  // Any of the names may appear anywhere in the string, as "llvmpipe" does at the start of a name
  // such as "llvmpipe (LLVM ...)".
  return std::any_of(kSoftwareNames.begin(), kSoftwareNames.end(), [&](std::string_view soft) {
    return lower.find(soft) != std::string::npos;
  });
}

}  // namespace platform::sdl
