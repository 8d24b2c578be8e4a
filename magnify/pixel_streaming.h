#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace magnify {

// Copies `count` pixels into a frame too large to stay cached until it is read: the stores go
// straight to memory, without reading each line first, which halves what a large frame costs
// to write. Call streaming_done() after the last copy of a frame, before anything that hands
// the frame on, so that the streamed stores are seen before it.
using StreamPixels = void (*)(const std::uint32_t* from, std::uint32_t* to, int count);

void stream_pixels_plain(const std::uint32_t* from, std::uint32_t* to, int count);
void streaming_done();

// How the pixels of a row are stored: through the caches, or streamed past them.
enum class PixelStores { kCached, kStreamed };

// The pixels from `to` before an address that is a multiple of `alignment` bytes, at most
// `count`: streaming stores take whole aligned registers.
inline int pixels_before_alignment(const std::uint32_t* to, int count, std::size_t alignment) {
  const auto address = reinterpret_cast<std::uintptr_t>(to);
  const auto misaligned = static_cast<int>((alignment - address % alignment) % alignment);
  return std::min(count, misaligned / static_cast<int>(sizeof *to));
}

}  // namespace magnify
