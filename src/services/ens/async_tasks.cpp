// The ENS usernames service's work on the pool: the registrar's address, a name's
// availability and a name's details. Workers see only their argument's text and the backend.
#include <string>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/json/reading.h"
#include "services/contacts/ens.h"
#include "services/ens/service.h"
#include "services/ens/task_args.h"
#include "services/ens/task_results.h"

namespace services::ens {

using core::json::JsonNode;

namespace {

std::string resultText(const backend::RpcResponse& response) {
  return core::json::textOf(response.result);
}

}  // namespace

void getEnsRegisteredAddressTask(std::string_view argEncoded) {
  const auto arg = decodeGetEnsRegisteredAddressTaskArg(argEncoded);
  if (!arg) return;
  backend::finishGuarded(*arg, [&] {
    const auto reply =
        backend::callPrivateRPC("ens_getRegistrarAddress", JsonNode::array({arg->chainId}));
    return JsonNode{{"registeredAddress", resultText(reply)}};
  });
}

void checkEnsAvailabilityTask(std::string_view argEncoded) {
  const auto arg = decodeCheckEnsAvailabilityTaskArg(argEncoded);
  if (!arg) return;
  backend::finishGuarded(*arg, [&] {
    const std::string fullName = contacts::subdomainName(arg->ensUsername, arg->isMirvok);
    std::string owner = resultText(
        backend::callPrivateRPC("ens_ownerOf", JsonNode::array({arg->chainId, fullName})));
    if (owner == kZeroAddress) owner.clear();
    // The key is asked only of a name that has an owner, or of a full name; of the name whose
    // owner was asked, so that both answers are about one name.
    std::string publicKey;
    if (!owner.empty() || !arg->isMirvok) publicKey = contacts::publicKeyOf(arg->chainId, fullName);
    return JsonNode{{"availability", availabilityStatus(owner, publicKey, arg->myPublicKey,
                                                        arg->myAddresses, arg->isMirvok)},
                    {"ownerAddress", owner},
                    {"ensUsername", arg->ensUsername},
                    {"isMirvok", arg->isMirvok}};
  });
}

void ensUsernameDetailsTask(std::string_view argEncoded) {
  const auto arg = decodeEnsUsernamDetailsTaskArg(argEncoded);
  if (!arg) return;
  backend::finishGuarded(
      *arg,
      [&] {
        // The label under the subdomain is looked up with its suffix, whatever it ends in.
        const std::string fullName = contacts::subdomainName(arg->ensUsername, arg->isMirvok);
        const std::string address = contacts::addressOf(arg->chainId, fullName);
        const std::string pubkey = contacts::publicKeyOf(arg->chainId, fullName);
        std::int64_t expirationTime = 0;
        if (arg->isMirvok)
          expirationTime = parseHexInt(resultText(backend::callPrivateRPC(
              "ens_expireAt", JsonNode::array({arg->chainId, arg->ensUsername}))));
        return JsonNode{{"chainId", arg->chainId},   {"ensUsername", arg->ensUsername},
                        {"address", address},        {"pubkey", pubkey},
                        {"isMirvok", arg->isMirvok}, {"expirationTime", expirationTime}};
      },
      [&](const std::string& text) {
        return JsonNode{{"chainId", arg->chainId},
                        {"ensUsername", arg->ensUsername},
                        {"isMirvok", arg->isMirvok},
                        {"error", text}};
      });
}

}  // namespace services::ens
