/*
 * Turns a JSON record of gwei fees into one of hexadecimal wei quantities without passing through
 * floating point. The record is scanned with a streaming reader instead of being parsed to a tree,
 * so that a number's own text is kept; its digits are then shifted by powers of ten and parsed as
 * a 256-bit integer. Helpers signal trouble by throwing, and convertFeesInfoToHex logs it and
 * returns an empty text. A separate lookup reads a single member as a double, where rounding is
 * acceptable to the caller.
 */
#include "services/wallet_connect/helpers.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <utility>

#include "core/json/lexer.h"
#include "core/json/typed_reader.h"
#include "core/json/writer.h"
#include "core/logging/log.h"
#include "core/streams/inputs.h"
#include "core/types/uint256.h"

namespace services::wallet_connect {

using core::json::JsonNode;
using core::types::UInt256;

namespace {

double decimalOf(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text has to be consumed. std::from_chars skips no blanks and takes no leading plus,
  // so "1.5" reads while " 1.5", "+1.5" and "1.5x" raise.
  if (text.empty() || error != std::errc() || end != text.data() + text.size())
    throw core::ValueError("invalid float: " + std::string(text));
  return value;
}

// 2^256 has 78 decimal digits.
constexpr std::size_t kMaxWeiDigits = 78;
// Exponents beyond this make a fee either far too large or zero.
constexpr std::int64_t kExponentCap = 1'000'000;

// The wei of a decimal text of gwei ([+-]digits[.digits][e[+-]digits], a leading "." allowed),
// worked out on its digits, so that no binary rounding creeps in: value × 10^9 truncated toward
// zero. Raises CatchableError for a negative or too large fee, ValueError for other text.
UInt256 weiOfGweiText(std::string_view text) {
  const auto invalid = [&] { return core::ValueError("invalid float: " + std::string(text)); };
  std::size_t at = 0;
  const auto isDigit = [&](std::size_t i) {
    return i < text.size() && text[i] >= '0' && text[i] <= '9';
  };
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  std::string digits;
  // The power of ten still to be applied to the collected digits. It starts at 9 for gwei to wei,
  // and each fractional digit lowers it by one: "1.5" leaves the digits "15" and scale 8, which
  // gives 1500000000.
  std::int64_t scale = 9;
  bool anyDigit = false;
  for (; isDigit(at); ++at, anyDigit = true) digits.push_back(text[at]);
  if (at < text.size() && text[at] == '.') {
    for (++at; isDigit(at); ++at, anyDigit = true) {
      digits.push_back(text[at]);
      --scale;
    }
  }
  // Refuses "", "+" and "." alone, while "5." and ".5" pass.
  if (!anyDigit) throw invalid();
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    bool negativeExponent = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
      negativeExponent = text[at++] == '-';
    if (!isDigit(at)) throw invalid();
    std::int64_t exponent = 0;
    // The cap is applied at every step, so a long exponent cannot overflow the integer, and its
    // remaining digits are still consumed for the end-of-text check below.
    for (; isDigit(at); ++at) exponent = std::min(kExponentCap, exponent * 10 + (text[at] - '0'));
    scale += negativeExponent ? -exponent : exponent;
  }
  if (at != text.size()) throw invalid();
  // Makes the length of digits its true magnitude, which the size checks below rely on. "0.05"
  // collects "005", is cut to "5" with scale 7 and gives 50000000. For zeros alone the search
  // returns npos, and the min turns that into erasing the whole string.
  digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
  if (digits.empty()) return UInt256();  // zero, "-0" too
  // Tested after the zero case so that "-0.0" is accepted. Any other negative fee raises, even one
  // smaller than a wei.
  if (negative) throw CatchableError("fee out of range");
  if (scale < 0) {
    const auto dropped = static_cast<std::size_t>(-scale);
    if (dropped >= digits.size()) return UInt256();  // below one wei
    // Cutting digits off the end is the truncation: "1.2345678912" has scale -1 and loses its last
    // digit, leaving 1234567891 wei.
    digits.resize(digits.size() - dropped);
  } else {
    // Compared before the zeros are appended; otherwise a short text such as "1e1000000" would
    // first build a string of about a million characters.
    if (digits.size() + static_cast<std::size_t>(scale) > kMaxWeiDigits)
      throw CatchableError("fee out of range");
    digits.append(static_cast<std::size_t>(scale), '0');
  }
  // Needed for the branch that drops digits, where a very long number can still be too long
  // afterwards.
  if (digits.size() > kMaxWeiDigits) throw CatchableError("fee out of range");
  try {
    // A length of 78 digits does not yet prove a fit, since 2^256 itself has that many; the parser
    // decides the remaining cases.
    return core::types::parseDecimal(digits);
  } catch (const core::ValueError&) {
    throw CatchableError("fee out of range");  // beyond 256 bits
  }
}

// A JSON-RPC quantity: upper-case hexadecimal without leading zeros, "0x0" for zero.
std::string quantityText(const UInt256& wei) {
  std::string digits = core::types::toHex(wei);
  // Done before the prefix is added, so the "x" stays lower-case: 1500000000 becomes "0x59682F00".
  for (char& c : digits)
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  return "0x" + digits;
}

// One fee member as the record writes it: a number's own text or a string's content; absent
// means 0. Another kind cannot be resolved.
struct FeeText {
  std::string text = "0";
  bool unresolvable = false;
};

void readFeeText(core::json::JsonReader& r, FeeText& fee) {
  using core::json::JsonValueKind;
  // Starts afresh, so neither text nor flag of an earlier reading can remain.
  fee = FeeText{};
  switch (core::json::peekValueKind(r)) {
    case JsonValueKind::Number: {
      core::json::JsonNumberParts parts;
      core::json::scanNumber(r, parts, false);
      core::json::checkLexError(r);
      // Keeps the number as written; read as a double, 0.1 would already be off before scaling.
      fee.text = std::string(parts.text);
      return;
    }
    case JsonValueKind::String:
      fee.text = core::json::readString(r);
      return;
    default:
      // The value is consumed even though it is unusable, so the walk can go on to the next
      // member. The failure is only noted here and raised in weiHex, which knows the key.
      core::json::skipValue(r);
      fee.unresolvable = true;
      return;
  }
}

// The two fees of a record, read with the reply reader's settings.
std::pair<FeeText, FeeText> feeTextsOf(std::string_view feesInfoJson) {
  auto stream = core::streams::newMemoryInputStream(feesInfoJson);
  core::json::JsonReader r(stream, core::json::decodeFlags(core::json::DecodeSetting::strictKeys));
  if (core::json::peekValueKind(r) != core::json::JsonValueKind::Object)
    throw CatchableError("the fees record is not an object");
  std::pair<FeeText, FeeText> fees;
  core::json::ObjectWalk walk(r);
  std::string scratch;
  while (walk.next()) {
    const std::string_view key = walk.key(scratch);
    if (key == "maxFeePerGas") {
      readFeeText(r, fees.first);
    } else if (key == "maxPriorityFeePerGas") {
      readFeeText(r, fees.second);
    } else {
      // An unknown member's value has to be read past as well, or the walk would not stand at the
      // next key.
      core::json::skipValue(r);
    }
  }
  return fees;
}

std::string weiHex(const FeeText& fee, std::string_view key) {
  if (fee.unresolvable) throw CatchableError("cannot resolve value for key: " + std::string(key));
  return quantityText(weiOfGweiText(fee.text));
}

}  // namespace

