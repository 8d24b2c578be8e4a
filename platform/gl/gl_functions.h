#pragma once

#include <GL/gl.h>

namespace platform::gl {

// Finds a GL entry point of the current context by name; null where it has none. Each backend
// asks its own window library, so the program starts, and falls back to the CPU, where no GL
// library is installed.
using ProcLookup = void* (*)(const char* name);

// The fixed-function GL entry points the drawing uses.
struct GlFunctions {
  decltype(&glAlphaFunc) AlphaFunc = nullptr;
  decltype(&glBegin) Begin = nullptr;
  decltype(&glBindTexture) BindTexture = nullptr;
  decltype(&glClear) Clear = nullptr;
  decltype(&glClearColor) ClearColor = nullptr;
  decltype(&glColorMask) ColorMask = nullptr;
  decltype(&glDisable) Disable = nullptr;
  decltype(&glEnable) Enable = nullptr;
  decltype(&glEnd) End = nullptr;
  decltype(&glGenTextures) GenTextures = nullptr;
  decltype(&glGetString) GetString = nullptr;
  decltype(&glLoadIdentity) LoadIdentity = nullptr;
  decltype(&glMatrixMode) MatrixMode = nullptr;
  decltype(&glOrtho) Ortho = nullptr;
  decltype(&glPixelStorei) PixelStorei = nullptr;
  decltype(&glReadPixels) ReadPixels = nullptr;
  decltype(&glTexCoord2d) TexCoord2d = nullptr;
  decltype(&glTexEnvi) TexEnvi = nullptr;
  decltype(&glTexImage2D) TexImage2D = nullptr;
  decltype(&glTexParameteri) TexParameteri = nullptr;
  decltype(&glTexSubImage2D) TexSubImage2D = nullptr;
  decltype(&glVertex2d) Vertex2d = nullptr;
  decltype(&glViewport) Viewport = nullptr;

  // Looks every entry point up; false when one is missing.
  bool load(ProcLookup lookup);
};

// True when the current context's renderer is a software rasteriser (llvmpipe, softpipe, ...),
// where the CPU magnifier is far cheaper than GL.
bool is_software_renderer(const GlFunctions& gl);

}  // namespace platform::gl
