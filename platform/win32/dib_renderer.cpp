#include "platform/win32/dib_renderer.h"

#include <cstdint>

namespace platform::win32 {

namespace {

constexpr WORD kBitsPerPixel = 32;

}  // namespace

DibRenderer::~DibRenderer() { release(); }

bool DibRenderer::attach(HWND window, const pixels::FrameFit& fit) {
  release();
  RECT client{};
  GetClientRect(window, &client);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // negative: rows top down, as the back buffer counts them
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = kBitsPerPixel;
  info.bmiHeader.biCompression = BI_RGB;  // 0x00RRGGBB words, the top byte ignored
  void* pixels = nullptr;
  const HDC window_dc = GetDC(window);
  memory_dc_ = CreateCompatibleDC(window_dc);
  ReleaseDC(window, window_dc);
  bitmap_ = CreateDIBSection(memory_dc_, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
  if (memory_dc_ == nullptr || bitmap_ == nullptr || pixels == nullptr || width <= 0 ||
      height <= 0) {
    release();
    return false;
  }
  previous_bitmap_ = SelectObject(memory_dc_, bitmap_);
  window_ = window;
  // 32-bit DIB rows need no padding.
  back_.attach({static_cast<std::uint32_t*>(pixels), width, height, width}, fit);
  return true;
}

void DibRenderer::present() {
  if (!back_.attached()) return;
  back_.settle();
  pacer_.wait();
  const HDC window_dc = GetDC(window_);
  back_.send_changes([&](const magnify::PixelRect& rect) { copy(window_dc, rect); });
  ReleaseDC(window_, window_dc);
  // The next frame writes into the bitmap's memory directly: GDI must be done reading it.
  GdiFlush();
}

void DibRenderer::repaint(HDC window_dc) {
  if (!back_.attached()) return;
  // As last presented: a clear that is still pending belongs to the next frame.
  copy(window_dc, back_.whole());
  GdiFlush();
}

void DibRenderer::copy(HDC window_dc, const magnify::PixelRect& rect) {
  BitBlt(window_dc, rect.x0, rect.y0, rect.x1 - rect.x0, rect.y1 - rect.y0, memory_dc_, rect.x0,
         rect.y0, SRCCOPY);
}

void DibRenderer::release() {
  if (memory_dc_ != nullptr && previous_bitmap_ != nullptr)
    SelectObject(memory_dc_, previous_bitmap_);
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
  if (memory_dc_ != nullptr) DeleteDC(memory_dc_);
  memory_dc_ = nullptr;
  bitmap_ = nullptr;
  previous_bitmap_ = nullptr;
  window_ = nullptr;
  back_ = magnify::BackBuffer{};
}

}  // namespace platform::win32
