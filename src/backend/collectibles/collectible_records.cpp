#include "backend/collectibles/collectible_records.h"

#include "core/json/reading.h"
#include "core/config/option_values.h"
#include "core/error.h"

namespace backend::collectibles {

using namespace core::json;

namespace {

// The ordinal of an enumeration member from 0 to `last`; a non-integer counts as 0.
template <class E>
E ordinalOf(const JsonNode& value, std::int64_t last, std::string_view enumName) {
  const std::int64_t ordinal = intOf(value);
  if (ordinal < 0 || ordinal > last)
    throw core::ValueError("invalid value for '" + std::string(enumName) +
                           "': " + std::to_string(ordinal));
  return static_cast<E>(ordinal);
}

// The member when present and not null.
const JsonNode* given(const JsonNode& object, std::string_view key) {
  const JsonNode* value = member(object, key);
  return value == nullptr || value->is_null() ? nullptr : value;
}

std::optional<std::string> optionalText(const JsonNode& object, std::string_view key) {
  const JsonNode* value = given(object, key);
  if (value == nullptr) return std::nullopt;
  return textOf(*value);
}

CollectibleTrait toCollectibleTrait(const JsonNode& json) {
  objectOf(json, "traits");
  return CollectibleTrait{reqText(json, "trait_type"), reqText(json, "value"),
                          reqText(json, "display_type"), reqText(json, "max_value")};
}

}  // namespace

CollectibleUniqueID toCollectibleUniqueID(const JsonNode& json) {
  objectOf(json, "id");
  const JsonNode& contract = objectOf(required(json, "contractID"), "contractID");
  CollectibleUniqueID id;
  id.contractID.chainID = reqInt(contract, "chainID");
  id.contractID.address = reqText(contract, "address");
  id.tokenID = core::types::fromDecimal(reqText(json, "tokenID"));
  return id;
}

std::string contractIdToString(const ContractID& id) {
  return std::to_string(id.chainID) + "-" + id.address;
}

std::string makeCollectibleUniqueID(std::int64_t chainId, std::string_view address,
                                    std::string_view tokenId) {
  std::string out = std::to_string(chainId);
  out += '-';
  out += address;
  out += '-';
  out += tokenId;
  return out;
}

ContractID toContractID(std::string_view text) {
  const std::size_t dash = text.find('-');
  if (dash == std::string_view::npos)
    throw core::ValueError("contract id without address: " + std::string(text));
  ContractID id;
  id.chainID = core::config::parseIntValue(text.substr(0, dash));
  const std::string_view rest = text.substr(dash + 1);
  id.address = std::string(rest.substr(0, rest.find('-')));
  return id;
}

bool tryToContractID(std::string_view text) {
  try {
    toContractID(text);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::shared_ptr<Collectible> toCollectible(const JsonNode& json) {
  objectOf(json, "collectible");
  auto out = std::make_shared<Collectible>();
  out->dataType =
      ordinalOf<CollectibleDataType>(required(json, "data_type"), 3, "CollectibleDataType");
  out->id = toCollectibleUniqueID(required(json, "id"));
  if (const JsonNode* data = given(json, "collectible_data"))
    out->collectibleData = toCollectibleData(*data);
  if (const JsonNode* data = given(json, "collection_data"))
    out->collectionData = toCollectionData(*data);
  if (const JsonNode* data = given(json, "community_data"))
    out->communityData = toCollectibleCommunityData(*data);
  if (const JsonNode* ownership = given(json, "ownership"))
    out->ownership = toAccountBalances(*ownership);
  if (const JsonNode* first = given(json, "is_first")) out->isFirst = boolOf(*first);
  out->latestTxHash = optionalText(json, "latest_tx_hash");
  if (const JsonNode* amount = given(json, "received_amount"))
    out->receivedAmount = floatOf(*amount);
  if (const JsonNode* type = given(json, "contract_type"))
    out->contractType = ordinalOf<ContractType>(*type, 3, "ContractType");
  return out;
}

std::shared_ptr<CollectibleData> toCollectibleData(const JsonNode& json) {
  objectOf(json, "collectible_data");
  auto out = std::make_shared<CollectibleData>();
  out->name = reqText(json, "name");
  out->description = optionalText(json, "description");
  out->imageUrl = optionalText(json, "image_url");
  out->animationMediaType = optionalText(json, "animation_media_type");
  out->backgroundColor = optionalText(json, "background_color");
  // Unlike the other texts, null gives the empty address; a boolean gives none.
  if (const JsonNode* animation = member(json, "animation_url");
      animation != nullptr && !animation->is_boolean())
    out->animationUrl = textOf(*animation);
  if (const JsonNode* soulbound = given(json, "soulbound")) out->soulbound = boolOf(*soulbound);
  if (const JsonNode* traits = member(json, "traits");
      traits != nullptr && traits->is_array() && !traits->empty()) {
    std::vector<CollectibleTrait> list;
    for (const auto& trait : *traits) list.push_back(toCollectibleTrait(trait));
    out->traits = std::move(list);
  }
  return out;
}

std::shared_ptr<CollectionData> toCollectionData(const JsonNode& json) {
  objectOf(json, "collection_data");
  auto out = std::make_shared<CollectionData>();
  out->name = reqText(json, "name");
  out->slug = reqText(json, "slug");
  out->imageUrl = reqText(json, "image_url");
  const JsonNode& socials = required(json, "socials");
  if (!socials.is_null()) {
    objectOf(socials, "socials");
    out->socials.website = reqText(socials, "website");
    out->socials.twitterHandle = reqText(socials, "twitter_handle");
  }
  return out;
}

std::shared_ptr<CollectibleCommunityData> toCollectibleCommunityData(const JsonNode& json) {
  objectOf(json, "community_data");
  auto out = std::make_shared<CollectibleCommunityData>();
  out->id = reqText(json, "id");
  out->name = reqText(json, "name");
  out->color = reqText(json, "color");
  // Only an integer is checked; any other value stands for the owner.
  const JsonNode& level = required(json, "privileges_level");
  if (isInteger(level))
    out->privilegesLevel = ordinalOf<PrivilegesLevel>(level, 2, "PrivilegesLevel");
  out->imageUrl = optionalText(json, "image_url");
  return out;
}

std::vector<AccountBalance> toAccountBalances(const JsonNode& json) {
  std::vector<AccountBalance> out;
  if (!json.is_array()) return out;
  for (const auto& element : json) {
    out.push_back(AccountBalance{optText(element, "address"),
                                 core::types::fromDecimal(optText(element, "balance")),
                                 optInt(element, "txTimestamp")});
  }
  return out;
}

std::shared_ptr<CollectibleOwner> toCollectibleOwners(const JsonNode& json) {
  auto out = std::make_shared<CollectibleOwner>();
  out->address = optText(json, "ownerAddress");
  for (const auto& balance : arrayOf(required(json, "tokenBalances"), "tokenBalances")) {
    out->balances.push_back(
        CollectibleBalance{core::types::fromDecimal(optText(balance, "tokenId")),
                           core::types::fromDecimal(optText(balance, "balance"))});
  }
  return out;
}

CommunityMetadataDto toCommunityTokenMetadata(const JsonNode& json) {
  objectOf(json, "token metadata");
  CommunityMetadataDto out;
  out.description = optText(json, "description");
  out.image = optText(json, "image");
  out.symbol = optText(json, "symbol");
  out.name = optText(json, "name");
  // Out of range, negative included, stands for ERC721.
  if (const JsonNode* type = member(json, "tokenType")) {
    const std::int64_t ordinal = intOf(*type);
    out.tokenType =
        ordinal >= 0 && ordinal <= 5 ? static_cast<TokenType>(ordinal) : TokenType::ERC721;
  }
  const JsonNode& addresses = objectOf(required(json, "contract_addresses"), "contract_addresses");
  for (const auto& [chainId, address] : addresses.items())
    out.addresses[core::config::parseIntValue(chainId)] = textOf(address);
  return out;
}

JsonNode collectibleUniqueIdToJson(const std::vector<CollectibleUniqueID>& ids) {
  JsonNode out = JsonNode::array();
  for (const auto& id : ids) {
    JsonNode contract = JsonNode::object();
    contract["chainID"] = id.contractID.chainID;
    contract["address"] = id.contractID.address;
    JsonNode entry = JsonNode::object();
    entry["contractID"] = std::move(contract);
    entry["tokenID"] = core::types::toDecimal(id.tokenID);
    out.push_back(std::move(entry));
  }
  return out;
}

}  // namespace backend::collectibles
