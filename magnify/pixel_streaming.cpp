#include "magnify/pixel_streaming.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace magnify {

// x86-64's streamed stores are weakly ordered; elsewhere the stores are ordinary ones.
void streaming_done() {
#if defined(__x86_64__)
  _mm_sfence();
#endif
}

}  // namespace magnify
