/*
 * Gives out all-zero memory blocks and takes them back. On Linux it maps anonymous memory rounded
 * up to whole 2 MiB pages, trims it to a 2 MiB boundary and asks for huge pages; elsewhere it uses
 * calloc and free. Release must get the same `bytes`, so it unmaps the same rounded size.
 */
#include "pixels/zeroed_pages.h"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace pixels {

#if defined(__linux__)

namespace {

constexpr std::uintptr_t kLargePage = std::uintptr_t{2} << 20;

std::uintptr_t whole_large_pages(std::uintptr_t bytes) {
  return (bytes + kLargePage - 1) / kLargePage * kLargePage;
}

}  // namespace

void* allocate_zeroed_pages(std::size_t bytes) {
  // Zero bytes still takes one large page; 3 MiB rounds up to 4 MiB.
  const std::uintptr_t size = whole_large_pages(bytes == 0 ? 1 : bytes);
  // One large page more than needed, so an aligned block fits; the slack goes back at once.
  void* mapped =
      mmap(nullptr, size + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (mapped == MAP_FAILED) return nullptr;
  const auto start = reinterpret_cast<std::uintptr_t>(mapped);
  const std::uintptr_t aligned = whole_large_pages(start);
  if (aligned > start) munmap(mapped, aligned - start);
  // The front slack and the back slack add up to one large page. For example, 1.5 MiB cut before
  // the block leaves 0.5 MiB after it, and an aligned start leaves the whole extra page after it.
  const std::uintptr_t slack_after = start + kLargePage - aligned;
  if (slack_after > 0) munmap(reinterpret_cast<void*>(aligned + size), slack_after);
  madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(aligned);
}

void release_zeroed_pages(void* block, std::size_t bytes) {
  if (block) munmap(block, whole_large_pages(bytes == 0 ? 1 : bytes));
}

#else

void* allocate_zeroed_pages(std::size_t bytes) { return std::calloc(bytes == 0 ? 1 : bytes, 1); }

void release_zeroed_pages(void* block, std::size_t) { std::free(block); }

#endif

}  // namespace pixels
