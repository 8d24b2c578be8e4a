/*
 * Checks the text/number conversions of text_number.h. text_to_int32 reads an optional sign, a $
 * hex or % binary prefix, and digits up to the first other character, wrapping modulo 2^32.
 * text_to_float accepts only the decimal form, rounding through double. int32_to_text writes plain
 * decimal, and float_to_text must equal printf's "%#.9g" and read back to the same bits.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "settings/text_number.h"

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

struct IntCase {
  const char* text;
  std::int32_t value;
};

// Worked cases: "%102" stops at the 2 and gives binary 10 = 2. "-$10" takes the sign before the
// prefix and gives -16, while "$-1" gives 0. "0x10" reads the 0 and stops at x. Overflow wraps:
// "2147483648" becomes INT32_MIN, and "4294967297" (2^32 + 1) and "$100000005" keep only the low
// 32 bits.
TEST(TextToInt32Test, ReadsSignBaseAndDigitsUpToTheFirstStranger) {
  const IntCase cases[] = {
      {"", 0},
      {"   ", 0},
      {"42", 42},
      {" \t\n\v\f\r42", 42},
      {"+7", 7},
      {"-7", -7},
      {"-", 0},
      {"+", 0},
      {"+-5", 0},
      {"- 5", 0},
      {"60.0", 60},
      {"800.9", 800},
      {"12ab", 12},
      {"abc", 0},
      {"$1F", 31},
      {"$1f", 31},
      {"$", 0},
      {"$G", 0},
      {"-$10", -16},
      {"$-1", 0},
      {"%101", 5},
      {"%102", 2},
      {"%", 0},
      {"%2", 0},
      {"0x10", 0},
      {"007", 7},
      {"2147483647", 2147483647},
      {"2147483648", std::numeric_limits<std::int32_t>::min()},
      {"-2147483648", std::numeric_limits<std::int32_t>::min()},
      {"4294967297", 1},
      {"$FFFFFFFF", -1},
      {"$100000005", 5},
      {"%11111111111111111111111111111111", -1},
  };
  for (const auto& [text, value] : cases)
    EXPECT_EQ(text_to_int32(text), value) << '"' << text << '"';
}

struct FloatCase {
  const char* text;
  float value;
};

// A dangling exponent ("1e", "1e+") is ignored. A comma ends the number, and "inf", "nan" and hex
// forms give 0. Out-of-range values go to ±infinity or to 0. The long texts are 10^-401 times
// 1e10, which still underflows to 0, and 10^400 with no exponent, which overflows.
TEST(TextToFloatTest, ReadsTheDecimalFormOnly) {
  const std::string tiny_with_exponent = "0." + std::string(400, '0') + "1e10";
  const std::string huge_without_exponent = "1" + std::string(400, '0');
  const FloatCase cases[] = {
      {"60.0", 60.0f},
      {"1e2", 100.0f},
      {"0.5abc", 0.5f},
      {"", 0.0f},
      {"abc", 0.0f},
      {"-0.25", -0.25f},
      {" \t+3.5", 3.5f},
      {".5", 0.5f},
      {"5.", 5.0f},
      {".", 0.0f},
      {"-.", 0.0f},
      {"1e", 1.0f},
      {"1e+", 1.0f},
      {"1.5E-3", 0.0015f},
      {"1.e2", 100.0f},
      {"1,5", 1.0f},
      {"0.1", 0.1f},
      {"inf", 0.0f},
      {"-nan", 0.0f},
      {"0x10", 0.0f},
      {"1e400", kInfinity},
      {"-1e400", -kInfinity},
      {"3.5e38", kInfinity},
      {"1e-400", 0.0f},
      {"1e-50", 0.0f},
      {"3.40282347e38", std::numeric_limits<float>::max()},
      {"1.4e-45", std::numeric_limits<float>::denorm_min()},
      {tiny_with_exponent.c_str(), 0.0f},
      {huge_without_exponent.c_str(), kInfinity},
  };
  for (const auto& [text, value] : cases)
    EXPECT_EQ(text_to_float(text), value) << '"' << text << '"';
  // EXPECT_EQ treats -0 and 0 as equal, so the sign bit is checked separately.
  EXPECT_TRUE(std::signbit(text_to_float("-0")));
}

TEST(TextToFloatTest, RoundsThroughDoubleLikeTheCLibrary) {
  // Just above the midpoint between 1 and the next float, by less than a double can hold:
  // rounded straight to float it would go up, through double it lands on the midpoint and
  // then goes to even, that is to 1.
  const char* text = "1.000000059604644775390625000000000001";
  // The C library's strtod, narrowed to float, is the reference for the double rounding step.
  EXPECT_EQ(text_to_float(text), static_cast<float>(std::strtod(text, nullptr)));
  EXPECT_EQ(text_to_float(text), 1.0f);
}

TEST(Int32ToTextTest, WritesPlainDecimal) {
  EXPECT_EQ(int32_to_text(0), "0");
  EXPECT_EQ(int32_to_text(800), "800");
  EXPECT_EQ(int32_to_text(-7), "-7");
  EXPECT_EQ(int32_to_text(std::numeric_limits<std::int32_t>::min()), "-2147483648");
}

struct FormatCase {
  float value;
  const char* text;
};

// "%#.9g" gives nine significant digits, and # keeps the trailing zeros and the point, as in
// "123456792.". The exponent form is used once the decimal exponent is below -4 or at least 9:
// 0.0001f gives e-05, 1e9f gives e+09, while 0.001f stays fixed.
TEST(FloatToTextTest, FormatsLikePrintfWithNineSignificantDigits) {
  const FormatCase cases[] = {
      {60.0f, "60.0000000"},
      {0.0f, "0.00000000"},
      {2.5f, "2.50000000"},
      {0.1f, "0.100000001"},
      {-0.0f, "-0.00000000"},
      {-0.25f, "-0.250000000"},
      {0.001f, "0.00100000005"},
      {0.0001f, "9.99999975e-05"},
      {1e-5f, "9.99999975e-06"},
      {123456789.0f, "123456792."},
      {1e9f, "1.00000000e+09"},
      {1e10f, "1.00000000e+10"},
      {std::numeric_limits<float>::max(), "3.40282347e+38"},
      {std::numeric_limits<float>::denorm_min(), "1.40129846e-45"},
      {kInfinity, "inf"},
      {-kInfinity, "-inf"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(float_to_text(value), text) << value;
}

TEST(FloatToTextTest, MatchesPrintfAndReadsBackExactly) {
  // A spread of bit patterns over every exponent, signs included; this test runs in the C
  // locale, where printf is the reference.
  constexpr std::uint32_t kStride = 65521;  // prime, so the low bits vary too
  // The counter is 64-bit so that bits <= 0xFFFFFFFF can end; a 32-bit counter would wrap past the
  // top. A stride of 65521 gives about 65,551 patterns.
  for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += kStride) {
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    // NaN patterns are skipped: their text and their bits do not round-trip.
    if (std::isnan(value)) continue;
    char expected[64];
    std::snprintf(expected, sizeof expected, "%#.9g", static_cast<double>(value));
    const std::string text = float_to_text(value);
    ASSERT_EQ(text, expected) << std::hexfloat << value;
    if (std::isfinite(value)) {
      // Nine significant digits are enough for every finite float to read back to the same bits,
      // -0 and subnormals included.
      ASSERT_EQ(std::bit_cast<std::uint32_t>(text_to_float(text)), bits);
    }
  }
}

}  // namespace
