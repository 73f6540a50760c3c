#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "methods.h"

// The communities' token contracts of the stand-in's small chain, on communities.json:
// "communityTokens" (the stored contracts), "tokenHolders" ({chainId, contract, wallet,
// tokenIds (decimal texts) or balance (decimal text)}) and "supplies" ({chainId, address,
// remainingSupply, destructedAmount}).
namespace standin {

inline constexpr int kDeployFailed = 0;
inline constexpr int kDeployInProgress = 1;
inline constexpr int kDeployed = 2;
inline constexpr int kPrivilegesOwner = 0;
inline constexpr int kPrivilegesMaster = 1;
inline constexpr int kPrivilegesCommunity = 2;

// "0x" and `digits` hexadecimal digits, the same for a seed in every run.
std::string madeUpHex(std::string_view seed, std::size_t digits);
// Decimal text (at most 64 bits) as lower-case hexadecimal digits without "0x"; "0" for zero.
std::string decimalToHex(std::string_view decimal);
// The decimal amount of the contract a wallet holds: its balance, or its number of token ids.
std::string heldAmount(const Json& store, std::int64_t chainId, std::string_view contract,
                       std::string_view wallet);

// Where a community send's transaction goes: a deployment to its new contract (made from the
// hash), a transaction on a token to the token's contract, anything else to `fallback`.
Json communityTransactionTarget(const Json& request, std::string_view hash, const Json& fallback);
// The pending transaction's "additionalData" of a community send: a remote destruction's
// {"chainId", "contractAddress", "addresses"}; empty for the others.
std::string communityAdditionalData(const Json& request);
// A community send the router sent: after a short delay its effect on the chain is applied,
// `settled` runs (the wallet's own status report) and
// "communityToken.communityTokenTransactionStatusChanged" follows, from the library's thread.
void applyCommunitySend(const Json& request, std::string hash, std::string fromAddress,
                        std::function<void()> settled);
// Sends the status of an owner-token deployment again (its owner token's address or its
// pending "<hash>-owner").
void resendOwnerTokenStatus(std::int64_t chainId, std::string_view address);
// The next community send fails with this error text.
void failNextCommunityTransaction(std::string errorString);

}  // namespace standin
