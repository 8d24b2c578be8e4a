#pragma once

#include <cstdint>
#include <vector>

#include "magnify/magnifier.h"
#include "pixels/frame_fit.h"
#include "pixels/image_view.h"
#include "pixels/zeroed_array.h"

namespace magnify {

// The window's pixels as the CPU draws them, with a record of what changed since they were
// last sent to the screen. A frame drawn over black after a frame of the same geometry only
// redraws the bands of rows whose image footprint changed: as far as the image's changed rows
// say, or, where it does not say, as found against a copy of the image drawn before.
class BackBuffer {
 public:
  // Takes `target` (the window's pixels) with the frame placed as `fit` says, and blackens it.
  void attach(const PixelTarget& target, const pixels::FrameFit& fit);
  bool attached() const { return target_.pixels != nullptr; }
  const PixelTarget& target() const { return target_; }

  void clear();
  void draw(const pixels::ImageView& image, int scale);
  // Copies `image` as it is, unmasked, over the pixels with its top-left corner at window
  // pixel (x, y), for a readout over the frame; the next clear takes it away again.
  void draw_over(const pixels::ImageView& image, int x, int y);

  // Carries out a clear that no drawing followed, so the pixels show what the frame holds.
  void settle();
  // What changed since forget_changes(): everything, or the listed rectangles.
  bool all_changed() const { return all_changed_; }
  const std::vector<PixelRect>& changed() const { return changed_; }
  void forget_changes();
  // The whole of the window's pixels.
  PixelRect whole() const { return {0, 0, target_.width, target_.height}; }
  // Hands `send` what changed, the whole window when everything did or when `everything` asks
  // for it, then forgets the changes.
  template <typename Send>
  void send_changes(Send&& send, bool everything = false) {
    if (all_changed_ || everything) {
      send(whole());
    } else {
      for (const PixelRect& rect : changed_) send(rect);
    }
    forget_changes();
  }

 private:
  // What the pixels hold, apart from a pending clear.
  enum class Content {
    kUnknown,
    kBlack,
    kImageOverBlack,  // black with remembered_ drawn by magnifier_
  };

  void prepare(int width, int height, int scale);
  void fill_black();
  void note_change(const PixelRect& rect);
  bool footprint_changed(const pixels::ImageView& image, const PixelRect& band) const;
  void draw_changed_bands(const pixels::ImageView& image, const PixelRect& forced);
  PixelRect erase_overlay();
  void remember(const pixels::ImageView& image);

  PixelTarget target_;
  pixels::FrameFit fit_;
  Magnifier magnifier_;
  int image_width_ = 0;
  int image_height_ = 0;
  int scale_ = 0;
  pixels::ZeroedArray<std::uint32_t> remembered_;
  bool remembered_valid_ = false;  // remembered_ holds the image drawn last
  Content content_ = Content::kUnknown;
  bool pending_clear_ = false;
  // What draw_over() covered since the last clear; one rectangle holding all of it.
  PixelRect overlay_;
  std::vector<PixelRect> changed_;
  bool all_changed_ = false;
};

}  // namespace magnify
