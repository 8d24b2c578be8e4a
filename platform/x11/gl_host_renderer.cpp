#include <X11/Xutil.h>

#include "pixels/frame_fit.h"
#include "platform/common/frame_pacer.h"
#include "platform/gl/gl_canvas.h"
#include "platform/x11/glx_library.h"
#include "platform/x11/host_renderer.h"
#include "platform/x11/lost_display.h"
#include "platform/x11/x_errors.h"

namespace platform::x11 {

namespace {

// XFree for what Xlib and GLX hand out.
struct XFreeDeleter {
  void operator()(XVisualInfo* info) const { XFree(info); }
};
using VisualInfo = std::unique_ptr<XVisualInfo, XFreeDeleter>;

class GlHostRenderer final : public HostRenderer {
 public:
  GlHostRenderer(Display* display, Window window) : display_(display), window_(window) {}
  ~GlHostRenderer() override {
    // A dead server has nothing left to free, and GLX would wait on it.
    if (x_server_lost()) return;
    if (context_) {
      glx_.MakeCurrent(display_, None, nullptr);
      glx_.DestroyContext(display_, context_);
    }
    if (child_ != None) XDestroyWindow(display_, child_);
    if (colormap_ != None) XFreeColormap(display_, colormap_);
  }

  bool start(const XWindowAttributes& attributes, bool hardware_only) {
    int error_base = 0;
    int event_base = 0;
    if (!glx_.load() || !glx_.QueryExtension(display_, &error_base, &event_base)) return false;
    // Refusals of the requests below come back as errors.
    forget_x_errors();
    VisualInfo visual = visual_of(attributes.visual);
    if (!visual) {
      visual = gl_visual(XScreenNumberOfScreen(attributes.screen));
      if (!visual || !make_child(*visual, attributes)) return false;
    }
    context_ = glx_.CreateContext(display_, visual.get(), nullptr, True);
    const bool current = context_ && glx_.MakeCurrent(display_, drawable(), context_);
    XSync(display_, False);
    if (!current || x_error_noted() || !canvas_.start(gl_proc_address)) return false;
    if (hardware_only && gl::is_software_renderer(canvas_.functions())) return false;
    return resize(attributes.width, attributes.height);
  }

  bool resize(int width, int height) override {
    // The child follows the host's window, which decides the size.
    if (child_ != None) {
      XResizeWindow(display_, child_, static_cast<unsigned>(width), static_cast<unsigned>(height));
    }
    // A software rasteriser takes the drawable's new size at the next swap only, so a black
    // frame goes first; hardware drivers hear of it from the server.
    XSync(display_, False);
    canvas_.clear();
    glx_.SwapBuffers(display_, drawable());
    canvas_.resize(width, height, pixels::fit_frame(width, height, width, height));
    return true;
  }

  void clear() override { canvas_.clear(); }
  void draw(const pixels::ImageView& image, int scale) override { canvas_.draw(image, scale); }
  void draw_over(const pixels::ImageView& image, int x, int y) override {
    canvas_.draw_over(image, x, y);
  }

  // A swap shows the whole frame, so lost content needs nothing more.
  void present(bool) override {
    glx_.SwapBuffers(display_, drawable());
    pacer_.wait();
  }

 private:
  Window drawable() const { return child_ != None ? child_ : window_; }

  // The window's own visual where GL can draw into it double-buffered in RGBA, else null.
  VisualInfo visual_of(Visual* visual) {
    XVisualInfo wanted{};
    wanted.visualid = XVisualIDFromVisual(visual);
    int count = 0;
    VisualInfo info(XGetVisualInfo(display_, VisualIDMask, &wanted, &count));
    if (!info || count < 1) return nullptr;
    for (const int attribute : {GLX_USE_GL, GLX_RGBA, GLX_DOUBLEBUFFER}) {
      int value = 0;
      if (glx_.GetConfig(display_, info.get(), attribute, &value) != 0 || !value) return nullptr;
    }
    return info;
  }

  VisualInfo gl_visual(int screen) {
    int attributes[] = {
        GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, None};
    return VisualInfo(glx_.ChooseVisual(display_, screen, attributes));
  }

  // A child of the host's window in `visual`, covering it. It asks for no events, so the
  // host's window still gets all the input.
  bool make_child(const XVisualInfo& visual, const XWindowAttributes& host) {
    colormap_ = XCreateColormap(display_, window_, visual.visual, AllocNone);
    XSetWindowAttributes attributes{};
    attributes.colormap = colormap_;
    attributes.background_pixel = BlackPixelOfScreen(host.screen);
    attributes.border_pixel = 0;
    child_ = XCreateWindow(display_, window_, 0, 0, static_cast<unsigned>(host.width),
                           static_cast<unsigned>(host.height), 0, visual.depth, InputOutput,
                           visual.visual, CWColormap | CWBackPixel | CWBorderPixel, &attributes);
    XMapWindow(display_, child_);
    XSync(display_, False);
    return child_ != None && !x_error_noted();
  }

  Display* display_;
  Window window_;
  Window child_ = None;
  Colormap colormap_ = None;
  GlxLibrary glx_;
  GLXContext context_ = nullptr;
  gl::GlCanvas canvas_;
  FramePacer pacer_;
};

}  // namespace

std::unique_ptr<HostRenderer> make_gl_host_renderer(Display* display, Window window,
                                                    const XWindowAttributes& attributes,
                                                    bool hardware_only) {
  auto renderer = std::make_unique<GlHostRenderer>(display, window);
  if (!renderer->start(attributes, hardware_only)) return nullptr;
  return renderer;
}

}  // namespace platform::x11
