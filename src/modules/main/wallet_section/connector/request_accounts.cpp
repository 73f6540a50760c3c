/*
 * Reads the account and chain a dApp's request would act for out of its JSON, and looks for them
 * among what a session or a connected dApp holds. readSessionRequest picks the call, takes its
 * account through accountNamedBy and lets callRefusal check the chain the call itself names.
 * sessionHoldsAccount and sessionHoldsChain then search the sessions of one topic, both drawing on
 * namespaceAccounts. No state is kept between calls. An account that cannot be read travels as an
 * empty text, which sameAccount matches with nothing.
 */
#include "modules/main/wallet_section/connector/request_accounts.h"

#include <array>
#include <charconv>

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
// A method listed here is handled in two places: accountNamedBy takes "from" and ownChainOf takes
// "chainId", both out of the first parameter.
constexpr std::array<std::string_view, 2> kTransactionMethods = {"eth_sendTransaction",
                                                                 "eth_signTransaction"};

// The size is deduced, so one helper serves both lists. The match is exact, letter case included.
template <std::size_t N>
bool among(const std::array<std::string_view, N>& names, std::string_view name) {
  for (const auto candidate : names)
    if (candidate == name) return true;
  return false;
}

// A missing parameter and params that are no array both give an empty text, which the callers
// return as an account that cannot be read.
std::string parameterText(const JsonNode& params, std::size_t index) {
  return params.is_array() && index < params.size() ? core::json::textOf(params[index])
                                                    : std::string();
}

// The decimal chain id after `prefix`; nothing when the rest is not all decimal digits or
// does not fit.
std::optional<std::uint64_t> chainOf(std::string_view text, std::string_view prefix) {
  // An empty prefix is allowed and matches any text; sessionChains uses it to read a plain "10".
  if (!text.starts_with(prefix)) return std::nullopt;
  text.remove_prefix(prefix.size());
  std::uint64_t chain = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, chain);
  // from_chars stops at the first character that is no digit without reporting an error, so stop
  // must be compared with end: "eip155:1x" would otherwise read as 1. "eip155:10" gives 10, and
  // "eip155:" leaves an empty text and gives nothing.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return chain;
}

// The texts of the accounts of a session's namespaces ("eip155:1:0x...").
std::vector<std::string> namespaceAccounts(const JsonNode& session) {
  std::vector<std::string> texts;
  const JsonNode* namespaces = core::json::member(session, "namespaces");
  if (namespaces == nullptr || !namespaces->is_object()) return texts;
  // The accounts of all namespaces go into one list and the name is not used. A namespace without
  // an accounts array is skipped and the others still count.
  for (const auto& [name, space] : namespaces->items()) {
    const JsonNode* listed = core::json::member(space, "accounts");
    if (listed == nullptr || !listed->is_array()) continue;
    for (const auto& entry : *listed) texts.push_back(core::json::textOf(entry));
  }
  return texts;
}

// Without the test for empty, an account that could not be read would equal an empty one held by a
// session or dApp.
bool sameAccount(std::string_view a, std::string_view b) {
  return !a.empty() && global::equalsIgnoringAsciiCase(a, b);
}

// The whole text as a number of `base`; nothing when a character is no digit or it does not fit.
std::optional<std::uint64_t> wholeNumber(std::string_view text, int base) {
  std::uint64_t value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, base);
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

// A chain as a call writes it: a JSON integer, hexadecimal text ("0x" first) or decimal text.
std::optional<std::uint64_t> chainNumber(const JsonNode& chain) {
  // Unsigned is asked first because a value above the signed 64-bit range would not survive the
  // signed read below.
  if (chain.is_number_unsigned()) return chain.get<std::uint64_t>();
  if (chain.is_number_integer()) {
    const auto value = chain.get<std::int64_t>();
    if (value < 0) return std::nullopt;
    return static_cast<std::uint64_t>(value);
  }
  if (!chain.is_string()) return std::nullopt;
  const std::string_view text = chain.get_ref<const std::string&>();
  // from_chars takes no "0x" of its own, so it is cut off first: "0x89" and "137" both give 137. A
  // bare "0x" leaves an empty text and gives nothing.
  if (text.starts_with("0x") || text.starts_with("0X")) return wholeNumber(text.substr(2), 16);
  return wholeNumber(text, 10);
}

// The chain a call names of its own: a transaction's "chainId", typed data's "domain"."chainId"
// (typed data given as text is read first). Absent: nothing; unreadable: false.
struct OwnChain {
  // The flag tells apart two cases with an empty chainId: a call that names no chain, which is
  // accepted, and one whose chain cannot be read, which is refused.
  bool readable = true;
  std::optional<std::uint64_t> chainId;
};

