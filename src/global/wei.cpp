#include "global/wei.h"

#include <charconv>
#include <cmath>

#include "core/error.h"
#include "core/logging/log.h"

namespace global {

using core::types::divRem;
using core::types::fromDecimal;
using core::types::mul;
using core::types::pow;
using core::types::toDecimal;
using core::types::UInt256;

namespace {

void checkDecimals(std::int64_t decimals) {
  if (decimals < 0) throw core::ValueError("negative decimals: " + std::to_string(decimals));
}

const UInt256 ten(10);
// 10^77 is the largest power of ten below 2^256.
constexpr std::int64_t kLargestPowerOfTen = 77;

// Splits the shortest text of a finite positive double into its digits and
// the power of ten they are scaled by: value = digits × 10^scale.
void decimalParts(double amount, std::string& digits, std::int64_t& scale) {
  char buffer[64];
  // The scientific form: the plain shortest form switches to fixed notation where that is no
  // longer, and fixed notation writes the binary value's digits (from about 2.3e16 on).
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, amount, std::chars_format::scientific);
  const std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
  const std::size_t ePos = text.find_first_of("eE");
  const std::string_view mantissa = text.substr(0, ePos);
  std::int64_t exponent = 0;
  if (ePos != std::string_view::npos) {
    std::string_view e = text.substr(ePos + 1);
    if (!e.empty() && e[0] == '+') e.remove_prefix(1);
    std::from_chars(e.data(), e.data() + e.size(), exponent);
  }
  digits.clear();
  std::int64_t fraction = 0;
  bool afterPoint = false;
  for (const char c : mantissa) {
    if (c == '.') {
      afterPoint = true;
      continue;
    }
    digits.push_back(c);
    if (afterPoint) ++fraction;
  }
  scale = exponent - fraction;
}

}  // namespace

UInt256 amountToWei(double amount, std::int64_t decimals) {
  checkDecimals(decimals);
  if (std::isinf(amount) && amount > 0) return fromDecimal("inf");  // raises
  if (!(amount > 0)) return UInt256();
  std::string digits;
  std::int64_t scale = 0;
  decimalParts(amount, digits, scale);
  scale += decimals;
  if (scale >= 0) return mul(fromDecimal(digits), pow(ten, scale));

  // Fewer decimals than the amount has: drop digits, rounding half to even.
  const auto dropped = static_cast<std::size_t>(-scale);
  if (dropped > digits.size()) return UInt256();  // below a tenth of the smallest unit
  const std::string kept = digits.substr(0, digits.size() - dropped);
  const std::string rest = digits.substr(digits.size() - dropped);
  UInt256 value = fromDecimal(kept);
  bool up = false;
  if (rest[0] > '5') {
    up = true;
  } else if (rest[0] == '5') {
    const bool exactHalf = rest.find_first_not_of('0', 1) == std::string::npos;
    const bool odd = !kept.empty() && ((kept.back() - '0') % 2) == 1;
    up = !exactHalf || odd;
  }
  if (up) {
    for (auto& limb : value.limbs) {
      if (++limb != 0) break;  // carry into the next limb only on wrap
    }
  }
  return value;
}

std::string weiToEth(const UInt256& wei, std::int64_t decimals) {
  checkDecimals(decimals);
  if (decimals == 0) return toDecimal(wei);
  const UInt256 unit = pow(ten, decimals);
  // From 78 decimals on, 10^decimals exceeds 256 bits and the power wraps: every amount is
  // then a fraction of one unit. (From 256 on the wrapped power is zero, which divRem refuses.)
  const bool unitFits = decimals <= kLargestPowerOfTen;
  const auto [whole, part] =
      unitFits || unit.isZero() ? divRem(wei, unit) : std::pair<UInt256, UInt256>{UInt256(), wei};
  std::string fraction = toDecimal(part);
  if (static_cast<std::int64_t>(fraction.size()) < decimals) {
    fraction.insert(0, static_cast<std::size_t>(decimals) - fraction.size(), '0');
  }
  return toDecimal(whole) + "." + fraction;
}

std::string parseWeiToEth(std::string_view wei, std::int64_t decimals) {
  try {
    UInt256 value;
    const std::size_t mark = wei.find("e+");
    if (wei.size() > 1 && mark != std::string_view::npos) {
      const std::string_view mantissa = wei.substr(0, mark);
      std::string_view exponentText = wei.substr(mark + 2);
      exponentText = exponentText.substr(0, exponentText.find("e+"));
      std::int64_t exponent = 0;
      const auto parsed =
          std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
      if (exponentText.empty() || parsed.ec != std::errc() ||
          parsed.ptr != exponentText.data() + exponentText.size()) {
        throw core::ValueError("invalid integer: " + std::string(exponentText));
      }
      if (exponent < 0) throw core::ValueError("negative exponent: " + std::string(exponentText));
      value = mul(fromDecimal(mantissa), pow(ten, exponent));
    } else {
      value = fromDecimal(wei);
    }
    return weiToEth(value, decimals);
  } catch (const std::exception& error) {
    LOG_ERROR(core::logging::noTopic, "Error parsing this wei value", "input", wei, "msg",
              std::string(error.what()));
    return "0";
  }
}

}  // namespace global
