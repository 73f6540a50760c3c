#pragma once

#include <optional>
#include <string>
#include <string_view>

// A WalletConnect v2 pairing URI as its published form has it:
// "wc:<topic>@2?symKey=<key>&relay-protocol=<protocol>[&relay-data=...][&expiryTimestamp=<s>]"
// and further parameters in any order. The topic and the symmetric key are 32 bytes in 64
// lower-case hexadecimal digits, the version is 2, "symKey" and "relay-protocol" are required,
// and no parameter is given twice.
namespace standin {

struct PairingUri {
  std::string topic;
  std::string symKey;
  std::string relayProtocol;
  std::optional<std::string> relayData;
  std::optional<long long> expiryTimestamp;
};

// The URI read; Failure naming what is wrong for any other text.
PairingUri readPairingUri(std::string_view uri);

}  // namespace standin