OwnChain ownChainOf(const JsonNode& call, std::string_view method) {
  const JsonNode* found = core::json::member(call, "params");
  if (found == nullptr || !found->is_array()) return {};
  const JsonNode& params = *found;
  const JsonNode* chain = nullptr;
  // Declared outside the branches because chain may point into it and is read after them.
  std::optional<JsonNode> typedData;
  // "eth_sign" is in the signers' list for its account but is left out below, so its second
  // parameter is not read as typed data. Typed data is looked for only when there is a second
  // parameter.
  if (among(kTransactionMethods, method)) {
    if (!params.empty()) chain = core::json::member(params[0], "chainId");
  } else if (among(kFirstParameterSigners, method) && method != "eth_sign" && params.size() > 1) {
    typedData = params[1].is_string() ? core::json::parseJsonText(params[1].get<std::string>())
                                      : std::optional<JsonNode>(params[1]);
    if (!typedData) return {false, std::nullopt};
    if (const JsonNode* domain = core::json::member(*typedData, "domain")) {
      // A domain that is present but no object counts as unreadable, not as absent, so the request
      // is refused.
      if (!domain->is_object()) return {false, std::nullopt};
      chain = core::json::member(*domain, "chainId");
    }
  }
  if (chain == nullptr) return {};
  const auto number = chainNumber(*chain);
  // A chain was found by now, so a missing number means it could not be read: "0x1" gives readable
  // with 1, "abc" gives not readable.
  return {number.has_value(), number};
}

// Why a call is refused beside the request's chain: a method that is not a text, or a chain of
// its own that cannot be read or is not the request's.
std::string callRefusal(const JsonNode& call, const std::optional<std::uint64_t>& requestChain) {
  const JsonNode* method = core::json::member(call, "method");
  // A node without a method is no call. This is the usual case for the outer object when the call
  // sits in "params"."request".
  if (method == nullptr) return {};
  if (!method->is_string()) return "the request's method is not a text";
  const OwnChain own = ownChainOf(call, method->get_ref<const std::string&>());
  if (!own.readable) return "the request's call names a chain that cannot be read";
  // With "eip155:1" as the request's chain and "0x89" in the transaction, 1 and 137 differ and the
  // refusal names 137.
  if (own.chainId && requestChain && *own.chainId != *requestChain)
    return "the request's call names another chain: " + std::to_string(*own.chainId);
  return {};
}

}  // namespace

std::optional<std::string> accountNamedBy(const JsonNode& request) {
  if (!request.is_object()) return std::nullopt;
  const std::string method = core::json::optText(request, "method");
  const JsonNode* found = core::json::member(request, "params");
  // Absent params become a null node, which the reads below treat like any value that is no array.
  const JsonNode params = found != nullptr ? *found : JsonNode();
  if (method == "personal_sign") return parameterText(params, 1);
  if (among(kFirstParameterSigners, method)) return parameterText(params, 0);
  if (among(kTransactionMethods, method)) {
    const bool hasTransaction = params.is_array() && !params.empty() && params[0].is_object();
    return hasTransaction ? core::json::optText(params[0], "from") : std::string();
  }
  // Nothing, unlike an empty text, makes sessionRequestRefusal skip the account check.
  return std::nullopt;
}

SessionRequest readSessionRequest(std::string_view requestJson) {
  SessionRequest request;
  // The node pointers taken below point into this value, so it must stay alive and unchanged until
  // the return.
  const auto parsed = core::json::parseJsonText(requestJson);
  if (!parsed) {
    request.refusal = "the request cannot be read";
    return request;
  }
  if (!parsed->is_object()) {
    request.refusal = "the request is not a JSON object";
    return request;
  }
  // WalletConnect carries the call inside "params"."request"; a top-level call beside it is
  // read as well, so that whichever one the interface takes has been checked.
  const JsonNode* params = core::json::member(*parsed, "params");
  const JsonNode* inner = params != nullptr ? core::json::member(*params, "request") : nullptr;
  const JsonNode* innerMethod = inner != nullptr ? core::json::member(*inner, "method") : nullptr;
  const JsonNode* outerMethod = core::json::member(*parsed, "method");
  request.account = accountNamedBy(innerMethod != nullptr ? *inner : *parsed);
  if (innerMethod != nullptr && outerMethod != nullptr) {
    const auto outerAccount = accountNamedBy(*parsed);
    // Two calls that name no account agree. If only one names an account, the first comparison
    // settles it before either optional is dereferenced.
    const bool sameAccounts =
        outerAccount.has_value() == request.account.has_value() &&
        (!outerAccount || global::equalsIgnoringAsciiCase(*outerAccount, *request.account));
    if (*innerMethod != *outerMethod || !sameAccounts) {
      request.refusal = "the request's two calls differ";
      return request;
    }
  }
  const JsonNode* chain = params != nullptr ? core::json::member(*params, "chainId") : nullptr;
  // An absent chain leaves chainId empty and is no refusal; one that is present must read in full.
  // "eip155:10" gives 10, while "eip155:0xa" is refused because the digits end at the "x".
  if (chain != nullptr) {
    request.chainId = chainOf(core::json::textOf(*chain), "eip155:");
    if (!request.chainId) {
      request.refusal = "the request's chain cannot be read";
      return request;
    }
  }
  // Each call the interface may take is checked on its own.
  for (const JsonNode* call : {inner, static_cast<const JsonNode*>(&*parsed)}) {
    // inner is null when there is no "params"."request"; then the top-level object alone is
    // checked.
    if (call == nullptr) continue;
    request.refusal = callRefusal(*call, request.chainId);
    if (!request.refusal.empty()) return request;
  }
  return request;
}

