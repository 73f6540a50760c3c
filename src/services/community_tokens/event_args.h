/*
 * Defines what the service tells the rest of the client: plain records derived from backend::Args,
 * and compile-time events that bind a name to the record its emits carry. Emitter and handler use
 * the same event constant, so a payload of another type cannot slip in between them. The aliases
 * are further names for the same types, not copies, and either name fits. Status and deploy state
 * fields start as Failed, so a record whose emitter forgets to set them never reads as a success.
 */
#pragma once

// The community tokens service's events and their argument records.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/args.h"
#include "backend/collectibles/collectible_records.h"
#include "backend/event.h"
#include "core/json/json_node.h"
#include "services/community/dto/community.h"
#include "services/community_tokens/dto/community_collectible_owner.h"
#include "services/community_tokens/dto/token_action_state.h"

namespace services::community_tokens {

using community::CommunityTokenDto;
using community::DeployState;

// The same community's tokens in two forms, typed records and JSON items. The items start as an
// empty array rather than null, so a reader can walk them without a check.
struct CommunityTokensDetailsArgs : backend::Args {
  std::string communityId;
  std::vector<CommunityTokenDto> communityTokens;
  core::json::JsonNode communityTokenJsonItems = core::json::JsonNode::array();
};

// Serves the fetched event and the loading-failed event alike. Chain id and contract address
// together identify the token, as they do in the key of TokenOwnersCache.
struct CommunityTokenOwnersArgs : backend::Args {
  std::string communityId;
  std::string contractAddress;
  std::int64_t chainId = 0;
  std::vector<CommunityCollectibleOwner> owners;
  std::string error;
};

// Chain id and contract address repeat the question, so a handler can match the answer to the
// token it asked about.
struct OwnerTokenOwnerAddressArgs : backend::Args {
  std::int64_t chainId = 0;
  std::string contractAddress;
  std::string address;      // the wallet address that holds the owner token
  std::string addressName;  // the name of the user's account with that address
};

// Carries the full token record, so a handler needs no lookup in the cache to show the token.
struct CommunityTokenDeployedArgs : backend::Args {
  CommunityTokenDto communityToken;
  std::string transactionHash;
  std::string error;
};

// Both tokens travel together because an owner deployment stores two contracts under one
// transaction hash. The hash itself is not part of this record.
struct OwnerTokenDeploymentArgs : backend::Args {
  CommunityTokenDto ownerToken;
  CommunityTokenDto masterToken;
  std::string error;
};

// Identifies the removed token only; a handler that needs its other details must have them
// already.
struct CommunityTokenRemovedArgs : backend::Args {
  std::string communityId;
  std::string contractAddress;
  std::int64_t chainId = 0;
};

// An airdrop concerns one token per record, with the transaction hash telling apart several
// airdrops of the same token.
struct AirdropArgs : backend::Args {
  CommunityTokenDto communityToken;
  std::string transactionHash;
  ContractTransactionStatus status = ContractTransactionStatus::Failed;
};

// Burns, remote destructions and the burn actions the backend reports.
struct RemoteDestructArgs : backend::Args {
  CommunityTokenDto communityToken;
  std::string transactionHash;
  ContractTransactionStatus status = ContractTransactionStatus::Failed;
  std::vector<std::string> remoteDestructAddresses;
};

// Names the token by chain id and address instead of carrying its record, so a handler that shows
// more looks the token up with that pair.
struct CommunityTokenDeployedStatusArgs : backend::Args {
  std::string communityId;
  std::string contractAddress;
  std::int64_t chainId = 0;
  std::string transactionHash;
  DeployState deployState = DeployState::Failed;
};

// One hash and one deploy state stand for both contracts: a handler cannot see one of them succeed
// and the other fail.
struct OwnerTokenDeployedStatusArgs : backend::Args {
  std::string communityId;
  std::int64_t chainId = 0;
  std::string ownerContractAddress;
  std::string masterContractAddress;
  std::string transactionHash;
  DeployState deployState = DeployState::Failed;
};

struct FinaliseOwnershipStatusArgs : backend::Args {
  bool isPending = false;
  std::string communityId;
};

// A community token or collectible that one of the user's accounts received.
struct CommunityTokenReceivedArgs : backend::Args {
  std::string name;
  std::string image;
  std::string address;
  // Its presence also decides the notification text: receivedTokenToJson writes "collectibleId"
  // only when this has a value.
  std::optional<backend::collectibles::CollectibleUniqueID> collectibleId;  // collectibles only
  std::string communityId;
  std::string communityName;
  std::int64_t chainId = 0;
  // A double keeps roughly 15 to 17 significant digits, so this is an amount to show and not one
  // to calculate balances with.
  double amount = 0;
  std::string txHash;
  std::string symbol;
  std::int64_t decimals = 0;
  bool verified = false;
  std::string tokenListID;
  bool isFirst = false;
  std::int64_t tokenType = 0;  // the token type's ordinal
  // Appears in the notification text under the key "walletAddress".
  std::string accountAddress;
  std::string accountName;
  bool isWatchOnlyAccount = false;
};

// Unlike the general record for received tokens, this one has no amount and no account.
struct OwnerTokenReceivedArgs : backend::Args {
  std::string communityId;
  std::string communityName;
  std::int64_t chainId = 0;
  std::string contractAddress;
};

// The names the main window's handlers know them by.
using CommunityTokenDeploymentArgs = CommunityTokenDeployedArgs;
using CommunityTokenDeployStatusArgs = CommunityTokenDeployedStatusArgs;
using OwnerTokenDeployStatusArgs = OwnerTokenDeployedStatusArgs;
using CommunityTokenTransactionArgs = RemoteDestructArgs;

// The events, each with the record its emits carry.
inline constexpr backend::Event<"communityTokens-communityTokenDetailsLoaded",
                                CommunityTokensDetailsArgs>
    communityTokenDetailsLoaded;
// Shares its record with the loading-failed event, so a handler learns the outcome from the event
// it listens to as well as from the error text.
inline constexpr backend::Event<"communityTokens-communityTokenOwnersFetched",
                                CommunityTokenOwnersArgs>
    communityTokenOwnersFetched;
inline constexpr backend::Event<"communityTokens-communityTokenOwnersLoadingFailed",
                                CommunityTokenOwnersArgs>
    communityTokenOwnersLoadingFailed;
inline constexpr backend::Event<"communityTokens-ownerTokenOwnerAddress",
                                OwnerTokenOwnerAddressArgs>
    ownerTokenOwnerAddress;
inline constexpr backend::Event<"communityTokens-communityTokenDeploymentStored",
                                CommunityTokenDeploymentArgs>
    communityTokenDeploymentStored;
inline constexpr backend::Event<"communityTokens-ownerTokenDeploymentStored",
                                OwnerTokenDeploymentArgs>
    ownerTokenDeploymentStored;
inline constexpr backend::Event<"communityTokens-communityTokenDeployStatus",
                                CommunityTokenDeployStatusArgs>
    communityTokenDeployStatus;
inline constexpr backend::Event<"communityTokens-ownerTokenDeployStatus",
                                OwnerTokenDeployStatusArgs>
    ownerTokenDeployStatus;
inline constexpr backend::Event<"communityTokens-communityTokenRemoved", CommunityTokenRemovedArgs>
    communityTokenRemoved;
// The burn status, burn action and remote destruction events carry one and the same record type,
// so a handler written for one fits the others.
inline constexpr backend::Event<"communityTokens-communityTokenBurnStatus",
                                CommunityTokenTransactionArgs>
    communityTokenBurnStatus;
inline constexpr backend::Event<"communityTokens-communityTokenBurnActionReceived",
                                CommunityTokenTransactionArgs>
    communityTokenBurnActionReceived;
inline constexpr backend::Event<"communityTokens-finaliseOwnershipStatus",
                                FinaliseOwnershipStatusArgs>
    finaliseOwnershipStatus;
inline constexpr backend::Event<"communityTokens-communityTokenRemoteDestructStatus",
                                CommunityTokenTransactionArgs>
    communityTokenRemoteDestructStatus;
inline constexpr backend::Event<"communityTokens-airdropStatus", AirdropArgs> airdropStatus;
// Names no record, so a handler learns that a removal failed but not for which token.
inline constexpr backend::Event<"communityTokens-removeCommunityTokenFailed">
    removeCommunityTokenFailed;
inline constexpr backend::Event<"communityTokens-communityTokenReceived",
                                CommunityTokenReceivedArgs>
    communityTokenReceived;
inline constexpr backend::Event<"communityTokens-ownerTokenReceived", OwnerTokenReceivedArgs>
    ownerTokenReceived;

}  // namespace services::community_tokens
