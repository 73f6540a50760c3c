// Any text as an amount: decimal and hexadecimal 256-bit integers, the JSON form of a
// UInt256 field and wei texts. Each reader either raises its error or gives a value whose
// own text reads back to the same value.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/error.h"
#include "core/json/field_table.h"
#include "core/json/reader_errors.h"
#include "core/types/uint256.h"
#include "fuzz/support/fuzz_check.h"
#include "global/wei.h"

namespace {

using core::types::UInt256;
namespace types = core::types;

void readsBack(const UInt256& value) {
  const std::string decimal = types::toDecimal(value);
  const std::string hex = types::toHex(value);
  fuzz::check(types::fromDecimal(decimal) == value, "fromDecimal(toDecimal(v)) == v");
  fuzz::check(types::parseDecimal(decimal) == value, "parseDecimal(toDecimal(v)) == v");
  fuzz::check(types::fromHex(hex) == value && types::fromHex("0x" + hex) == value,
              "fromHex(toHex(v)) == v");
  fuzz::check(types::parseHexDigits(hex) == value, "parseHexDigits(toHex(v)) == v");
}

std::string withoutLeadingZeros(std::string_view digits) {
  const std::size_t first = digits.find_first_not_of('0');
  return first == std::string_view::npos ? "0" : std::string(digits.substr(first));
}

void decimalText(std::string_view text) {
  try {
    const UInt256 value = types::fromDecimal(text);
    readsBack(value);
    fuzz::check(types::toUInt256OrZero(text) == value, "toUInt256OrZero agrees");
  } catch (const core::ValueError&) {
    fuzz::check(types::toUInt256OrZero(text).isZero(), "an unreadable amount is zero");
  }
  try {
    const UInt256 value = types::parseDecimal(text);
    fuzz::check(types::toDecimal(value) == withoutLeadingZeros(text),
                "parseDecimal keeps every digit");
  } catch (const core::ValueError&) {
  }
}

void hexText(std::string_view text) {
  try {
    readsBack(types::fromHex(text));
  } catch (const core::ValueError&) {
  }
  try {
    readsBack(types::parseHexDigits(text));
  } catch (const core::ValueError&) {
  }
}

void jsonField(std::string_view text) {
  UInt256 value;
  try {
    value = core::json::decode<UInt256>(text, core::json::DecodeSetting::lenient);
  } catch (const core::json::JsonReadError&) {
    return;
  }
  const std::string printed = core::json::encode(value);
  fuzz::check(core::json::decode<UInt256>(printed, core::json::DecodeSetting::lenient) == value,
              "a UInt256 field reads back");
}

// The wei text in whole units: digits, a point, exactly `decimals` fraction digits; without
// the point, the digits are the amount in wei.
void weiText(std::string_view text, std::int64_t decimals) {
  const std::string units = global::parseWeiToEth(text, decimals);
  if (units == "0") return;  // unreadable (or zero wei with no decimals)
  std::string digits = units;
  if (decimals > 0) {
    const std::size_t point = units.find('.');
    fuzz::check(point != std::string::npos &&
                    units.size() - point - 1 == static_cast<std::size_t>(decimals),
                "exactly the decimals after the point");
    digits.erase(point, 1);
  }
  fuzz::check(!digits.empty() && digits.find_first_not_of("0123456789") == std::string::npos,
              "only digits");
  const UInt256 wei = types::parseDecimal(digits);
  fuzz::check(global::weiToEth(wei, decimals) == units, "the units text reads back");
  if (text.find("e+") == std::string_view::npos) {
    fuzz::check(wei == types::fromDecimal(text), "the units are the wei amount");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::quietLogs();
  const std::string_view text = fuzz::asText(data, size);
  decimalText(text);
  hexText(text);
  jsonField(text);
  for (const std::int64_t decimals : {0, 1, 6, 18, 77, 78, 255, 256}) weiText(text, decimals);
  return 0;
}
