#include "services/contacts/ens.h"

#include <exception>

#include "backend/guarded.h"
#include "backend/rpc.h"

namespace services::contacts {

namespace {

std::string resolve(std::string_view method, std::int64_t chainId, std::string_view ensName) {
  return backend::guarded(
      [&]() -> std::string {
        backend::JsonNode params = backend::JsonNode::array();
        params.push_back(chainId);
        params.push_back(addDomain(ensName));
        const backend::RpcResponse response = backend::callPrivateRPC(method, params);
        return response.result.is_string() ? response.result.get<std::string>() : std::string();
      },
      [&](const std::string&) -> std::string { return {}; });
}

}  // namespace

std::string addDomain(std::string_view username) {
  if (username.ends_with(".eth")) return std::string(username);
  return std::string(username) + std::string(kEnsDomain);
}

std::string publicKeyOf(std::int64_t chainId, std::string_view ensName) {
  return resolve("ens_publicKeyOf", chainId, ensName);
}

std::string addressOf(std::int64_t chainId, std::string_view ensName) {
  return resolve("ens_addressOf", chainId, ensName);
}

}  // namespace services::contacts
