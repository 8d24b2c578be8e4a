#include "magnify/pixel_streaming.h"

#include "platform/cpu_features.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define HAVE_VECTOR_VARIANTS 1
#endif

namespace platform {

void stream_pixels_plain(const std::uint32_t* from, std::uint32_t* to, int count) {
  std::copy_n(from, count, to);
}

#ifdef HAVE_VECTOR_VARIANTS

// Streaming stores take whole aligned registers; the pixels before the first aligned one and
// after the last are copied plainly.
[[gnu::target("avx2")]] void stream_pixels_avx2(const std::uint32_t* from, std::uint32_t* to,
                                                int count) {
  constexpr int kStep = 8;
  const int head = pixels_before_alignment(to, count, sizeof(__m256i));
  std::copy_n(from, head, to);
  int i = head;
  for (; i + kStep <= count; i += kStep)
    _mm256_stream_si256(reinterpret_cast<__m256i*>(to + i),
                        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i)));
  std::copy_n(from + i, count - i, to + i);
}

[[gnu::target("avx512f")]] void stream_pixels_avx512(const std::uint32_t* from, std::uint32_t* to,
                                                     int count) {
  constexpr int kStep = 16;
  const int head = pixels_before_alignment(to, count, sizeof(__m512i));
  const auto first_lanes = [](int pixels) { return static_cast<__mmask16>((1u << pixels) - 1); };
  _mm512_mask_storeu_epi32(to, first_lanes(head),
                           _mm512_maskz_loadu_epi32(first_lanes(head), from));
  int i = head;
  for (; i + kStep <= count; i += kStep)
    _mm512_stream_si512(reinterpret_cast<__m512i*>(to + i), _mm512_loadu_si512(from + i));
  const __mmask16 tail = first_lanes(count - i);
  _mm512_mask_storeu_epi32(to + i, tail, _mm512_maskz_loadu_epi32(tail, from + i));
}

StreamPixels stream_pixels_here() {
  static const StreamPixels variant = cpu_has_avx512() ? stream_pixels_avx512
                                      : cpu_has_avx2() ? stream_pixels_avx2
                                                       : stream_pixels_plain;
  return variant;
}

void streaming_done() { _mm_sfence(); }

#else

// No vector variants here; the processor queries all answer no.
void stream_pixels_avx2(const std::uint32_t* from, std::uint32_t* to, int count) {
  stream_pixels_plain(from, to, count);
}
void stream_pixels_avx512(const std::uint32_t* from, std::uint32_t* to, int count) {
  stream_pixels_plain(from, to, count);
}

StreamPixels stream_pixels_here() { return stream_pixels_plain; }

void streaming_done() {}

#endif

}  // namespace platform
