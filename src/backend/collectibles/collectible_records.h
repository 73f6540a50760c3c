#pragma once

// Collectibles (non-fungible and semi-fungible tokens) as the backend reports them: in the
// results of collectible queries, in the owner lists of community tokens and in the community
// records' token metadata; and the two text forms that name a contract and one collectible.
//
// The readers take a JSON value already parsed. A required member that is missing fails with
// "key not found: <key>"; a value that must be an object or an array and is not fails naming
// what was expected; an enumeration ordinal out of range fails. Elsewhere a member of the wrong
// kind gives the empty text, 0 or false. Nothing is logged here and no partial record is given.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/json_node.h"
#include "core/types/token_type.h"
#include "core/types/uint256.h"

namespace backend::collectibles {

using core::json::JsonNode;
using core::types::TokenType;
using core::types::UInt256;

// How much of a collectible was fetched.
enum class CollectibleDataType : std::uint8_t { UniqueID, Header, Details, CommunityHeader };

enum class ContractType : std::uint8_t {
  ContractTypeUnknown,
  ContractTypeERC20,
  ContractTypeERC721,
  ContractTypeERC1155,
};

enum class CollectiblePreferencesItemType : std::uint8_t {
  NonCommunityCollectible = 1,
  CommunityCollectible = 2,
  Collection = 3,
  Community = 4,
};

// Shared with the community records.
enum class PrivilegesLevel : std::uint8_t { Owner, Master, Community };

struct ContractID {
  std::int64_t chainID = 0;
  std::string address;
};

struct CollectibleUniqueID {
  ContractID contractID;
  UInt256 tokenID;
};

struct CollectibleTrait {
  std::string trait_type;
  std::string value;
  std::string display_type;
  std::string max_value;
};

struct CollectibleData {
  std::string name;
  std::optional<std::string> description;
  std::optional<std::string> imageUrl;
  std::optional<std::string> animationUrl;
  std::optional<std::string> animationMediaType;
  std::optional<std::vector<CollectibleTrait>> traits;
  std::optional<std::string> backgroundColor;
  std::optional<bool> soulbound;
};

struct CollectionSocials {
  std::string website;
  std::string twitterHandle;
};

struct CollectionData {
  std::string name;
  std::string slug;
  std::string imageUrl;
  CollectionSocials socials;
};

struct CollectibleCommunityData {
  std::string id;
  std::string name;
  std::string color;
  PrivilegesLevel privilegesLevel = PrivilegesLevel::Owner;
  std::optional<std::string> imageUrl;
};

// One owner account of a collectible.
struct AccountBalance {
  std::string address;
  UInt256 balance;
  std::int64_t txTimestamp = 0;
};

// The optional parts are absent (null, nullopt) when the backend left them out or sent null.
struct Collectible {
  CollectibleDataType dataType = CollectibleDataType::UniqueID;
  CollectibleUniqueID id;
  std::shared_ptr<CollectibleData> collectibleData;
  std::shared_ptr<CollectionData> collectionData;
  std::shared_ptr<CollectibleCommunityData> communityData;
  std::optional<std::vector<AccountBalance>> ownership;
  std::optional<bool> isFirst;
  std::optional<std::string> latestTxHash;
  std::optional<double> receivedAmount;
  std::optional<ContractType> contractType;
};

struct CollectibleBalance {
  UInt256 tokenId;
  UInt256 balance;
};

struct CollectibleOwner {
  std::string address;
  std::vector<CollectibleBalance> balances;
};

// The reply of an owners query: {"contractAddress", "owners": [owner, ...]}.
struct CollectibleContractOwnership {
  std::string contractAddress;
  std::vector<std::shared_ptr<CollectibleOwner>> owners;
};

// The user's display preference of one collectible row; its JSON form belongs to the
// collectible service ("type" is the item type's ordinal).
struct CollectiblePreferences {
  CollectiblePreferencesItemType itemType = CollectiblePreferencesItemType::NonCommunityCollectible;
  std::string key;
  std::int64_t position = 0;
  bool visible = false;
};

// One entry of a community's token metadata.
struct CommunityMetadataDto {
  std::map<std::int64_t, std::string> addresses;  // chain id -> contract address
  std::string description;
  std::string image;
  std::string symbol;
  std::string name;
  TokenType tokenType = TokenType::Native;
};

// The social links of one collection as the collectible details screen receives them.
struct CollectionSocialsMessage {
  CollectionSocials socials;
  ContractID id;
};

// "<chain id>-<address>".
std::string contractIdToString(const ContractID& id);
// "<chain id>-<address>-<token id>"; the address is used as given, letter case included.
std::string makeCollectibleUniqueID(std::int64_t chainId, std::string_view address,
                                    std::string_view tokenId);
// The text split at every "-": the first part a decimal chain id ("invalid integer: <part>"
// otherwise), the second the address, further parts ignored. A text without a second part
// fails. Raises core::ValueError.
ContractID toContractID(std::string_view text);
bool tryToContractID(std::string_view text);

// {"contractID": {"chainID", "address"}, "tokenID": decimal text}, every member required.
CollectibleUniqueID toCollectibleUniqueID(const JsonNode& json);
std::shared_ptr<Collectible> toCollectible(const JsonNode& json);
std::shared_ptr<CollectibleData> toCollectibleData(const JsonNode& json);
std::shared_ptr<CollectionData> toCollectionData(const JsonNode& json);
std::shared_ptr<CollectibleCommunityData> toCollectibleCommunityData(const JsonNode& json);
// A value that is not an array gives the empty list; every member is lenient.
std::vector<AccountBalance> toAccountBalances(const JsonNode& json);
// One element of an owners reply's "owners"; "tokenBalances" must be an array.
std::shared_ptr<CollectibleOwner> toCollectibleOwners(const JsonNode& json);
CommunityMetadataDto toCommunityTokenMetadata(const JsonNode& json);

// Token ids as decimal text.
JsonNode collectibleUniqueIdToJson(const std::vector<CollectibleUniqueID>& ids);

}  // namespace backend::collectibles
