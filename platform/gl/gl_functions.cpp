/*
 * Resolves the fixed-function GL entry points through a lookup the caller supplies, and tells a
 * software rasteriser apart by the renderer string. load looks the names up in order and stops at
 * the first one that is missing, so after a false result that member is null and the later members
 * keep whatever they held before. is_software_renderer needs GetString loaded and a context
 * current.
 */
#include "platform/gl/gl_functions.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <string_view>

namespace platform::gl {

namespace {

// The address is cast to the member's own pointer type, so a failed lookup leaves the member null.
template <typename Function>
bool look_up(ProcLookup lookup, Function& function, const char* name) {
  function = reinterpret_cast<Function>(lookup(name));
  return function != nullptr;
}

}  // namespace

bool GlFunctions::load(ProcLookup lookup) {
  return look_up(lookup, AlphaFunc, "glAlphaFunc") && look_up(lookup, Begin, "glBegin") &&
         look_up(lookup, BindTexture, "glBindTexture") && look_up(lookup, Clear, "glClear") &&
         look_up(lookup, ClearColor, "glClearColor") && look_up(lookup, ColorMask, "glColorMask") &&
         look_up(lookup, Disable, "glDisable") && look_up(lookup, Enable, "glEnable") &&
         look_up(lookup, End, "glEnd") && look_up(lookup, GenTextures, "glGenTextures") &&
         look_up(lookup, GetString, "glGetString") &&
         look_up(lookup, LoadIdentity, "glLoadIdentity") &&
         look_up(lookup, MatrixMode, "glMatrixMode") && look_up(lookup, Ortho, "glOrtho") &&
         look_up(lookup, PixelStorei, "glPixelStorei") &&
         look_up(lookup, ReadPixels, "glReadPixels") &&
         look_up(lookup, TexCoord2d, "glTexCoord2d") && look_up(lookup, TexEnvi, "glTexEnvi") &&
         look_up(lookup, TexImage2D, "glTexImage2D") &&
         look_up(lookup, TexParameteri, "glTexParameteri") &&
         look_up(lookup, TexSubImage2D, "glTexSubImage2D") &&
         look_up(lookup, Vertex2d, "glVertex2d") && look_up(lookup, Viewport, "glViewport");
}

// A context that reports no renderer name counts as software, which sends the caller to the CPU
// path.
bool is_software_renderer(const GlFunctions& gl) {
  const auto* name = reinterpret_cast<const char*>(gl.GetString(GL_RENDERER));
  if (!name) return true;
  std::string lower(name);
  // Each byte goes to tolower as unsigned char, because a negative char would be undefined there;
  // "LLVMpipe" then matches "llvmpipe".
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  constexpr std::array<std::string_view, 4> kSoftwareNames = {"llvmpipe", "softpipe", "software",
                                                              "swrast"};
  // This is a substring match, so a renderer named "Generic Software Rasterizer" lowercases to a
  // string that contains "software" and counts as software.
  return std::any_of(kSoftwareNames.begin(), kSoftwareNames.end(),
                     [&](std::string_view soft) { return lower.find(soft) != std::string::npos; });
}

}  // namespace platform::gl
