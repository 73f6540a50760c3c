#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
// Applies a community send the router sent to the chain: the signals that report it, in order
// (tokens the profile's accounts received, the community a deployment of its owner and master
// tokens gave their permissions, then "communityToken.communityTokenTransactionStatusChanged");
// nothing while the stored record of a deployment is still missing. A failure (the hook's) is a
// failed transaction with that error text.
std::optional<std::vector<std::string>> applyCommunitySend(
    const Json& request, const std::string& hash, const std::string& fromAddress,
    const std::optional<std::string>& failure);
// Sends the status of an owner-token deployment again (its owner token's address or its
// pending "<hash>-owner").
void resendOwnerTokenStatus(std::int64_t chainId, std::string_view address);
// The next community send fails with this error text.
void failNextCommunityTransaction(std::string errorString);
// The failure asked for, taken by the send it applies to.
std::optional<std::string> takeCommunityFailure();

}  // namespace standin
