/*
 * Draws one image through a chosen drawing path in a throwaway window and reads the result back,
 * starting and quitting SDL's video around it so that each call stands alone.
 */
#include "platform/sdl/read_back.h"

#include "platform/sdl/renderer.h"
#include "platform/sdl/video_start.h"

namespace platform::sdl {

bool draw_and_read_back(DrawPath path, const pixels::ImageView& image, int scale, int width,
                        int height, std::vector<std::uint32_t>& pixels) {
  if (!start_video()) return false;
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const bool opengl = path == DrawPath::kOpenGl;
  SDL_Window* window =
      SDL_CreateWindow("draw path", 0, 0, width, height, opengl ? SDL_WINDOW_OPENGL : 0);
  bool drawn = false;
  if (window) {
    // The frame is fitted to a window of exactly its size, so it fills the window.
    const pixels::FrameFit fit = pixels::fit_frame(width, height, width, height);
    std::unique_ptr<Renderer> renderer =
        opengl ? make_gl_renderer(window, fit, false) : make_cpu_renderer(window, fit);
    if (renderer) {
      renderer->clear();
      renderer->draw(image, scale);
      renderer->read_back(pixels);
      drawn = true;
    }
    // The renderer goes before the window it draws into.
    renderer.reset();
    SDL_DestroyWindow(window);
  }
  // SDL is quit even when nothing was drawn, so the next start_video begins afresh.
  SDL_Quit();
  return drawn;
}

}  // namespace platform::sdl
