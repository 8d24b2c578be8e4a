#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "magnify/magnifier.h"

namespace platform::sdl {

// Where the CPU renderer's pixels live, and how the changed ones reach the window.
class Framebuffer {
 public:
  virtual ~Framebuffer() = default;
  // The window's pixels, as 0xAARRGGBB with the alpha ignored; none where it has none.
  virtual magnify::PixelTarget pixels() = 0;
  // Returns once the pixels may change again after the last send.
  virtual void wait_until_taken() = 0;
  // Shows these rectangles of the pixels in the window.
  virtual void send(const std::vector<SDL_Rect>& rects) = 0;
  // Whether the pixels still serve a window of this size.
  virtual bool serves(int width, int height) = 0;
};

// An image of our own for the window on X, in memory shared with the server where it offers
// that, sent without waiting for the server to take it; null where the window is not on X or
// no image can be had for it.
std::unique_ptr<Framebuffer> make_x_image_framebuffer(SDL_Window* window);

// SDL's own framebuffer of the window; null where it has none.
std::unique_ptr<Framebuffer> make_surface_framebuffer(SDL_Window* window);

}  // namespace platform::sdl
