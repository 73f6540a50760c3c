// The send screen's chain rows and their balances, and addresses with chain prefixes.
#include <cctype>
#include <string_view>

#include "core/logging/log.h"
#include "dispatch/bridge_call.h"
#include "dispatch/dos_api.h"
#include "dispatch/qvariant.h"
#include "modules/main/wallet_section/send/module.h"
#include "modules/shared/wallet_account_item.h"
#include "services/currency/service.h"
#include "services/network/service.h"
#include "services/token/service.h"
#include "services/wallet_account/service.h"

namespace modules::main::wallet_section::send {

namespace topics = core::logging::topics;

namespace {

std::shared_ptr<services::currency::CurrencyAmount> zeroBalance() {
  return services::currency::newCurrencyAmount(0.0, "", "", 0, true);
}

// The cast matters: isxdigit is undefined for negative char values, which bytes above 127 can be.
bool isHex(char c) {
  return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

// "#" and 3, 6 or 8 hex digits, or a colour name of letters; anything else is not taken into
// rich text.
bool isColour(std::string_view colour) {
  if (colour.empty()) return false;
  if (colour.front() == '#') {
    const auto digits = colour.substr(1);
    if (digits.size() != 3 && digits.size() != 6 && digits.size() != 8) return false;
    for (const char c : digits)
      if (!isHex(c)) return false;
    return true;
  }
  for (const char c : colour)
    if (!std::isalpha(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

// The first balance matching both account and token key is used; nothing is summed. An empty key,
// a missing service or no match gives zero, still in the format of the key.
std::shared_ptr<services::currency::CurrencyAmount> Module::getTokenBalance(
    const std::string& address, const std::string& tokenKey) {
  double amount = 0.0;
  if (!tokenKey.empty() && services_.walletAccountService) {
    const services::wallet_account::AccountTokenBalance* found = nullptr;
    for (const auto& group : services_.walletAccountService->groupedAssets()) {
      if (!group) continue;
      for (const auto& balance : group->balancesPerAccount) {
        if (balance && balance->account == address && balance->tokenKey == tokenKey) {
          found = balance.get();
          break;
        }
      }
      if (found) break;
    }
    if (found) {
      const auto token =
          services_.tokenService ? services_.tokenService->getTokenByKey(tokenKey) : nullptr;
      // Stored balances count the token's smallest unit: 1500000 with 6 decimals becomes 1.5. When
      // the token is unknown or has 0 decimals, the stored number is taken as it is.
      amount = token && token->decimals != 0
                   ? services::currency::toFloatWithDecimals(token->decimals, found->balance)
                   : core::types::toFloat(found->balance);
    }
  }
  const auto format = services_.currencyService
                          ? services_.currencyService->getCurrencyFormat(tokenKey)
                          : services::currency::CurrencyFormatDto{};
  return shared::currencyAmountToItem(amount, format);
}

// Resolves the chosen group and the chain to one token, then reads the selected sender's balance
// of it. No group chosen is a normal state and gives zero silently; a group without a token on
// that chain gives zero and is logged.
std::shared_ptr<services::currency::CurrencyAmount> Module::getTokenBalanceForChainId(
    std::int64_t chainId) {
  const std::string& groupKey = view_->getSelectedAssetKey();
  if (groupKey.empty()) return zeroBalance();
  const auto token = services_.tokenService
                         ? services_.tokenService->getTokenByGroupKeyAndChainId(groupKey, chainId)
                         : nullptr;
  if (!token) {
    LOG_ERROR(topics::walletSendModule, "no token found for group key and chain id", "groupKey",
              groupKey, "chainId", chainId);
    return zeroBalance();
  }
  return getTokenBalance(view_->getSelectedSenderAccountAddress(), token->key);
}

// Both row lists are built locally and set together at the end, so the early returns leave the
// pickers as they were. Rows hold balances read at this call and do not follow a later change of
// sender or group.
void Module::refreshNetworks() {
  const auto networks = services_.networkService ? services_.networkService->getCurrentNetworks()
                                                 : std::vector<services::network::NetworkItemPtr>{};
  const std::string& groupKey = view_->getSelectedAssetKey();
  const std::string& sender = view_->getSelectedSenderAccountAddress();
  std::vector<NetworkRouteItem> fromRows;
  std::vector<NetworkRouteItem> toRows;
  if (groupKey.empty()) {
    // Without a group, each network gets a row, and one amount object is shared by them all.
    const auto balance = getTokenBalance(sender, "");
    for (const auto& network : networks) {
      if (!network) continue;
      fromRows.push_back(
          initNetworkRouteItem(network->chainId(), network->layer(), false, balance, ""));
      toRows.push_back(
          initNetworkRouteItem(network->chainId(), network->layer(), false, balance, ""));
    }
  } else {
    const auto tokens = services_.tokenService
                            ? services_.tokenService->getTokensByGroupKey(groupKey)
                            : std::vector<services::token::TokenItemPtr>{};
    if (tokens.empty()) {
      LOG_ERROR(topics::walletSendModule, "no tokens found for group key", "groupKey", groupKey);
      return;
    }
    if (tokens.size() == 1) {
      LOG_ERROR(topics::walletSendModule, "cannot bridge - only one token found for group key",
                "groupKey", groupKey);
      return;
    }
    // Rows follow the order of the tokens, not of the networks. With tokens on chains 1, 10 and
    // 137 and current networks 1 and 10, two rows result and the third token is logged.
    for (const auto& token : tokens) {
      if (!token) continue;
      services::network::NetworkItemPtr network;
      for (const auto& candidate : networks)
        if (candidate && candidate->chainId() == token->chainId) {
          network = candidate;
          break;
        }
      if (!network) {
        LOG_ERROR(topics::walletSendModule, "network not found for token", "tokenKey", token->key);
        continue;
      }
      const auto balance = getTokenBalance(sender, token->key);
      fromRows.push_back(
          initNetworkRouteItem(network->chainId(), network->layer(), false, balance, ""));
      toRows.push_back(
          initNetworkRouteItem(network->chainId(), network->layer(), false, balance, ""));
    }
  }
  view_->fromNetworksRouteModel().setItems(std::move(fromRows));
  view_->toNetworksRouteModel().setItems(std::move(toRows));
}

// The match is exact, case included; 0 means no such network or no network service.
std::int64_t Module::getNetworkChainId(const std::string& shortName) {
  if (!services_.networkService) return 0;
  for (const auto& network : services_.networkService->getCurrentNetworks())
    if (network && network->shortName() == shortName) return network->chainId();
  return 0;
}

// Colours the chain prefixes of an address for rich text and, on request, makes their chains the
// preferred ones of the target picker. For eth:0xabc, eth is put in its network's colour, a colon
// is added after it, and 0xabc follows uncoloured.
std::string Module::splitAndFormatAddressPrefix(const std::string& text, bool updateInStore) {
  const auto& api = dispatch::dosApi();
  const auto networks = services_.networkService ? services_.networkService->getCurrentNetworks()
                                                 : std::vector<services::network::NetworkItemPtr>{};
  std::string result;
  std::vector<std::int64_t> chainIds;
  // Input is made plain before splitting, and each part kept is escaped again on output, because
  // the result is read as rich text.
  for (const auto& part : colonSplit(dispatch::convertBridgeText(api.dos_plain_text, text))) {
    // Checked for this lower-case start only, not for length or digits; no colon is added after
    // it.
    if (part.starts_with("0x")) {
      result += dispatch::convertBridgeText(api.dos_escape_html, part);
      continue;
    }
    services::network::NetworkItemPtr network;
    for (const auto& candidate : networks)
      if (candidate && candidate->shortName() == part) {
        network = candidate;
        break;
      }
    // An unknown prefix is left out of both the text and the chain list. So is one whose colour
    // fails the test, since the colour goes into the style attribute unescaped.
    if (!network || !isColour(network->chainColor())) continue;
    chainIds.push_back(getNetworkChainId(part));
    result += "<span style='color: " + network->chainColor() + "'>" +
              dispatch::convertBridgeText(api.dos_escape_html, part) + "</span>:";
  }
  if (updateInStore) {
    std::string preferred;
    if (!chainIds.empty()) {
      preferred = joinedChainIds(chainIds);
    } else {
      // With no recognised prefix, the first layer 1 network is preferred, or 0 when there is
      // none.
      std::int64_t layerOne = 0;
      for (const auto& network : networks)
        if (network && network->layer() == 1) {
          layerOne = network->chainId();
          break;
        }
      preferred = std::to_string(layerOne);
    }
    view_->toNetworksRouteModel().updateRoutePreferredChains(preferred);
  }
  return "<a><p>" + result + "</a></p>";
}

}  // namespace modules::main::wallet_section::send
