#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "pixels/frame_fit.h"
#include "platform/image_display.h"
#include "platform/sdl/x_server.h"

namespace platform::sdl {

// One way of drawing the frame into the window: the back buffer operations of the display.
class Renderer {
 public:
  virtual ~Renderer() = default;
  // The window's size changed; the frame now sits as `fit` says.
  virtual void resize(const pixels::FrameFit& fit) = 0;
  virtual void clear() = 0;
  virtual void draw(const pixels::ImageView& image, int scale) = 0;
  virtual void present() = 0;
  // The server lost part of the window's picture: the next present sends it whole. Nothing
  // to do where every present does.
  virtual void content_lost() {}
  // The back buffer's frame area as 0x00RRGGBB rows, frame_width x frame_height.
  virtual void read_back(std::vector<std::uint32_t>& pixels) = 0;
};

// Texture with linear filtering, edge clamping and an alpha test, for a hardware GL.
// `vsync`: the display refreshes at 60 Hz, so swapping on the vertical blank paces frames.
// Null when the window has no usable GL context.
std::unique_ptr<Renderer> make_gl_renderer(SDL_Window* window, const pixels::FrameFit& fit,
                                           bool vsync);

// True when GL can be had and is drawn by hardware, not by a software rasteriser.
bool has_hardware_gl(const DisplayTraits& traits);

// The CPU magnifier writing into the window's framebuffer. Null when the window has none.
std::unique_ptr<Renderer> make_cpu_renderer(SDL_Window* window, const pixels::FrameFit& fit);

}  // namespace platform::sdl
