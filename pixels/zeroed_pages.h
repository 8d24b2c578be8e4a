#pragma once

#include <cstddef>

namespace pixels {

// A block of at least `bytes` bytes, all zero, or null when the system has no memory for it.
// The zeroes come from the system page by page as they are first touched, and where the system
// has large pages the block is aligned to them and asks for them: a grid of many megabytes,
// written a few short runs per row, then needs few address-translation entries.
void* allocate_zeroed_pages(std::size_t bytes);

// Gives back a block from allocate_zeroed_pages with the same `bytes`; null is ignored.
void release_zeroed_pages(void* block, std::size_t bytes);

}  // namespace pixels
