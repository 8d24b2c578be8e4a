#pragma once

#include <X11/Xlib.h>

#include <memory>

#include "platform/image_display.h"

namespace platform::x11 {

// One way of drawing frames into a host's window: the back buffer operations of the window
// display. The host owns the window; a renderer only draws into it, one frame pixel on one
// window pixel from its top-left corner.
class HostRenderer {
 public:
  virtual ~HostRenderer() = default;
  // The window is now `width` x `height`; the back buffer takes that size, black. False when
  // nothing can be shown at that size.
  virtual bool resize(int width, int height) = 0;
  virtual void clear() = 0;
  virtual void draw(const pixels::ImageView& image, int scale) = 0;
  virtual void draw_over(const pixels::ImageView& image, int x, int y) = 0;
  // Shows the back buffer, paced to 60 frames a second. `everything`: the server lost part of
  // the window's content.
  virtual void present(bool everything) = 0;
};

// The CPU magnifier writing into an image of the window's visual. Null for a visual that it
// cannot write, or without memory for the image.
std::unique_ptr<HostRenderer> make_cpu_host_renderer(Display* display, Window window,
                                                     const XWindowAttributes& attributes);

// A GL texture drawn through GLX: on the window itself where its visual has GL, else on a child
// window of a GL visual that covers it. Null where GL cannot be had, or where `hardware_only`
// and the GL renderer is a software rasteriser.
std::unique_ptr<HostRenderer> make_gl_host_renderer(Display* display, Window window,
                                                    const XWindowAttributes& attributes,
                                                    bool hardware_only);

}  // namespace platform::x11
