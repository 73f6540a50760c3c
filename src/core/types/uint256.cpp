/*
 * Implements 256-bit unsigned arithmetic on four 64-bit limbs, and conversion to and from decimal,
 * hexadecimal, floating point and JSON. Text is read by repeated multiply-and-add and decimal text
 * is written by repeated division, both through small single-limb helpers that work in 128-bit
 * intermediates. Arithmetic wraps modulo 2^256; among the readers some wrap and others throw, so
 * the choice of reader decides what an oversized number does.
 */
#include "core/types/uint256.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/error.h"
#include "core/json/typed_reader.h"
#include "core/json/writer.h"

namespace core::types {

namespace {

// Accepts hexadecimal letters whatever the base, so a decimal reader must also refuse results of
// 10 and more.
int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// value = value * factor + add; false when the result needs more than 256 bits.
bool mulAdd(UInt256& value, std::uint64_t factor, std::uint64_t add) {
  // The carry starts as the addend and stays below 2^64, so product cannot overflow 128 bits. On a
  // false return the value already holds the low 256 bits, which the wrapping callers keep.
  unsigned __int128 carry = add;
  for (auto& limb : value.limbs) {
    const unsigned __int128 product = static_cast<unsigned __int128>(limb) * factor + carry;
    limb = static_cast<std::uint64_t>(product);
    carry = product >> 64;
  }
  return carry == 0;
}

// value /= divisor; returns the remainder.
std::uint64_t divide(UInt256& value, std::uint64_t divisor) {
  unsigned __int128 rest = 0;
  // Runs from the top limb down. The remainder stays below the divisor, so each partial quotient
  // fits one limb; the divisor must not be zero.
  for (int i = 3; i >= 0; --i) {
    const unsigned __int128 current = (rest << 64) | value.limbs[i];
    value.limbs[i] = static_cast<std::uint64_t>(current / divisor);
    rest = current % divisor;
  }
  return static_cast<std::uint64_t>(rest);
}

using u128 = unsigned __int128;
using i128 = __int128;

int limbCount(const UInt256& a) {
  int n = 4;
  while (n > 0 && a.limbs[n - 1] == 0) --n;
  return n;
}

int bitLength(const UInt256& a) {
  const int n = limbCount(a);
  // The count of leading zeros is undefined for a zero limb, so zero leaves here. For 256 the top
  // limb has 55 leading zeros, giving 9 bits.
  if (n == 0) return 0;
  return (n - 1) * 64 + (64 - __builtin_clzll(a.limbs[n - 1]));
}

// Long division of normalised limbs (the divisor has at least two limbs).
std::pair<UInt256, UInt256> longDivide(const UInt256& a, const UInt256& b) {
  // Schoolbook division with 64-bit digits: estimate a quotient digit from the top limbs, correct
  // it, subtract, and move down one limb. The dividend must have at least as many limbs as the
  // divisor. For 2^128 / 2^64, n is 2, m is 1 and shift is 63; the digit at j = 1 is 1 and the one
  // at j = 0 is 0, giving 2^64.
  const int n = limbCount(b);
  const int m = limbCount(a) - n;
  // Shifting both operands until the divisor's top bit is set keeps the digit estimate close. The
  // shift == 0 branches below avoid a shift by 64, which is undefined.
  const int shift = __builtin_clzll(b.limbs[n - 1]);
  std::uint64_t vn[4] = {};
  std::uint64_t un[5] = {};
  for (int i = n - 1; i > 0; --i) {
    vn[i] = shift == 0 ? b.limbs[i] : (b.limbs[i] << shift) | (b.limbs[i - 1] >> (64 - shift));
  }
  vn[0] = b.limbs[0] << shift;
  const int ul = m + n;
  // The extra limb takes the bits shifted out of the dividend's top.
  un[ul] = shift == 0 ? 0 : a.limbs[ul - 1] >> (64 - shift);
  for (int i = ul - 1; i > 0; --i) {
    un[i] = shift == 0 ? a.limbs[i] : (a.limbs[i] << shift) | (a.limbs[i - 1] >> (64 - shift));
  }
  un[0] = a.limbs[0] << shift;

  UInt256 quotient;
  for (int j = m; j >= 0; --j) {
    const u128 top = (static_cast<u128>(un[j + n]) << 64) | un[j + n - 1];
    u128 qhat = top / vn[n - 1];
    u128 rhat = top % vn[n - 1];
    // Lowers the estimate using the divisor's second limb. Once rhat reaches 2^64 the test can no
    // longer succeed, and rhat << 64 would lose bits, so the loop stops.
    while ((qhat >> 64) != 0 || qhat * vn[n - 2] > ((rhat << 64) | un[j + n - 2])) {
      --qhat;
      rhat += vn[n - 1];
      if ((rhat >> 64) != 0) break;
    }
    // Subtract qhat times the divisor.
    i128 borrow = 0;
    i128 t = 0;
    for (int i = 0; i < n; ++i) {
      const u128 product = qhat * vn[i];
      t = static_cast<i128>(un[i + j]) - borrow -
          static_cast<i128>(static_cast<std::uint64_t>(product));
      un[i + j] = static_cast<std::uint64_t>(t);
      // A negative t shifts down to a negative number, so subtracting it raises the borrow: 0
      // minus a low half of 1 stores 2^64 - 1 and borrows one more.
      borrow = static_cast<i128>(product >> 64) - (t >> 64);
    }
    t = static_cast<i128>(un[j + n]) - borrow;
    un[j + n] = static_cast<std::uint64_t>(t);
    std::uint64_t digit = static_cast<std::uint64_t>(qhat);
    if (t < 0) {
      // The estimate was one too high: add the divisor back.
      --digit;
      u128 carry = 0;
      for (int i = 0; i < n; ++i) {
        const u128 sum = static_cast<u128>(un[i + j]) + vn[i] + carry;
        un[i + j] = static_cast<std::uint64_t>(sum);
        carry = sum >> 64;
      }
      // The carry cancels the borrow left in the top limb; the wrap-around is intended.
      un[j + n] += static_cast<std::uint64_t>(carry);
    }
    quotient.limbs[j] = digit;
  }
  UInt256 remainder;
  for (int i = 0; i < n; ++i) {
    // Undoes the normalising shift. For the last limb un[i + 1] is un[n], which exists even when n
    // is 4.
    remainder.limbs[i] = shift == 0 ? un[i] : (un[i] >> shift) | (un[i + 1] << (64 - shift));
  }
  return {quotient, remainder};
}

// What the digit reader does with a value beyond 256 bits.
enum class Overflow : std::uint8_t { wrap, raise };

// The digit reader shared by fromDecimal and fromHex.
template <int Base>
UInt256 readDigits(std::string_view text, std::string_view kindName,
                   Overflow overflow = Overflow::wrap) {
  UInt256 value;
  std::size_t i = 0;
  while (i < text.size()) {
    const int digit = hexValue(text[i]);
    if (digit < 0 || digit >= Base) {
      throw core::ValueError("[" + std::string(1, text[i]) + "] is not a " + std::string(kindName) +
                             " character");
    }
    // mulAdd must stay the left operand: it does the work, and in wrap mode its false result is
    // ignored.
    if (!mulAdd(value, Base, static_cast<std::uint64_t>(digit)) && overflow == Overflow::raise)
      throw core::ValueError("value does not fit in 256 bits");
    // Separators are skipped only after a digit, so "1 000_000" reads as 1000000 while a leading
    // blank throws.
    ++i;
    while (i < text.size() && (text[i] == ' ' || text[i] == '_')) ++i;
  }
  return value;
}

}  // namespace

UInt256 add(const UInt256& a, const UInt256& b) {
  UInt256 out;
  u128 carry = 0;
  for (int i = 0; i < 4; ++i) {
    const u128 sum = static_cast<u128>(a.limbs[i]) + b.limbs[i] + carry;
    out.limbs[i] = static_cast<std::uint64_t>(sum);
    carry = sum >> 64;
  }
  return out;
}

UInt256 sub(const UInt256& a, const UInt256& b) {
  UInt256 out;
  std::uint64_t borrow = 0;
  for (int i = 0; i < 4; ++i) {
    const std::uint64_t first = a.limbs[i] - b.limbs[i];
    const std::uint64_t second = first - borrow;
    // At most one of the two subtractions can borrow: if the limb of a is smaller, first is at
    // least 1. With both limbs 0 and a borrow of 1, second becomes 2^64 - 1 and the borrow goes
    // on.
    borrow = (a.limbs[i] < b.limbs[i] || first < borrow) ? 1 : 0;
    out.limbs[i] = second;
  }
  return out;
}

UInt256 mul(const UInt256& a, const UInt256& b) {
  UInt256 out;
  for (int i = 0; i < 4; ++i) {
    u128 carry = 0;
    // Products with i + j of 4 or more are multiples of 2^256 and vanish. The largest cell is
    // exactly 2^128 - 1, so the sum never overflows.
    for (int j = 0; i + j < 4; ++j) {
      const u128 cell = static_cast<u128>(a.limbs[i]) * b.limbs[j] + out.limbs[i + j] + carry;
      out.limbs[i + j] = static_cast<std::uint64_t>(cell);
      carry = cell >> 64;
    }
  }
  return out;
}

UInt256 mulBy10(const UInt256& a) {
  UInt256 out = a;
  mulAdd(out, 10, 0);
  return out;
}

UInt256 mulBy16(const UInt256& a) {
  UInt256 out;
  out.limbs[0] = a.limbs[0] << 4;
  for (int i = 1; i < 4; ++i) out.limbs[i] = (a.limbs[i] << 4) | (a.limbs[i - 1] >> 60);
  return out;
}

std::pair<UInt256, UInt256> divRem(const UInt256& a, const UInt256& b) {
  if (b.isZero()) throw core::ValueError("You attempted to divide by zero");
  // Besides being a shortcut, this guarantees longDivide a dividend with no fewer limbs than the
  // divisor.
  if (bitLength(a) < bitLength(b)) return {UInt256(), a};
  // longDivide reads the divisor's second-highest limb, so a one-limb divisor has to go through
  // divide.
  if (limbCount(b) == 1) {
    UInt256 quotient = a;
    const std::uint64_t rest = divide(quotient, b.limbs[0]);
    return {quotient, UInt256(rest)};
  }
  return longDivide(a, b);
}

std::pair<UInt256, int> divRemBy10(const UInt256& a) {
  UInt256 quotient = a;
  const auto rest = divide(quotient, 10);
  return {quotient, static_cast<int>(rest)};
}

std::pair<UInt256, int> divRemBy16(const UInt256& a) {
  UInt256 quotient;
  // The low four bits of each limb move to the top of the one below.
  for (int i = 0; i < 3; ++i) quotient.limbs[i] = (a.limbs[i] >> 4) | (a.limbs[i + 1] << 60);
  quotient.limbs[3] = a.limbs[3] >> 4;
  return {quotient, static_cast<int>(a.limbs[0] & 0xF)};
}

UInt256 pow(const UInt256& base, std::int64_t exponent) {
  if (exponent < 0) throw core::ValueError("negative exponent: " + std::to_string(exponent));
  UInt256 result(1);
  UInt256 square = base;
  auto bits = static_cast<std::uint64_t>(exponent);
  // Square-and-multiply: exponent 13 (binary 1101) multiplies in base^1, base^4 and base^8.
  // Overflow wraps in mul.
  while (bits != 0) {
    if ((bits & 1) != 0) result = mul(result, square);
    bits >>= 1;
    if (bits != 0) square = mul(square, square);
  }
  return result;
}

double toFloat(const UInt256& value) {
  double out = 0;
  // Goes from the highest limb down, scaling by 2^64 each time; even the largest value is far
  // inside the range of a double.
  for (auto limb = value.limbs.rbegin(); limb != value.limbs.rend(); ++limb)
    out = out * 18446744073709551616.0 + static_cast<double>(*limb);
  return out;
}

namespace {

void refuseDecimalPrefix(std::string_view text) {
  // The digit reader would refuse these letters anyway; checking first gives a message that names
  // the prefix.
  if (text.size() > 1 && text[0] == '0') {
    switch (text[1]) {
      case 'x':
      case 'X':
        throw core::ValueError(
            "Parsing mismatch, 0x prefix is only valid for a hexadecimal number (base 16)");
      case 'o':
      case 'O':
        throw core::ValueError(
            "Parsing mismatch, 0o prefix is only valid for an octal number (base 8)");
      case 'b':
      case 'B':
        throw core::ValueError(
            "Parsing mismatch, 0b prefix is only valid for a binary number (base 2), or hex "
            "number");
      default:
        break;
    }
  }
}

}  // namespace

UInt256 fromDecimal(std::string_view text) {
  refuseDecimalPrefix(text);
  return readDigits<10>(text, "decimal");
}

UInt256 fromDecimalWithin256Bits(std::string_view text) {
  refuseDecimalPrefix(text);
  return readDigits<10>(text, "decimal", Overflow::raise);
}

UInt256 fromHex(std::string_view text) {
  if (text.size() > 1 && text[0] == '0') {
    if (text[1] == 'o' || text[1] == 'O') {
      throw core::ValueError(
          "Parsing mismatch, 0o prefix is only valid for an octal number (base 8)");
    }
    // "0b" is not refused, since both characters are hexadecimal digits: "0b1" reads as 177.
    if (text[1] == 'x' || text[1] == 'X') text.remove_prefix(2);
  }
  return readDigits<16>(text, "hexadecimal");
}

UInt256 toUInt256OrZero(std::string_view text) noexcept {
  try {
    // Oversized text is not a failure here: it wraps, so 2^256 + 5 gives 5.
    return fromDecimal(text);
  } catch (...) {
    return UInt256();
  }
}

UInt256 UInt256::max() {
  UInt256 v;
  v.limbs = {~0ull, ~0ull, ~0ull, ~0ull};
  return v;
}

std::strong_ordering operator<=>(const UInt256& a, const UInt256& b) {
  // The highest limb that differs decides.
  for (int i = 3; i >= 0; --i) {
    if (a.limbs[i] != b.limbs[i]) return a.limbs[i] <=> b.limbs[i];
  }
  return std::strong_ordering::equal;
}

std::string toDecimal(const UInt256& value) {
  if (value.isZero()) return "0";
  // The largest power of ten that fits a limb, so one long division yields 19 digits.
  constexpr std::uint64_t chunk = 10'000'000'000'000'000'000ull;  // 10^19
  UInt256 rest = value;
  std::string digits;
  while (!rest.isZero()) {
    std::uint64_t part = divide(rest, chunk);
    for (int i = 0; i < 19; ++i) {
      digits.push_back(static_cast<char>('0' + part % 10));
      part /= 10;
      // Stops early only in the last chunk; earlier chunks must keep their zeros. For 10^19 + 5
      // the first chunk gives 5 and eighteen zeros, the second gives 1, and the reversal puts them
      // in order.
      if (rest.isZero() && part == 0) break;
    }
  }
  std::reverse(digits.begin(), digits.end());
  return digits;
}

UInt256 floatToUInt256(double amount) {
  if (std::isinf(amount) && amount > 0) {
    return fromDecimal("inf");  // raises: there is no digit text
  }
  // Written as a negation so that NaN also ends here.
  if (!(amount > 0)) return UInt256();
  // The largest double has 309 digits before the point, so the text fits.
  std::vector<char> buffer(400);
  const int n = std::snprintf(buffer.data(), buffer.size(), "%#.0f", amount);
  std::string text(buffer.data(), static_cast<std::size_t>(n > 0 ? n : 0));
  // The # flag makes the output end in the locale's decimal separator; a comma becomes a point and
  // is then dropped. So 0.4 prints as "0." and yields zero.
  for (char& c : text) {
    if (c == ',') c = '.';
  }
  if (!text.empty() && text.back() == '.') text.pop_back();
  return fromDecimal(text);
}

std::string toHex(const UInt256& value) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string digits;
  bool leading = true;
  for (int limb = 3; limb >= 0; --limb) {
    for (int shift = 60; shift >= 0; shift -= 4) {
      const int nibble = static_cast<int>((value.limbs[limb] >> shift) & 0xF);
      if (leading && nibble == 0) continue;
      leading = false;
      digits.push_back(hex[nibble]);
    }
  }
  // Zero leaves no digits, because every nibble counted as leading.
  return digits.empty() ? "0" : digits;
}

