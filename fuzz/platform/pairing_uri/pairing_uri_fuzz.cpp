// Any text as a WalletConnect pairing URI: no crash, no failure but the reader's own refusal,
// and a URI that is read has a topic and a symmetric key of 64 lower-case hexadecimal digits,
// a relay protocol, version 2, and reads again as itself.
#include <algorithm>
#include <string>

#include "fuzz/support/fuzz_check.h"
#include "text.h"
#include "wallet/pairing_uri.h"

namespace {

bool lowerHex(const std::string& text) {
  return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::asText(data, size);
  try {
    const standin::PairingUri uri = standin::readPairingUri(text);
    fuzz::check(lowerHex(uri.topic) && lowerHex(uri.symKey), "32-byte topic and key");
    fuzz::check(!uri.relayProtocol.empty(), "a relay protocol");
    fuzz::check(text.starts_with("wc:" + uri.topic + "@2?"), "the topic and version 2 first");
    const standin::PairingUri again = standin::readPairingUri(text);
    fuzz::check(again.topic == uri.topic && again.symKey == uri.symKey, "read again the same");
  } catch (const standin::Failure& failure) {
    fuzz::check(std::string_view(failure.what()).starts_with("invalid WalletConnect URI: "),
                "a refusal says why");
  }
  return 0;
}
