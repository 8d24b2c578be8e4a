#pragma once

#include <windows.h>

#include "magnify/back_buffer.h"
#include "pixels/frame_fit.h"
#include "platform/common/frame_pacer.h"
#include "platform/image_display.h"

namespace platform::win32 {

// The CPU magnifier drawing into a DIB section of the window's size, whose changed rectangles
// are copied to the window on present.
class DibRenderer {
 public:
  DibRenderer() = default;
  ~DibRenderer();
  DibRenderer(const DibRenderer&) = delete;
  DibRenderer& operator=(const DibRenderer&) = delete;

  // Takes the client area of `window`, showing the frame as `fit` says; false when the system
  // gives no bitmap for it.
  bool attach(HWND window, const pixels::FrameFit& fit);

  void clear() { back_.clear(); }
  void draw(const pixels::ImageView& image, int scale) { back_.draw(image, scale); }
  // Paced to 60 frames a second.
  void present();
  // Copies the whole bitmap again, for a window that was uncovered.
  void repaint(HDC window_dc);

 private:
  void release();
  void copy(HDC window_dc, const magnify::PixelRect& rect);

  HWND window_ = nullptr;
  HDC memory_dc_ = nullptr;
  HBITMAP bitmap_ = nullptr;
  HGDIOBJ previous_bitmap_ = nullptr;
  magnify::BackBuffer back_;
  FramePacer pacer_;
};

}  // namespace platform::win32
