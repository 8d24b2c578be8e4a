#include "magnify/pixel_streaming.h"

#if defined(__x86_64__)
#include <immintrin.h>
#elif defined(__aarch64__)
#include <atomic>
#endif

namespace magnify {

// x86-64's streamed stores are weakly ordered, and arm64's non-temporal pair stores are not
// ordered by the dependencies that order ordinary ones; elsewhere the stores are ordinary ones.
void streaming_done() {
#if defined(__x86_64__)
  _mm_sfence();
#elif defined(__aarch64__)
  std::atomic_thread_fence(std::memory_order_release);
#endif
}

}  // namespace magnify
