#pragma once

// Which wallet account a dApp's request would have the wallet sign or send for, and whether the
// dApp was given that account: a WalletConnect session's accounts, a connected dApp's shared
// account. Addresses compare without regard to letter case. Plain functions over JSON.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/json_node.h"

namespace modules::main::wallet_section::connector {

// The account a request ({"method", "params"}) names: the second parameter of "personal_sign",
// the first of "eth_sign" and of the typed-data methods, the "from" of a transaction's first
// parameter. Nothing for a method that signs nothing; an empty text when the account is not
// readable.
std::optional<std::string> accountNamedBy(const core::json::JsonNode& request);

// The same of a WalletConnect session request's text: its "params"."request" when it has one,
// else the request itself. Nothing for a text that is not a JSON object.
std::optional<std::string> accountNamedBySessionRequest(std::string_view requestJson);

// The "from" of a transaction's JSON text; empty when it is not readable.
std::string transactionSender(std::string_view txArgs);

// The accounts of one session: its "account", and the addresses of its namespaces' accounts
// ("eip155:1:0x...").
std::vector<std::string> sessionAccounts(const core::json::JsonNode& session);

// Whether the sessions hold the session `topic` with `account` among its accounts.
bool sessionHoldsAccount(const core::json::JsonNode& sessions, std::string_view topic,
                         std::string_view account);

// Whether the permitted dApps hold the dApp of `url` and `clientId` sharing `account`.
bool dappSharesAccount(const core::json::JsonNode& dapps, std::string_view url,
                       std::string_view clientId, std::string_view account);

}  // namespace modules::main::wallet_section::connector
