#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace core::json {
struct JsonReader;
struct JsonWriter;
}  // namespace core::json

namespace core::types {

// An unsigned 256-bit integer: four 64-bit limbs, least significant first; zero when cleared.
struct UInt256 {
  std::array<std::uint64_t, 4> limbs{};

  constexpr UInt256() = default;
  constexpr UInt256(std::uint64_t low) : limbs{low, 0, 0, 0} {}  // NOLINT: widening is exact

  static UInt256 max();

  bool isZero() const { return (limbs[0] | limbs[1] | limbs[2] | limbs[3]) == 0; }
  void clear() { limbs = {}; }

  friend bool operator==(const UInt256&, const UInt256&) = default;
  friend std::strong_ordering operator<=>(const UInt256& a, const UInt256& b);
};

// Arithmetic modulo 2^256: a result that does not fit keeps its low 256 bits.
UInt256 add(const UInt256& a, const UInt256& b);
UInt256 sub(const UInt256& a, const UInt256& b);  // below zero wraps around
UInt256 mul(const UInt256& a, const UInt256& b);
UInt256 mulBy10(const UInt256& a);
UInt256 mulBy16(const UInt256& a);
// Quotient and remainder; raises core::ValueError "You attempted to divide by
// zero" for a zero divisor.
std::pair<UInt256, UInt256> divRem(const UInt256& a, const UInt256& b);
// Quotient and the remainder digit (0..9, 0..15).
std::pair<UInt256, int> divRemBy10(const UInt256& a);
std::pair<UInt256, int> divRemBy16(const UInt256& a);
// base^exponent (1 for 0); raises core::ValueError for a negative exponent.
UInt256 pow(const UInt256& base, std::int64_t exponent);

// Decimal text as amounts arrive: wraps modulo 2^256; empty text is zero;
// blanks and underscores after a digit are passed over; raises
// core::ValueError "[c] is not a decimal character" and for the 0x, 0o and 0b
// prefixes.
UInt256 fromDecimal(std::string_view text);
// The same for a number that names a token or an amount, where a wrapped value would name
// another: raises core::ValueError "value does not fit in 256 bits" beyond 2^256 - 1.
UInt256 fromDecimalWithin256Bits(std::string_view text);
// Hexadecimal text with an optional "0x"/"0X" prefix; wraps modulo 2^256;
// empty text and "0x" are zero; raises core::ValueError "[c] is not a
// hexadecimal character" and for the 0o prefix.
UInt256 fromHex(std::string_view text);
// The amount taken to the nearest integer as the C library's fixed-point
// printing rounds it; zero for a negative amount, negative zero and NaN.
// Raises core::ValueError for an infinite amount (no digit text).
UInt256 floatToUInt256(double amount);
// The value as a 64-bit float, all 256 bits taken (rounded limb by limb).
double toFloat(const UInt256& value);
// fromDecimal, zero when the text cannot be read.
UInt256 toUInt256OrZero(std::string_view text) noexcept;

// Decimal digits, without sign or leading zeros; "0" for zero.
std::string toDecimal(const UInt256& value);
// Lower-case hexadecimal digits without leading zeros; "0" for zero.
std::string toHex(const UInt256& value);

// Hexadecimal digits of either case, most significant first; blanks and
// underscores after a digit are passed over. Raises core::ValueError
// "[c] is not a hexadecimal character" where a digit is due, and for a value
// beyond 256 bits.
UInt256 parseHexDigits(std::string_view digits);
// Decimal digits; raises core::ValueError for any other character, an empty
// text or a value beyond 256 bits.
UInt256 parseDecimal(std::string_view digits);

// Reads one UInt256 from a JSON string "0x" followed by hexadecimal digits into
// `dest` (which the caller has set to zero). Every failure is an
// UnexpectedValueError at the reader's position.
void readUInt256(core::json::JsonReader& r, UInt256& dest);

// The field kind of the JSON engine: read as readUInt256 (after clearing),
// written as "0x" followed by toHex.
void readJsonValue(core::json::JsonReader& r, UInt256& value);
void writeJsonValue(core::json::JsonWriter& w, const UInt256& value);

}  // namespace core::types
