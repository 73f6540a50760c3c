#pragma once

// The texts QML hands the fee requests, read into what the requests carry, and the parameters
// of a community's owner and master tokens. Each reader raises core::ValueError on text of
// another shape, so that a request is made whole or not at all.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backend/router/router_records.h"
#include "core/types/uint256.h"
#include "services/community/dto/join_permissions.h"

namespace modules::main::communities::tokens {

// One element of an airdrop list: the token's unique key ("<chain id>_<address>") and its
// amount as decimal text.
struct AirdropEntry {
  std::string contractUniqueKey;
  std::string amount;
};

// A JSON array of objects with "contractUniqueKey" and "amount"; a member that is not text
// reads as empty text.
std::vector<AirdropEntry> readAirdropList(std::string_view tokensJsonString);
// A JSON array of texts.
std::vector<std::string> readWalletAddresses(std::string_view walletsJsonString);
// A JSON array of objects with "walletAddress" and "amount"; an amount that is not a JSON
// integer counts 0, a wallet that is not text is empty.
std::vector<services::community::WalletAndAmount> readBurnList(
    std::string_view collectiblesToBurnJsonString);
// The local path of the crop's "imagePath" (a file URI or a path); a JSON object with a text
// "imagePath" is expected.
std::string readImagePath(std::string_view imageCropInfoJson);
// Decimal text as a token supply or amount; raises beyond 2^256 - 1.
core::types::UInt256 readSupply(std::string_view supply);
// The community id in its other key form and "/"; raises for an id the conversions cannot read.
std::string tokenUriOf(std::string_view communityId);

// The owner token's and the master token's parameters for a community of that name: names
// and symbols from the name, both with the token URI and the community id.
std::pair<backend::router::DeploymentParameters, backend::router::DeploymentParameters>
ownerAndMasterParams(std::string_view communityName, std::string_view communityId,
                     std::string_view tokenUri);

}  // namespace modules::main::communities::tokens
