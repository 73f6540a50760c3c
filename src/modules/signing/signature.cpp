/*
 * Checks the three parts of a signature as text and joins them. Each part first loses an optional
 * "0x", then the lengths and the digits are tested. Only v is turned into a number, because it
 * alone may change on the way.
 */
#include "modules/signing/signature.h"

#include <cstdio>

#include "core/logging/log.h"
#include "global/hex_digit.h"

namespace modules::signing {

namespace {

namespace topics = core::logging::topics;

// Takes off a lower-case "0x" only; a part with "0X" later fails the length or the digit test.
std::string_view withoutPrefix(std::string_view text) {
  if (text.starts_with("0x")) text.remove_prefix(2);
  return text;
}

// True for an empty text, so readHex tests for that itself.
bool isHex(std::string_view text) {
  for (const char c : text)
    if (global::hexDigitValue(c) < 0) return false;
  return true;
}

// The sum has no overflow check of its own: the caller passes two digits, so it ends at 255 at
// most.
bool readHex(std::string_view text, unsigned& out) {
  if (text.empty() || !isHex(text)) return false;
  out = 0;
  for (const char c : text) out = out * 16 + static_cast<unsigned>(global::hexDigitValue(c));
  return true;
}

}  // namespace

std::string buildSignature(std::string_view r, std::string_view s, std::string_view v) {
  r = withoutPrefix(r);
  s = withoutPrefix(s);
  v = withoutPrefix(v);
  if (r.size() != 64 || s.size() != 64 || v.size() != 2) {
    LOG_ERROR(topics::signingModule, "unexpected signature length from signMessage", "r", r, "s", s,
              "v", v);
    return {};
  }
  // r and s go on as they stand, so they must be hexadecimal too.
  if (!isHex(r) || !isHex(s)) {
    LOG_ERROR(topics::signingModule, "signature is not hexadecimal", "r", r, "s", s);
    return {};
  }
  unsigned number = 0;
  if (!readHex(v, number)) {
    LOG_ERROR(topics::signingModule, "failed to parse v", "msg", v);
    return {};
  }
  // A v of 0 or 1 becomes 27 or 28: "01" is read as 1, raised to 28 and written "1c", while "1b"
  // is 27 already and stays.
  if (number < 27) number += 27;
  char digits[3];
  std::snprintf(digits, sizeof digits, "%02x", number & 0xffu);
  std::string out = "0x";
  out.append(r).append(s).append(digits);
  return out;
}

}  // namespace modules::signing
