#include "modules/main/wallet_section/connector/request_accounts.h"

#include <array>

#include "core/json/reading.h"
#include "core/json/text_parser.h"
#include "global/text_helpers.h"

namespace modules::main::wallet_section::connector {

using core::json::JsonNode;

namespace {

// The methods that sign with the account of their first parameter.
constexpr std::array<std::string_view, 5> kFirstParameterSigners = {
    "eth_sign", "eth_signTypedData", "eth_signTypedData_v1", "eth_signTypedData_v3",
    "eth_signTypedData_v4"};
constexpr std::array<std::string_view, 2> kTransactionMethods = {"eth_sendTransaction",
                                                                 "eth_signTransaction"};

template <std::size_t N>
bool among(const std::array<std::string_view, N>& names, std::string_view name) {
  for (const auto candidate : names)
    if (candidate == name) return true;
  return false;
}

std::string parameterText(const JsonNode& params, std::size_t index) {
  return params.is_array() && index < params.size() ? core::json::textOf(params[index])
                                                    : std::string();
}

bool sameAccount(std::string_view a, std::string_view b) {
  return !a.empty() && global::equalsIgnoringAsciiCase(a, b);
}

}  // namespace

std::optional<std::string> accountNamedBy(const JsonNode& request) {
  if (!request.is_object()) return std::nullopt;
  const std::string method = core::json::optText(request, "method");
  const JsonNode* found = core::json::member(request, "params");
  const JsonNode params = found != nullptr ? *found : JsonNode();
  if (method == "personal_sign") return parameterText(params, 1);
  if (among(kFirstParameterSigners, method)) return parameterText(params, 0);
  if (among(kTransactionMethods, method)) {
    const bool hasTransaction = params.is_array() && !params.empty() && params[0].is_object();
    return hasTransaction ? core::json::optText(params[0], "from") : std::string();
  }
  return std::nullopt;
}

std::optional<std::string> accountNamedBySessionRequest(std::string_view requestJson) {
  const auto parsed = core::json::parseJsonText(requestJson);
  if (!parsed || !parsed->is_object()) return std::nullopt;
  // WalletConnect carries the call inside "params"."request".
  const JsonNode* params = core::json::member(*parsed, "params");
  const JsonNode* inner = params != nullptr ? core::json::member(*params, "request") : nullptr;
  return accountNamedBy(inner != nullptr && inner->is_object() ? *inner : *parsed);
}

std::string transactionSender(std::string_view txArgs) {
  const auto parsed = core::json::parseJsonText(txArgs);
  return parsed && parsed->is_object() ? core::json::optText(*parsed, "from") : std::string();
}

std::vector<std::string> sessionAccounts(const JsonNode& session) {
  std::vector<std::string> accounts;
  if (!session.is_object()) return accounts;
  if (std::string account = core::json::optText(session, "account"); !account.empty())
    accounts.push_back(std::move(account));
  const JsonNode* namespaces = core::json::member(session, "namespaces");
  if (namespaces == nullptr || !namespaces->is_object()) return accounts;
  for (const auto& [name, space] : namespaces->items()) {
    const JsonNode* listed = core::json::member(space, "accounts");
    if (listed == nullptr || !listed->is_array()) continue;
    for (const auto& entry : *listed) {
      const std::string text = core::json::textOf(entry);
      const auto colon = text.rfind(':');
      std::string address = colon == std::string::npos ? text : text.substr(colon + 1);
      if (!address.empty()) accounts.push_back(std::move(address));
    }
  }
  return accounts;
}

bool sessionHoldsAccount(const JsonNode& sessions, std::string_view topic,
                         std::string_view account) {
  if (!sessions.is_array()) return false;
  for (const auto& session : sessions) {
    if (!session.is_object() || core::json::optText(session, "topic") != topic) continue;
    for (const auto& held : sessionAccounts(session))
      if (sameAccount(held, account)) return true;
  }
  return false;
}

bool dappSharesAccount(const JsonNode& dapps, std::string_view url, std::string_view clientId,
                       std::string_view account) {
  if (!dapps.is_array()) return false;
  for (const auto& dapp : dapps) {
    if (!dapp.is_object() || core::json::optText(dapp, "url") != url ||
        core::json::optText(dapp, "clientId") != clientId)
      continue;
    if (sameAccount(core::json::optText(dapp, "sharedAccount"), account)) return true;
  }
  return false;
}

}  // namespace modules::main::wallet_section::connector