UInt256 parseHexDigits(std::string_view digits) {
  UInt256 value;
  std::size_t i = 0;
  while (i < digits.size()) {
    const int h = hexValue(digits[i]);
    if (h < 0) {
      throw core::ValueError("[" + std::string(1, digits[i]) + "] is not a hexadecimal character");
    }
    // Leading zeros never overflow, so the limit is on the value, not the length.
    if (!mulAdd(value, 16, static_cast<std::uint64_t>(h))) {
      throw core::ValueError("value does not fit in 256 bits");
    }
    ++i;
    while (i < digits.size() && (digits[i] == ' ' || digits[i] == '_')) ++i;
  }
  return value;
}

UInt256 parseDecimal(std::string_view digits) {
  // Without this check the loop would return zero for empty text.
  if (digits.empty()) throw core::ValueError("empty decimal text");
  UInt256 value;
  for (const char c : digits) {
    if (c < '0' || c > '9') throw core::ValueError("not a decimal digit");
    if (!mulAdd(value, 10, static_cast<std::uint64_t>(c - '0'))) {
      throw core::ValueError("value does not fit in 256 bits");
    }
  }
  return value;
}

void readUInt256(core::json::JsonReader& r, UInt256& dest) {
  using core::json::JsonValueKind;
  const JsonValueKind kind = core::json::peekValueKind(r);
  if (kind != JsonValueKind::String) {
    core::json::raiseUnexpectedValue(
        r, "Expected string for UInt256, got=" + std::string(core::json::enumName(kind)));
  }
  std::string scratch;
  const std::string_view text = core::json::readStringView(r, scratch);
  // 66 is "0x" plus 64 digits, the most 256 bits need, so the overflow error of parseHexDigits
  // cannot arise from here.
  if (text.size() > 66) {
    core::json::raiseUnexpectedValue(
        r, "String value too long for UInt256: " + std::to_string(text.size()));
  }
  // The length test comes first so that both characters exist; it also refuses a bare "0x". An
  // upper-case "0X" is refused too.
  if (text.size() <= 2 || text[0] != '0' || text[1] != 'x') {
    core::json::raiseUnexpectedValue(r, "UInt256 value has invalid leading 0");
  }
  try {
    dest = parseHexDigits(text.substr(2));
  } catch (const core::ValueError& e) {
    core::json::raiseUnexpectedValue(r, e.what());
  }
}

void readJsonValue(core::json::JsonReader& r, UInt256& value) {
  // dest is assigned only after a successful parse, so a failed read leaves zero rather than the
  // previous value.
  value.clear();
  readUInt256(r, value);
}

void writeJsonValue(core::json::JsonWriter& w, const UInt256& value) {
  // Zero becomes "0x0", which readUInt256 accepts.
  w.writeJsonString("0x" + toHex(value));
}

}  // namespace core::types
