#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Conversions between the settings' texts and their numbers. None of them depends on the
// process locale: a toolkit may switch to one with a decimal comma, and the settings file
// must read and write the same everywhere.

// Text to a 32-bit integer: leading white space (space, \t \n \v \f \r) is skipped; one "+" or
// "-" may follow; then "%" starts binary digits, "$" hexadecimal digits (either case), and
// anything else decimal digits. Digits accumulate in 32-bit two's-complement arithmetic, which
// wraps on overflow, and stop at the first character that is not a digit of the base. No
// digits at all gives 0. So "60.0" gives 60, "$1F" 31, "%101" 5, "-7" -7, "12ab" 12.
std::int32_t text_to_int32(std::string_view text);

// Text to a float: leading white space is skipped; then an optional sign, decimal digits with
// an optional point, and an optional exponent ("e" or "E", optional sign, digits) are read up
// to the first character that does not fit. The decimal value is rounded to the nearest double
// and that to the nearest float. No number at all gives 0.0. The point is the only decimal
// separator; hexadecimal, "inf" and "nan" are not numbers here. So "1e2" gives 100.0 and
// "0.5x" gives 0.5; a value beyond the float range gives an infinity.
float text_to_float(std::string_view text);

// Plain decimal text: "-" for negative values, no padding.
std::string int32_to_text(std::int32_t value);

// The value widened to double as C's "%#.9g" prints it: nine significant digits with trailing
// zeros and the point kept, exponent form when the decimal exponent is below -4 or at least 9.
// So 60.0 gives "60.0000000", 0.0 "0.00000000", 0.1 "0.100000001", 1e10 "1.00000000e+10".
std::string float_to_text(float value);
