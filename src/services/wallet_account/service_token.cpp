// Balances of the wallet account service, and what a route error says about gas.
#include "core/error.h"
#include "services/wallet_account/query.h"
#include "services/wallet_account/service.h"

namespace services::wallet_account {

namespace {

// The route error of a chain whose account holds too little of the gas token.
constexpr std::string_view kNoGasErrorCode = "WR-002";

}  // namespace

void Service::onAllTokensBuilt(const std::string&) {
  // No balance build is posted before the initialisation after login brings one.
}

std::map<std::int64_t, std::string> Service::getChainsWithNoGasFromError(
    std::string_view errCode, std::string_view errDescription) const {
  using Table = std::map<std::int64_t, std::string>;
  if (errCode != kNoGasErrorCode) return {};
  return orLogged<Table>("getChainsWithNoGasFromError", {}, [&] {
    const core::json::JsonNode description = backend::readJsonValue(errDescription);
    if (!description.is_object() || !description.contains("token") ||
        !description.contains("chainId"))
      throw core::ValueError("the error description names no token and chain");
    return Table{{resultAs<std::int64_t>(description["chainId"]),
                  resultAs<std::string>(description["token"])}};
  });
}

}  // namespace services::wallet_account
