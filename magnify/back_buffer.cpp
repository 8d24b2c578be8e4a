#include "magnify/back_buffer.h"

#include <algorithm>
#include <cstring>

namespace magnify {

namespace {

// Band of target rows whose image footprint is compared with the previous frame's; an
// unchanged one is neither drawn nor sent to the screen again. Whole rows keep the
// magnifier's passes long enough to run at full speed.
constexpr int kBandRows = 16;

bool overlaps(const PixelRect& a, const PixelRect& b) {
  return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

PixelRect bounding(const PixelRect& a, const PixelRect& b) {
  if (a.empty()) return b;
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

}  // namespace

void BackBuffer::attach(const PixelTarget& target, const pixels::FrameFit& fit) {
  target_ = target;
  fit_ = fit;
  image_width_ = image_height_ = scale_ = 0;
  pending_clear_ = false;
  overlay_ = {};
  changed_.clear();
  // A frame sends at most one rectangle per band.
  changed_.reserve(static_cast<std::size_t>(target.height / kBandRows + 1));
  fill_black();
}

void BackBuffer::clear() { pending_clear_ = true; }

void BackBuffer::draw(const pixels::ImageView& image, int scale) {
  if (!attached() || image.width <= 0 || image.height <= 0 || scale <= 0) return;
  prepare(image.width, image.height, scale);
  if (!pending_clear_) {
    magnifier_.magnify(image, target_, magnifier_.covered(), MaskedPixels::kKeep);
    note_change(magnifier_.covered());
    content_ = Content::kUnknown;
    return;
  }
  pending_clear_ = false;
  const PixelRect erased = erase_overlay();
  if (content_ == Content::kImageOverBlack) {
    draw_changed_bands(image, erased);
  } else {
    if (content_ != Content::kBlack) fill_black();
    magnifier_.magnify(image, target_, magnifier_.covered(), MaskedPixels::kBlack);
    note_change(magnifier_.covered());
  }
  // An image that says which rows it changed needs no copy to compare the next one with.
  remembered_valid_ = image.changed_rows == nullptr;
  if (remembered_valid_) remember(image);
  content_ = Content::kImageOverBlack;
}

void BackBuffer::draw_over(const pixels::ImageView& image, int x, int y) {
  if (!attached()) return;
  const PixelRect rect{std::max(x, 0), std::max(y, 0), std::min(x + image.width, target_.width),
                       std::min(y + image.height, target_.height)};
  if (rect.empty()) return;
  for (int row = rect.y0; row < rect.y1; ++row)
    std::copy_n(image.pixels + static_cast<std::ptrdiff_t>(row - y) * image.pitch + (rect.x0 - x),
                rect.x1 - rect.x0,
                target_.pixels + static_cast<std::ptrdiff_t>(row) * target_.pitch + rect.x0);
  note_change(rect);
  overlay_ = bounding(overlay_, rect);
}

void BackBuffer::settle() {
  if (!pending_clear_) return;
  pending_clear_ = false;
  erase_overlay();
  if (content_ != Content::kBlack) fill_black();
}

void BackBuffer::forget_changes() {
  changed_.clear();
  all_changed_ = false;
}

void BackBuffer::prepare(int width, int height, int scale) {
  if (width == image_width_ && height == image_height_ && scale == scale_) return;
  image_width_ = width;
  image_height_ = height;
  scale_ = scale;
  magnifier_.prepare(width, height, scale * fit_.scale, fit_.origin_x, fit_.origin_y, target_.width,
                     target_.height);
  remembered_ = pixels::ZeroedArray<std::uint32_t>(static_cast<std::size_t>(width) * height);
  remembered_valid_ = false;
  if (content_ == Content::kImageOverBlack) content_ = Content::kUnknown;
}

void BackBuffer::fill_black() {
  for (int y = 0; y < target_.height; ++y)
    std::fill_n(target_.pixels + static_cast<std::ptrdiff_t>(y) * target_.pitch, target_.width,
                kOpaqueBlack);
  content_ = Content::kBlack;
  all_changed_ = true;
}

void BackBuffer::note_change(const PixelRect& rect) {
  if (!all_changed_ && !rect.empty()) changed_.push_back(rect);
}

bool BackBuffer::footprint_changed(const pixels::ImageView& image, const PixelRect& band) const {
  const PixelRect area = magnifier_.footprint(band);
  if (image.changed_rows)
    return std::any_of(image.changed_rows + area.y0, image.changed_rows + area.y1,
                       [](std::uint8_t changed) { return changed != 0; });
  if (!remembered_valid_) return true;
  const std::size_t row_bytes = static_cast<std::size_t>(area.x1 - area.x0) * sizeof(std::uint32_t);
  for (int y = area.y0; y < area.y1; ++y)
    if (std::memcmp(image.pixels + static_cast<std::ptrdiff_t>(y) * image.pitch + area.x0,
                    remembered_.data() + static_cast<std::size_t>(y) * image_width_ + area.x0,
                    row_bytes) != 0)
      return true;
  return false;
}

// Blackens what draw_over() covered, so that the pixels hold the remembered content again
// outside the bands that the caller redraws; returns the rectangle it blackened.
PixelRect BackBuffer::erase_overlay() {
  const PixelRect erased = overlay_;
  overlay_ = {};
  if (erased.empty()) return erased;
  for (int y = erased.y0; y < erased.y1; ++y)
    std::fill_n(target_.pixels + static_cast<std::ptrdiff_t>(y) * target_.pitch + erased.x0,
                erased.x1 - erased.x0, kOpaqueBlack);
  note_change(erased);
  return erased;
}

// Runs of neighbouring changed bands are drawn, and sent, as one rectangle; bands that meet
// `forced` are drawn whether or not their footprint changed.
void BackBuffer::draw_changed_bands(const pixels::ImageView& image, const PixelRect& forced) {
  const PixelRect& covered = magnifier_.covered();
  PixelRect run{covered.x0, covered.y0, covered.x1, covered.y0};
  const auto finish_run = [&] {
    if (run.empty()) return;
    magnifier_.magnify(image, target_, run, MaskedPixels::kBlack);
    note_change(run);
  };
  for (int y = covered.y0; y < covered.y1; y += kBandRows) {
    const PixelRect band{covered.x0, y, covered.x1, std::min(y + kBandRows, covered.y1)};
    if (overlaps(band, forced) || footprint_changed(image, band)) {
      if (run.empty()) run.y0 = band.y0;
      run.y1 = band.y1;
      continue;
    }
    finish_run();
    run.y0 = run.y1 = band.y1;
  }
  finish_run();
}

void BackBuffer::remember(const pixels::ImageView& image) {
  for (int y = 0; y < image.height; ++y)
    std::copy_n(image.pixels + static_cast<std::ptrdiff_t>(y) * image.pitch, image.width,
                remembered_.data() + static_cast<std::size_t>(y) * image.width);
}

}  // namespace magnify