// A missing key gives 0, but a null, a bool or another kind raises. An empty string raises too,
// through decimalOf, unlike in the WalletConnect tasks' fee lookup, where it counts as 0.
double getFloatFromJson(const JsonNode& json, std::string_view key) {
  if (!json.is_object()) throw CatchableError("the fees record is not an object");
  const auto found = json.find(key);
  if (found == json.end()) return 0;
  if (found->is_number_integer() || found->is_number_float()) return found->get<double>();
  if (found->is_string()) return decimalOf(found->get_ref<const std::string&>());
  throw CatchableError("cannot resolve value for key: " + std::string(key));
}

// For {"maxFeePerGas":"1.5"} the result is
// {"maxFeePerGas":"0x59682F00","maxPriorityFeePerGas":"0x0"}: the missing fee is written as zero,
// not left out.
std::string convertFeesInfoToHex(std::string_view feesInfoJson) {
  try {
    if (feesInfoJson.empty()) throw CatchableError("feesInfoJson is empty");
    const auto [maxFee, priorityFee] = feeTextsOf(feesInfoJson);
    JsonNode out = JsonNode::object();
    // Both fees are converted before any text is produced, so one bad fee fails the whole record
    // and no half-filled one is returned.
    out["maxFeePerGas"] = weiHex(maxFee, "maxFeePerGas");
    out["maxPriorityFeePerGas"] = weiHex(priorityFee, "maxPriorityFeePerGas");
    return core::json::compactText(out);
  } catch (const std::exception& error) {
    // Program faults go on to the caller; only ordinary failures, such as a malformed record or a
    // fee out of range, end here.
    if (core::isProgramFault(error)) throw;
    LOG_ERROR(core::logging::noTopic, "cannot convert fees info to hex: ", "msg",
              core::failureText(error));
    // Empty means failure without ambiguity, because a successful conversion yields at least the
    // object's braces.
    return {};
  }
}

}  // namespace services::wallet_connect
