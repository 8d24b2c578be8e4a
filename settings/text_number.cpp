#include "settings/text_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr int kSignificantDigits = 9;  // "%#.9g": enough to give every float back exactly
constexpr int kFixedExponentBelow = -4;
// Far beyond any exponent a double can reach, so saturating there keeps the sign of the
// magnitude right.
constexpr int kExponentCap = 1'000'000;

bool is_c_space(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool is_decimal_digit(char c) { return c >= '0' && c <= '9'; }

// The digit's value, or a value no base accepts.
unsigned digit_value(char c) {
  if (is_decimal_digit(c)) return static_cast<unsigned>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
  return std::numeric_limits<unsigned>::max();
}

std::string_view skip_space(std::string_view text) {
  while (!text.empty() && is_c_space(text.front())) text.remove_prefix(1);
  return text;
}

// Consumes one "+" or "-"; true for "-".
bool take_sign(std::string_view& text) {
  if (text.empty() || (text.front() != '+' && text.front() != '-')) return false;
  const bool negative = text.front() == '-';
  text.remove_prefix(1);
  return negative;
}

std::size_t count_digits(std::string_view text, std::size_t from) {
  std::size_t end = from;
  while (end < text.size() && is_decimal_digit(text[end])) ++end;
  return end - from;
}

// The decimal form at the start of an unsigned number: its length, and the size of its value
// in powers of ten, which tells an overflow from an underflow when the value is out of range.
struct DecimalForm {
  std::size_t length = 0;
  long magnitude = 0;
};

DecimalForm scan_decimal(std::string_view text) {
  const std::size_t integer_digits = count_digits(text, 0);
  std::size_t end = integer_digits;
  std::string_view fraction;
  if (end < text.size() && text[end] == '.') {
    fraction = text.substr(end + 1, count_digits(text, end + 1));
    end += 1 + fraction.size();
  }
  if (integer_digits + fraction.size() == 0) return {};

  // One more than the power of ten of the leading digit: 3 for 123, -2 for 0.001.
  const auto integer = text.substr(0, integer_digits);
  const auto first_significant = integer.find_first_not_of('0');
  long magnitude =
      first_significant != std::string_view::npos
          ? static_cast<long>(integer_digits - first_significant)
          : -static_cast<long>(std::min(fraction.find_first_not_of('0'), fraction.size()));

  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    std::string_view exponent = text.substr(end + 1);
    const bool negative = take_sign(exponent);
    const std::size_t exponent_digits = count_digits(exponent, 0);
    if (exponent_digits > 0) {
      long value = 0;
      for (const char c : exponent.substr(0, exponent_digits))
        value = std::min<long>(value * 10 + (c - '0'), kExponentCap);
      magnitude += negative ? -value : value;
      end = static_cast<std::size_t>(exponent.data() + exponent_digits - text.data());
    }
  }
  return {end, magnitude};
}

}  // namespace

std::int32_t text_to_int32(std::string_view text) {
  text = skip_space(text);
  const bool negative = take_sign(text);
  unsigned base = 10;
  if (!text.empty() && text.front() == '%') base = 2;
  if (!text.empty() && text.front() == '$') base = 16;
  if (base != 10) text.remove_prefix(1);
  // Unsigned arithmetic wraps by definition; the final conversion to signed is modular.
  std::uint32_t value = 0;
  for (const char c : text) {
    const unsigned digit = digit_value(c);
    if (digit >= base) break;
    value = value * base + digit;
  }
  return static_cast<std::int32_t>(negative ? 0u - value : value);
}

float text_to_float(std::string_view text) {
  text = skip_space(text);
  const bool negative = take_sign(text);
  const DecimalForm form = scan_decimal(text);
  if (form.length == 0) return 0.0f;
  double value = 0.0;
  // from_chars reads the C locale's form whatever the process locale is. The sign stays
  // outside, as from_chars would refuse a "+".
  const auto result = std::from_chars(text.data(), text.data() + form.length, value);
  if (result.ec == std::errc::result_out_of_range)
    value = form.magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  return static_cast<float>(negative ? -value : value);
}

std::string int32_to_text(std::int32_t value) {
  char buffer[std::numeric_limits<std::int32_t>::digits10 + 3];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return std::string(buffer, end);
}

std::string float_to_text(float value) {
  const double wide = value;
  char buffer[32];
  if (!std::isfinite(wide)) {
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, wide).ptr;
    return std::string(buffer, end);
  }
  // The exponent form rounds to the same nine digits as every other form of "%#.9g", and its
  // exponent decides between them, as in C.
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, wide,
                                 std::chars_format::scientific, kSignificantDigits - 1)
                       .ptr;
  const std::string_view scientific(buffer, static_cast<std::size_t>(end - buffer));
  const auto e = scientific.find('e');
  std::string_view exponent_text = scientific.substr(e + 1);
  const bool negative_exponent = take_sign(exponent_text);
  int exponent = 0;
  std::from_chars(exponent_text.data(), exponent_text.data() + exponent_text.size(), exponent);
  if (negative_exponent) exponent = -exponent;
  if (exponent < kFixedExponentBelow || exponent >= kSignificantDigits)
    return std::string(scientific);

  std::string_view mantissa = scientific.substr(0, e);
  const bool negative = take_sign(mantissa);
  std::string digits;
  digits += mantissa.front();
  digits += mantissa.substr(2);  // past "d."
  std::string fixed = negative ? "-" : "";
  if (exponent >= 0) {
    const auto point = static_cast<std::size_t>(exponent) + 1;
    fixed += digits.substr(0, point) + "." + digits.substr(point);
  } else {
    fixed += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  return fixed;
}
