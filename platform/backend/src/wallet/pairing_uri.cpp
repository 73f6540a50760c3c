/*
 * Reads a pairing URI from left to right and gives back its fields, or throws Failure at the first
 * thing that breaks the form. Each part is cut off the front of the view once read: scheme, topic,
 * version, then the parameters one by one. Percent-encoded values are checked but handed on
 * undecoded. That both required parameters came is checked after the loop, since they may stand
 * anywhere.
 */
#include "wallet/pairing_uri.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "text.h"

namespace standin {
namespace {

[[noreturn]] void refuse(const std::string& why) {
  throw Failure("invalid WalletConnect URI: " + why);
}

bool isLowerHex(std::string_view text, std::size_t digits) {
  return text.size() == digits && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// A parameter's value as percent-encoding writes it: each "%" with two hexadecimal digits.
bool wellEncoded(std::string_view value) {
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '%') continue;
    const auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    // "%4" at the end fails here, as two characters must follow the "%"; "%2F" passes, and the
    // step below skips its digits.
    if (i + 2 >= value.size() || !hex(value[i + 1]) || !hex(value[i + 2])) return false;
    i += 2;
  }
  return true;
}

}  // namespace

PairingUri readPairingUri(std::string_view uri) {
  if (!uri.starts_with("wc:")) refuse("not a \"wc:\" URI");
  uri.remove_prefix(3);
  const auto at = uri.find('@');
  if (at == std::string_view::npos) refuse("no version");
  PairingUri read;
  read.topic = std::string(uri.substr(0, at));
  if (!isLowerHex(read.topic, 64)) refuse("the topic is not 64 lower-case hexadecimal digits");
  uri.remove_prefix(at + 1);
  const auto query = uri.find('?');
  // Without a "?", query is npos and substr takes the whole rest, so a bare "@2" passes here and
  // is refused next for its missing symKey.
  if (uri.substr(0, query) != "2") refuse("the version is not 2");
  if (query == std::string_view::npos) refuse("no symKey");
  std::string_view rest = uri.substr(query + 1);
  std::set<std::string, std::less<>> seen;
  bool haveKey = false;
  bool haveRelay = false;
  for (;;) {
    const auto amp = rest.find('&');
    const std::string_view pair = rest.substr(0, amp);
    const auto equals = pair.find('=');
    // An empty query or a trailing "&" leaves an empty pair, which is refused here too.
    if (equals == std::string_view::npos || equals == 0) refuse("a parameter without a value");
    const std::string_view key = pair.substr(0, equals);
    const std::string_view value = pair.substr(equals + 1);
    if (!seen.emplace(key).second) refuse("a parameter given twice");
    if (!wellEncoded(value)) refuse("a parameter value not percent-encoded");
    if (key == "symKey") {
      if (!isLowerHex(value, 64)) refuse("the symKey is not 64 lower-case hexadecimal digits");
      read.symKey = std::string(value);
      haveKey = true;
    } else if (key == "relay-protocol") {
      if (value.empty()) refuse("an empty relay-protocol");
      read.relayProtocol = std::string(value);
      haveRelay = true;
    } else if (key == "relay-data") {
      read.relayData = std::string(value);
    } else if (key == "expiryTimestamp") {
      // Eighteen digits always fit a long long, so std::stoll cannot overflow; the digit test
      // keeps out signs and spaces.
      if (value.empty() || value.size() > 18 ||
          !std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; }))
        refuse("the expiryTimestamp is not a number");
      read.expiryTimestamp = std::stoll(std::string(value));
    }
    if (amp == std::string_view::npos) break;
    rest.remove_prefix(amp + 1);
  }
  if (!haveKey) refuse("no symKey");
  if (!haveRelay) refuse("no relay-protocol");
  return read;
}

}  // namespace standin
