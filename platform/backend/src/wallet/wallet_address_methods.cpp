// Addresses: the checksum of an address, the addresses a stored key pair derives, whether an
// address is an account already and its details, the ENS name of an address, and the chain id an
// RPC endpoint reports. An address has on-chain activity only when a test has said so.
#include <string>
#include <string_view>

#include "messaging/ens_names.h"
#include "methods.h"
#include "wallet/address_activity.h"
#include "wallet/wallet_accounts.h"

namespace standin {
namespace {

// At most this many paths are derived in one call.
constexpr std::size_t kMaxPaths = 100;
constexpr std::string_view kWalletRoot = "m/44'/60'/0'/";
// An endpoint is reachable here when its URL ends in "/chain/<chain id>".
constexpr std::string_view kChainMarker = "/chain/";

std::string addressAt(const Json& params, std::size_t index) {
  const Json& value = param(params, index);
  if (!value.is_string()) throw RpcFailure(-32602, "invalid params: the address must be a string");
  if (!isAddress(value.get<std::string>())) throw RpcFailure(-32000, "invalid address");
  return value.get<std::string>();
}

bool exists(const Json& wallet, std::string_view address) {
  return findWalletAccount(wallet, address) != nullptr;
}

const Json* keypairDerivedFrom(const Json& wallet, std::string_view address) {
  for (const auto& keypair : keypairsOf(wallet))
    if (sameAddress(stringMember(keypair, "derived-from"), address)) return &keypair;
  return nullptr;
}

Json derivedAddresses(const Json& params) {
  const Json& password = param(params, 0);
  if (!password.is_string())
    throw RpcFailure(-32602, "invalid params: the password must be a string");
  checkLoggedInPassword(password.get<std::string>());
  const std::string derivedFrom = addressAt(params, 1);
  const Json& paths = param(params, 2);
  if (!paths.is_array() || paths.size() > kMaxPaths)
    throw RpcFailure(-32602, "invalid params: at most " + std::to_string(kMaxPaths) +
                                 " paths expected in an array");
  const Json wallet = loggedInWallet();
  const Json* keypair = keypairDerivedFrom(wallet, derivedFrom);
  if (keypair == nullptr) throw RpcFailure(-32000, "no keypair is derived from the address");
  const std::string xpub = stringMember(*keypair, "xpub");
  if (xpub.empty()) throw RpcFailure(-32000, "the keypair derives no addresses");
  Json out = Json::array();
  for (const auto& path : paths) {
    if (!path.is_string() || !path.get<std::string>().starts_with(kWalletRoot))
      throw RpcFailure(-32000, "a path outside the keypair's extended key");
    const Json derived = derivedAccountFromXpub(xpub, path.get<std::string>());
    const std::string address = stringMember(derived, "address");
    out.push_back({{"address", address},
                   {"public-key", stringMember(derived, "publicKey")},
                   {"path", path},
                   {"hasActivity", hasAddressActivity(address)},
                   {"alreadyCreated", exists(wallet, address)}});
  }
  return out;
}

Json addressDetails(const Json& params) {
  const Json& request = param(params, 0);
  if (!request.is_object()) throw RpcFailure(-32602, "invalid params: an object expected");
  const std::string address = stringMember(request, "address");
  if (!isAddress(address)) throw RpcFailure(-32000, "invalid address");
  const Json wallet = loggedInWallet();
  const Json* account = findWalletAccount(wallet, address);
  return Json{{"address", address},
              {"path", account != nullptr ? stringMember(*account, "path") : std::string()},
              {"hasActivity", hasAddressActivity(address)},
              {"alreadyCreated", account != nullptr}};
}

// The chain id at the end of "…/chain/<n>", or the failure of an endpoint that cannot be reached
// (the URL is not repeated: it may carry a provider's credentials).
Json chainIdForUrl(const Json& params) {
  const Json& url = param(params, 0);
  if (!url.is_string()) throw RpcFailure(-32602, "invalid params: the URL must be a string");
  const std::string& text = url.get_ref<const std::string&>();
  const auto marker = text.rfind(kChainMarker);
  const std::string digits =
      marker == std::string::npos ? std::string() : text.substr(marker + kChainMarker.size());
  if (digits.empty() || digits.size() > 18 ||
      digits.find_first_not_of("0123456789") != std::string::npos)
    throw RpcFailure(-32000, "cannot reach the RPC endpoint");
  return Json(std::stoll(digits));
}

}  // namespace

void addWalletAddressMethods(MethodTable& table) {
  table["wallet_isChecksumValidForAddress"] = [](const Json& params) {
    const std::string address = addressAt(params, 0);
    return Json(address == checksumAddress(address));
  };
  table["wallet_getDerivedAddresses"] = derivedAddresses;
  table["wallet_addressExists"] = [](const Json& params) {
    return Json(exists(loggedInWallet(), addressAt(params, 0)));
  };
  table["wallet_addressDetails"] = addressDetails;
  table["ens_getName"] = [](const Json& params) {
    if (!param(params, 0).is_number_integer())
      throw RpcFailure(-32602, "invalid params: the chain id must be an integer");
    return Json(ensEntryOfAddress(addressAt(params, 1)).name);
  };
  table["wallet_fetchChainIDForURL"] = chainIdForUrl;
}

}  // namespace standin
