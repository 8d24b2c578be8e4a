#include "platform/x11/window_image.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <bit>
#include <cstdlib>

#include "platform/x11/x_errors.h"

namespace platform::x11 {

bool WindowImage::create(Display* display, Visual* visual, int depth, int width, int height) {
  release();
  display_ = display;
  if (visual->red_mask == 0 || visual->green_mask == 0 || visual->blue_mask == 0) return false;
  if (!create_shared(visual, depth, width, height) &&
      !create_unshared(visual, depth, width, height))
    return false;
  red_ = channel(image_->red_mask);
  green_ = channel(image_->green_mask);
  blue_ = channel(image_->blue_mask);
  const unsigned long depth_bits = depth >= 32 ? 0xFFFFFFFFul : (1ul << depth) - 1;
  opaque_bits_ = depth_bits & ~(image_->red_mask | image_->green_mask | image_->blue_mask);
  if (!has_our_layout(depth)) copy_.assign(static_cast<std::size_t>(width) * height, 0);
  return true;
}

magnify::PixelTarget WindowImage::pixels() {
  if (!image_) return {};
  if (!copy_.empty()) return {copy_.data(), image_->width, image_->height, image_->width};
  return {reinterpret_cast<std::uint32_t*>(image_->data), image_->width, image_->height,
          image_->bytes_per_line / static_cast<int>(sizeof(std::uint32_t))};
}

void WindowImage::send(Drawable window, GC gc, const magnify::PixelRect& rect) {
  if (!image_ || rect.empty()) return;
  if (!copy_.empty()) convert(rect);
  const unsigned width = static_cast<unsigned>(rect.x1 - rect.x0);
  const unsigned height = static_cast<unsigned>(rect.y1 - rect.y0);
  if (!shared_) {
    // The pixels go into the request at once.
    XPutImage(display_, window, gc, image_, rect.x0, rect.y0, rect.x0, rect.y0, width, height);
    return;
  }
  // The server sends an event once it has read the pixels, which wait_until_taken() looks for.
  last_sent_ = NextRequest(display_);
  XShmPutImage(display_, window, gc, image_, rect.x0, rect.y0, rect.x0, rect.y0, width, height,
               True);
}

void WindowImage::wait_until_taken() {
  // Every event read moves Xlib's note of the last request that the server has dealt with; the
  // event of the last send may already be in, read along with others.
  const auto taken = [this] { return LastKnownRequestProcessed(display_) >= last_sent_; };
  if (last_sent_ == 0 || taken()) return;
  // Reading what has arrived, without waiting.
  XEventsQueued(display_, QueuedAfterReading);
  if (!taken()) XSync(display_, False);
}

bool WindowImage::create_shared(Visual* visual, int depth, int width, int height) {
  if (!XShmQueryExtension(display_)) return false;
  image_ = XShmCreateImage(display_, visual, static_cast<unsigned>(depth), ZPixmap, nullptr,
                           &segment_, static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (!image_) return false;
  segment_.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image_->bytes_per_line) * height,
                          IPC_CREAT | 0600);
  void* memory =
      segment_.shmid < 0 ? reinterpret_cast<void*>(-1) : shmat(segment_.shmid, nullptr, 0);
  if (memory == reinterpret_cast<void*>(-1)) {
    if (segment_.shmid >= 0) shmctl(segment_.shmid, IPC_RMID, nullptr);
    XDestroyImage(image_);
    image_ = nullptr;
    return false;
  }
  segment_.shmaddr = image_->data = static_cast<char*>(memory);
  segment_.readOnly = False;
  // A server on another machine, or one that may not read our memory, refuses the segment;
  // the refusal comes back as an error.
  forget_x_errors();
  bool attached = XShmAttach(display_, &segment_);
  XSync(display_, False);
  attached = attached && !x_error_noted();
  // Marked for removal at once, so that the segment goes with the last process that uses it,
  // however ours ends.
  shmctl(segment_.shmid, IPC_RMID, nullptr);
  if (!attached) {
    shmdt(segment_.shmaddr);
    image_->data = nullptr;
    XDestroyImage(image_);
    image_ = nullptr;
    return false;
  }
  shared_ = true;
  return true;
}

bool WindowImage::create_unshared(Visual* visual, int depth, int width, int height) {
  image_ = XCreateImage(display_, visual, static_cast<unsigned>(depth), ZPixmap, 0, nullptr,
                        static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
  if (!image_) return false;
  // XDestroyImage frees the pixels with free().
  image_->data =
      static_cast<char*>(std::calloc(static_cast<std::size_t>(image_->bytes_per_line), height));
  if (!image_->data) {
    XDestroyImage(image_);
    image_ = nullptr;
    return false;
  }
  return true;
}

bool WindowImage::has_our_layout(int depth) const {
  const int native_order = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
  // At depth 32 the top byte is alpha, which ours does not keep opaque.
  return depth == 24 && image_->bits_per_pixel == 32 && image_->byte_order == native_order &&
         image_->red_mask == 0xFF0000u && image_->green_mask == 0xFF00u &&
         image_->blue_mask == 0xFFu;
}

WindowImage::Channel WindowImage::channel(unsigned long mask) {
  const int shift = std::countr_zero(mask);
  return {shift, static_cast<std::uint32_t>(mask >> shift)};
}

void WindowImage::convert(const magnify::PixelRect& rect) {
  const auto scaled = [](std::uint32_t pixel, int from, const Channel& to) {
    const std::uint32_t value = (pixel >> from) & 0xFFu;
    return static_cast<unsigned long>((value * to.top + 127) / 255) << to.shift;
  };
  for (int y = rect.y0; y < rect.y1; ++y)
    for (int x = rect.x0; x < rect.x1; ++x) {
      const std::uint32_t pixel = copy_[static_cast<std::size_t>(y) * image_->width + x];
      XPutPixel(image_, x, y,
                scaled(pixel, 16, red_) | scaled(pixel, 8, green_) | scaled(pixel, 0, blue_) |
                    opaque_bits_);
    }
}

void WindowImage::release() {
  if (image_ && shared_) {
    XShmDetach(display_, &segment_);
    shmdt(segment_.shmaddr);
    image_->data = nullptr;
  }
  if (image_) XDestroyImage(image_);
  image_ = nullptr;
  shared_ = false;
  // The server reads the pixels of the last send before it detaches the segment.
  last_sent_ = 0;
  copy_.clear();
}

}  // namespace platform::x11