std::string transactionSender(std::string_view txArgs) {
  const auto parsed = core::json::parseJsonText(txArgs);
  return parsed && parsed->is_object() ? core::json::optText(*parsed, "from") : std::string();
}

// Duplicates stay in: an address listed under two chains appears twice, which does not matter to a
// search.
std::vector<std::string> sessionAccounts(const JsonNode& session) {
  std::vector<std::string> accounts;
  if (!session.is_object()) return accounts;
  if (std::string account = core::json::optText(session, "account"); !account.empty())
    accounts.push_back(std::move(account));
  for (const auto& text : namespaceAccounts(session)) {
    // The address follows the last colon: "eip155:1:0xAb" gives "0xAb". A text without a colon is
    // taken whole, and "eip155:1:" leaves nothing and is dropped.
    const auto colon = text.rfind(':');
    std::string address = colon == std::string::npos ? text : text.substr(colon + 1);
    if (!address.empty()) accounts.push_back(std::move(address));
  }
  return accounts;
}

bool sessionHoldsAccount(const JsonNode& sessions, std::string_view topic,
                         std::string_view account) {
  if (!sessions.is_array()) return false;
  for (const auto& session : sessions) {
    // The topic must match exactly, unlike the account. A session that matches but lacks the
    // account does not end the search.
    if (!session.is_object() || core::json::optText(session, "topic") != topic) continue;
    for (const auto& held : sessionAccounts(session))
      if (sameAccount(held, account)) return true;
  }
  return false;
}

std::vector<std::uint64_t> sessionChains(const JsonNode& session) {
  std::vector<std::uint64_t> chains;
  if (!session.is_object()) return chains;
  if (const JsonNode* listed = core::json::member(session, "chains");
      listed != nullptr && listed->is_array()) {
    for (const auto& entry : *listed) {
      if (entry.is_number_unsigned()) {
        chains.push_back(entry.get<std::uint64_t>());
      } else if (entry.is_number_integer() && entry.get<std::int64_t>() >= 0) {
        chains.push_back(static_cast<std::uint64_t>(entry.get<std::int64_t>()));
      } else {
        // The prefixed form is tried first, then plain decimal, so "eip155:10" and "10" both give
        // 10. An entry that fits neither is left out without spoiling the rest.
        const std::string text = core::json::textOf(entry);
        auto chain = chainOf(text, "eip155:");
        if (!chain) chain = chainOf(text, "");
        if (chain) chains.push_back(*chain);
      }
    }
  }
  for (const auto& text : namespaceAccounts(session)) {
    // "eip155:<n>:<address>"
    const auto colon = text.rfind(':');
    if (colon == std::string::npos) continue;
    // Cutting at the last colon turns "eip155:10:0xAb" into "eip155:10", which gives 10. With no
    // address part, "eip155:10" is cut to "eip155", fails the prefix and is skipped.
    if (const auto chain = chainOf(std::string_view(text).substr(0, colon), "eip155:"))
      chains.push_back(*chain);
  }
  return chains;
}

// Searches as sessionHoldsAccount does, but compares numbers, so the spelling of a chain no longer
// matters here.
bool sessionHoldsChain(const JsonNode& sessions, std::string_view topic, std::uint64_t chainId) {
  if (!sessions.is_array()) return false;
  for (const auto& session : sessions) {
    if (!session.is_object() || core::json::optText(session, "topic") != topic) continue;
    for (const auto held : sessionChains(session))
      if (held == chainId) return true;
  }
  return false;
}

// One entry must match on all three: url and clientId exactly, the account without regard to
// letter case. The same url under another clientId does not count.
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
