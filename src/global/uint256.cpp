/*
 * Converts 256-bit unsigned integers to and from decimal and hexadecimal text, and reads and
 * writes them as "0x" JSON strings. A value is four 64-bit limbs, the least significant first.
 * Parsing builds it digit by digit through mulAdd, which reports overflow, while decimal output
 * takes it apart again through divide. The JSON reader checks the shape of the string, leaves the
 * digits to parseHexDigits and turns its errors into JSON errors.
 */
#include "global/uint256.h"

#include <algorithm>

#include "core/error.h"
#include "core/json/typed_reader.h"
#include "core/json/writer.h"

namespace global {

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// value = value * factor + add; false when the result needs more than 256 bits.
bool mulAdd(UInt256& value, std::uint64_t factor, std::uint64_t add) {
  // The largest product plus carry, (2^64 - 1)^2 + 2^64 - 1, still fits 128 bits. On overflow the
  // value is left truncated, so callers must drop it.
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
  // Long division from the top limb down. The rest stays below the divisor, so each quotient fits
  // one limb.
  for (int i = 3; i >= 0; --i) {
    const unsigned __int128 current = (rest << 64) | value.limbs[i];
    value.limbs[i] = static_cast<std::uint64_t>(current / divisor);
    rest = current % divisor;
  }
  return static_cast<std::uint64_t>(rest);
}

}  // namespace

UInt256 UInt256::max() {
  UInt256 v;
  v.limbs = {~0ull, ~0ull, ~0ull, ~0ull};
  return v;
}

std::strong_ordering operator<=>(const UInt256& a, const UInt256& b) {
  for (int i = 3; i >= 0; --i) {
    if (a.limbs[i] != b.limbs[i]) return a.limbs[i] <=> b.limbs[i];
  }
  return std::strong_ordering::equal;
}

std::string toDecimal(const UInt256& value) {
  if (value.isZero()) return "0";
  // The largest power of ten that fits a limb, so each division yields 19 digits.
  constexpr std::uint64_t chunk = 10'000'000'000'000'000'000ull;  // 10^19
  UInt256 rest = value;
  std::string digits;
  while (!rest.isZero()) {
    std::uint64_t part = divide(rest, chunk);
    for (int i = 0; i < 19; ++i) {
      digits.push_back(static_cast<char>('0' + part % 10));
      part /= 10;
      // Only the top chunk stops early; lower ones keep their zeros. 10^19 gives nineteen zeros,
      // then "1", and is reversed afterwards.
      if (rest.isZero() && part == 0) break;
    }
  }
  std::reverse(digits.begin(), digits.end());
  return digits;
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
  // Zero has no leading nibble to start from, so it needs its own text.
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
    if (!mulAdd(value, 16, static_cast<std::uint64_t>(h))) {
      throw core::ValueError("value does not fit in 256 bits");
    }
    // Spaces and underscores are skipped only after a digit: "ff_ff" is 65535, but "_ff" raises.
    // Empty text gives zero, unlike in parseDecimal.
    ++i;
    while (i < digits.size() && (digits[i] == ' ' || digits[i] == '_')) ++i;
  }
  return value;
}

UInt256 parseDecimal(std::string_view digits) {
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
  // 66 characters are "0x" and 64 digits, the full 256 bits.
  if (text.size() > 66) {
    core::json::raiseUnexpectedValue(
        r, "String value too long for UInt256: " + std::to_string(text.size()));
  }
  if (text.size() <= 2 || text[0] != '0' || text[1] != 'x') {
    core::json::raiseUnexpectedValue(r, "UInt256 value has invalid leading 0");
  }
  try {
    // Assigned only after the whole text has parsed, so dest keeps its old value on an error.
    dest = parseHexDigits(text.substr(2));
  } catch (const core::ValueError& e) {
    core::json::raiseUnexpectedValue(r, e.what());
  }
}

void readJsonValue(core::json::JsonReader& r, UInt256& value) {
  value.clear();
  readUInt256(r, value);
}

void writeJsonValue(core::json::JsonWriter& w, const UInt256& value) {
  // toHex gives 1 to 64 digits, so readUInt256 accepts what is written here, zero ("0x0")
  // included.
  w.writeJsonString("0x" + toHex(value));
}

}  // namespace global
