// The backend queries of the wallet account service: account and key pair lists, paired devices,
// derivation hints, capacities, a shown address, a new recovery phrase; and the check of a
// response for errors.
#include "backend/general.h"
#include "services/wallet_account/query.h"
#include "services/wallet_account/service.h"

namespace services::wallet_account {

namespace topics = core::logging::topics;
using core::json::JsonNode;

namespace {

// Sends the method without parameters and hands on only the result member. It returns by value
// because the response is a temporary that ends with this statement.
JsonNode listResult(std::string_view method) {
  return backend::callPrivateRPC(method).result;
}

}  // namespace

// Fetches the accounts and leaves out the chat ones. The empty list passed to orLogged is the
// fallback, so a caller cannot tell a failed call from a backend that has no accounts.
std::vector<Service::AccountPtr> Service::getAccounts() const {
  return orLogged<std::vector<AccountPtr>>("getAccounts", {}, [] {
    std::vector<AccountPtr> out;
    // The filter reads through the pointer before it is moved into the result; after the move,
    // account no longer owns anything.
    for (auto& account : toWalletAccountDtos(listResult("accounts_getAccounts")))
      if (isNotChatAccount(*account)) out.push_back(std::move(account));
    return out;
  });
}

// Takes the converted list as it comes, without the chat filter that getAccounts applies.
std::vector<Service::AccountPtr> Service::getWatchOnlyAccounts() const {
  return orLogged<std::vector<AccountPtr>>("getWatchOnlyAccounts", {}, [] {
    return toWalletAccountDtos(listResult("accounts_getWatchOnlyAccounts"));
  });
}

std::vector<Service::KeypairPtr> Service::getKeypairs() const {
  return orLogged<std::vector<KeypairPtr>>("getKeypairs", {}, [] {
    std::vector<KeypairPtr> out;
    const JsonNode result = listResult("accounts_getKeypairs");
    // A result of another kind, null included, gives an empty list without being treated as a
    // failure.
    if (!result.is_array()) return out;
    for (const auto& keypair : result) out.push_back(accounts::toKeypairDto(keypair));
    return out;
  });
}

// A null pointer stands for an empty uid, an unknown one and a failed call alike, so callers have
// to test the result before using it.
Service::KeypairPtr Service::getKeypairByKeyUid(std::string_view keyUid) const {
  // Answers without a backend call, and without a log line.
  if (keyUid.empty()) return nullptr;
  return backend::guarded(
      [&] {
        return accounts::toKeypairDto(
            backend::callPrivateRPC("accounts_getKeypairByKeyUID", textParams(keyUid)).result);
      },
      [&](const std::string& kind, const std::string& text) -> KeypairPtr {
        // Logged as information, not as an error, since asking for a key pair that is not known is
        // an ordinary outcome.
        LOG_INFO(topics::walletAccountService, "no known keypair", "keyUid", keyUid, "procName",
                 "getKeypairByKeyUid", "errName", kind, "errDesription", text);
        // The lambda spells out its return type because a bare nullptr would be deduced as
        // std::nullptr_t and not as KeypairPtr.
        return nullptr;
      });
}

bool Service::hasPairedDevices() const {
  return backend::guarded(
      [] { return resultAs<bool>(backend::callPrivateRPC("accounts_hasPairedDevices").result); },
      [](const std::string&, const std::string& text) {
        LOG_ERROR(topics::walletAccountService, "error: ", "errDesription", text);
        // A failed call reads the same as having no paired devices; only the log tells them apart.
        return false;
      });
}

std::string Service::resolveSuggestedPathForKeypair(std::string_view keyUid) const {
  // The first name is this method's, the second the backend's; the template argument is the type
  // the result is read as. Unlike getKeypairByKeyUid, an empty uid is passed on.
  return query<std::string>("resolveSuggestedPathForKeypair",
                            "accounts_resolveSuggestedPathForKeypair", textParams(keyUid));
}

std::int64_t Service::getNumOfAddressesToGenerateForKeypair(std::string_view keyUid) const {
  return query<std::int64_t>("getNumOfAddressesToGenerateForKeypair",
                             "accounts_getNumOfAddressesToGenerateForKeypair", textParams(keyUid));
}

std::int64_t Service::remainingAccountCapacity() const {
  // The method takes no parameters, which is written as an explicit empty array.
  return query<std::int64_t>("remainingAccountCapacity", "accounts_remainingAccountCapacity",
                             JsonNode::array());
}

std::int64_t Service::remainingKeypairCapacity() const {
  return query<std::int64_t>("remainingKeypairCapacity", "accounts_remainingKeypairCapacity",
                             JsonNode::array());
}

std::int64_t Service::remainingWatchOnlyAccountCapacity() const {
  return query<std::int64_t>("remainingWatchOnlyAccountCapacity",
                             "accounts_remainingWatchOnlyAccountCapacity", JsonNode::array());
}

void Service::addressWasShown(std::string_view address) const {
  // The backend's result is dropped. The bool is there only to give orLogged a value type, and a
  // failure does not reach the caller.
  orLogged<bool>("addressWasShown", false, [&] {
    backend::callPrivateRPC("accounts_addressWasShown", textParams(address));
    return true;
  });
}

std::string Service::getRandomMnemonic() const {
  return orLogged<std::string>("getRandomMnemonic", {}, [] {
    const backend::RpcResponse response = backend::getRandomMnemonic();
    // An error inside the response is turned into an exception, so it takes the same path as a
    // failed call and ends in an empty string. Only the error's message goes into it.
    if (response.error) throw backend::RpcException(response.error->message);
    return resultAs<std::string>(response.result);
  });
}

// Looks for an error in two places: the response's own error, and an "error" member inside an
// object result. Code -32000 with message "busy" is logged as "(-32000) busy". The second place is
// read only when the first is unset.
bool responseHasNoErrors(std::string_view procName, const backend::RpcResponse& response) {
  std::string error;
  if (response.error) {
    error = "(" + std::to_string(response.error->code) + ") " + response.error->message;
  } else if (response.result.is_object() && response.result.contains("error")) {
    error = resultAs<std::string>(response.result["error"]);
  }
  // An "error" member holding an empty text counts as success. A response error cannot be lost
  // this way, because its parentheses and code keep the text from being empty.
  if (error.empty()) return true;
  LOG_ERROR(topics::walletAccountService, "error: ", "procName", procName, "errDesription", error);
  return false;
}

}  // namespace services::wallet_account
