#pragma once

// Which wallet account (and for WalletConnect, which chain) a dApp's request would have the
// wallet sign or send for, and whether the dApp was given it: a WalletConnect session's accounts
// and chains, a connected dApp's shared account. Addresses compare without regard to letter
// case. Plain functions over JSON.

#include <cstdint>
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

// A WalletConnect session request as its checks read it.
struct SessionRequest {
  // Why it is refused whatever its session holds; empty when it can be checked.
  std::string refusal;
  // The account it signs or sends for; nothing when it signs nothing.
  std::optional<std::string> account;
  // The chain its "params"."chainId" names ("eip155:<n>"); nothing when it names none.
  std::optional<std::uint64_t> chainId;
};

// Reads a session request's text. The call is its "params"."request" or the text itself; when
// both name a method they must agree on it and on the account. Refused: a text the reader
// refuses or that is not an object, two calls that differ, a chain not "eip155:<decimal>", a
// call whose method is not a text, and a signing call whose own chain (a transaction's
// "chainId", typed data's "domain"."chainId") cannot be read or is not the request's.
SessionRequest readSessionRequest(std::string_view requestJson);

// The "from" of a transaction's JSON text; empty when it is not readable.
std::string transactionSender(std::string_view txArgs);

// The accounts of one session: its "account", and the addresses of its namespaces' accounts
// ("eip155:1:0x...").
std::vector<std::string> sessionAccounts(const core::json::JsonNode& session);

// Whether the sessions hold the session `topic` with `account` among its accounts.
bool sessionHoldsAccount(const core::json::JsonNode& sessions, std::string_view topic,
                         std::string_view account);

// The chains of one session: its "chains" (integers, decimal or "eip155:<n>" texts), and the
// chains of its namespaces' "eip155:<n>:<address>" accounts.
std::vector<std::uint64_t> sessionChains(const core::json::JsonNode& session);

// Whether the sessions hold the session `topic` with `chainId` among its chains.
bool sessionHoldsChain(const core::json::JsonNode& sessions, std::string_view topic,
                       std::uint64_t chainId);

// Whether the permitted dApps hold the dApp of `url` and `clientId` sharing `account`.
bool dappSharesAccount(const core::json::JsonNode& dapps, std::string_view url,
                       std::string_view clientId, std::string_view account);

}  // namespace modules::main::wallet_section::connector
