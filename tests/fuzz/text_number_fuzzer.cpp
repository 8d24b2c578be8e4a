// Arbitrary text through the conversions, with the C library (in the C locale the fuzzer runs
// in) as the reference where its forms and ours coincide.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "settings/text_number.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

bool same_float(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

// Our float text must be exactly what printf makes of it, and read back to the same value.
void check_float_text(float value) {
  if (std::isnan(value)) return;
  char expected[64];
  std::snprintf(expected, sizeof expected, "%#.9g", static_cast<double>(value));
  const std::string text = float_to_text(value);
  check(text == expected);
  if (std::isfinite(value)) check(same_float(text_to_float(text), value));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const std::int32_t integer = text_to_int32(text);
  check(text_to_int32(int32_to_text(integer)) == integer);

  const float real = text_to_float(text);
  // strtod also reads hexadecimal, "inf" and "nan"; where none of their letters occurs, both
  // read the same decimal form (a NUL ends both).
  if (text.find_first_of("xXiInN") == std::string::npos)
    check(same_float(real, static_cast<float>(std::strtod(text.c_str(), nullptr))));
  check_float_text(real);

  if (size >= sizeof(float)) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, data, sizeof bits);
    check_float_text(std::bit_cast<float>(bits));
  }
  return 0;
}
