/*
 * Reads collectibles and their collections, communities, owners and balances from JSON, and
 * converts their ids to and from text and JSON. Each describeRecord table ties JSON member names
 * to the fields of one record and, where a plain read is not enough, to a reader function. The
 * functions taking a JsonNode pass it to readLeniently, mostly with a reader defined here, which
 * checks the kind of the value and fills the record through its table. Nested records are read the
 * same way, one table leading to the next.
 */
#include "backend/collectibles/collectible_records.h"

#include "core/config/option_values.h"
#include "core/error.h"
#include "core/json/field_table.h"
#include "core/json/lenient_fields.h"

namespace backend::collectibles {

using namespace core::json;

namespace {

// The ordinal of an enumeration member from 0 to `last`; a non-integer counts as 0.
template <class E>
E ordinalOf(JsonReader& r, std::int64_t last, std::string_view enumName) {
  const std::int64_t ordinal = readIntOrZero(r);
  // Checked before the cast, so an ordinal outside the range raises and never becomes an
  // enumeration value. With `last` 3, the numbers 0 to 3 pass, while 4 and -1 raise.
  if (ordinal < 0 || ordinal > last)
    throw core::ValueError("invalid value for '" + std::string(enumName) +
                           "': " + std::to_string(ordinal));
  return static_cast<E>(ordinal);
}

void readDataType(JsonReader& r, CollectibleDataType& type) {
  type = ordinalOf<CollectibleDataType>(r, 3, "CollectibleDataType");
}

void readContractType(JsonReader& r, std::optional<ContractType>& type) {
  // Only null means that no type is given. A text, being no integer, counts as 0 in ordinalOf and
  // so yields the type with ordinal 0.
  if (peekValueKind(r) == JsonValueKind::Null) {
    // Peeking leaves the value in place, so the null must be skipped before returning; otherwise
    // the reader would still stand on it when the next member is due.
    skipValue(r);
    type.reset();
    return;
  }
  type = ordinalOf<ContractType>(r, 3, "ContractType");
}

// Only an integer is checked; any other value stands for the owner.
void readPrivilegesLevel(JsonReader& r, PrivilegesLevel& level) {
  if (peekValueKind(r) != JsonValueKind::Number) {
    skipValue(r);
    level = PrivilegesLevel::Owner;
    return;
  }
  level = ordinalOf<PrivilegesLevel>(r, 2, "PrivilegesLevel");
}

// Decimal text; another kind is 0.
void readDecimalAmount(JsonReader& r, UInt256& amount) {
  // Amounts travel as text because 256 bits do not fit the integer types a JSON number is usually
  // read into. collectibleUniqueIdToJson writes token ids in the same decimal form.
  std::string text;
  readValue(r, text);
  amount = core::types::fromDecimal(text);
}

void readAmountOrNone(JsonReader& r, std::optional<double>& amount) {
  // Keeps "no amount" apart from an amount of 0: null empties the optional, while 0 is stored as a
  // value.
  if (peekValueKind(r) == JsonValueKind::Null) {
    skipValue(r);
    amount.reset();
    return;
  }
  double value = 0;
  readFloatOrZero(r, value);
  amount = value;
}

// Unlike the other texts, null gives the empty address; a boolean gives none.
void readAnimationUrl(JsonReader& r, std::optional<std::string>& url) {
  if (peekValueKind(r) == JsonValueKind::Bool) {
    skipValue(r);
    url.reset();
    return;
  }
  std::string text;
  readValue(r, text);
  url = std::move(text);
}

// Steps over the value and keeps only a view of its JSON text. The view owns nothing, so the text
// behind it must stay in place until readCollectible has parsed it.
void readValueText(JsonReader& r, std::string_view& text) {
  text = skipValueText(r);
}

// A part that must be an object, `what` naming it in the failure.
template <class T>
void readObject(JsonReader& r, T& value, std::string_view what) {
  if (peekValueKind(r) != JsonValueKind::Object) raiseKindExpected(JsonValueKind::Object, what);
  readRecordValue(r, value);
}

// A part that is absent when null.
template <class T>
void readGiven(JsonReader& r, std::shared_ptr<T>& value, std::string_view what) {
  if (peekValueKind(r) == JsonValueKind::Null) {
    skipValue(r);
    value = nullptr;
    return;
  }
  // Filled on the side and assigned last: when a member raises, `value` keeps what it held and no
  // half-read record is handed out.
  auto fresh = std::make_shared<T>();
  readObject(r, *fresh, what);
  value = std::move(fresh);
}

// Declared ahead because the tables below name these readers, while their bodies read nested
// records through those same tables.
void readTraits(JsonReader& r, std::optional<std::vector<CollectibleTrait>>& traits);
void readSocials(JsonReader& r, CollectionSocials& socials);
void readOwnership(JsonReader& r, std::optional<std::vector<AccountBalance>>& ownership);
void readGivenCollectibleData(JsonReader& r, std::shared_ptr<CollectibleData>& data);
void readGivenCollectionData(JsonReader& r, std::shared_ptr<CollectionData>& data);
void readGivenCommunityData(JsonReader& r, std::shared_ptr<CollectibleCommunityData>& data);
void readMetadataTokenType(JsonReader& r, TokenType& type);
void readContractAddresses(JsonReader& r, std::map<std::int64_t, std::string>& addresses);

}  // namespace

// A collectible as read: its id is read once the required members are known to be there.
struct CollectibleFields : Collectible {
  // The raw JSON of "id", kept only between the two passes of readCollectible; it does not reach
  // the finished Collectible.
  std::string_view idText;
};

constexpr auto describeRecord(RecordTag<ContractID>) {
  // The tag carries no data and only selects the overload for a type. A member marked required()
  // fails the read when it is missing; one without the mark may be left out.
  return record<ContractID>("ContractID", field("chainID", &ContractID::chainID).required(),
                            field("address", &ContractID::address).required());
}

constexpr auto describeRecord(RecordTag<CollectibleUniqueID>) {
  using R = CollectibleUniqueID;
  return record<R>("CollectibleUniqueID",
                   field("contractID", &R::contractID).required().strictKind(),
                   field("tokenID", &R::tokenID, readDecimalAmount).required());
}

constexpr auto describeRecord(RecordTag<CollectibleTrait>) {
  using R = CollectibleTrait;
  return record<R>("CollectibleTrait", field("trait_type", &R::trait_type).required(),
                   field("value", &R::value).required(),
                   field("display_type", &R::display_type).required(),
                   field("max_value", &R::max_value).required());
}

constexpr auto describeRecord(RecordTag<CollectibleData>) {
  using R = CollectibleData;
  // Only the name has to be present, so a collectible with sparse metadata can still be read.
  return record<R>("CollectibleData:ObjectType", field("name", &R::name).required(),
                   field("description", &R::description), field("image_url", &R::imageUrl),
                   field("animation_url", &R::animationUrl, readAnimationUrl),
                   field("animation_media_type", &R::animationMediaType),
                   field("traits", &R::traits, readTraits),
                   field("background_color", &R::backgroundColor),
                   field("soulbound", &R::soulbound));
}

constexpr auto describeRecord(RecordTag<CollectionSocials>) {
  using R = CollectionSocials;
  return record<R>("CollectionSocials", field("website", &R::website).required(),
                   field("twitter_handle", &R::twitterHandle).required());
}

constexpr auto describeRecord(RecordTag<CollectionData>) {
  using R = CollectionData;
  // "socials" must be present but may be null: readSocials turns null into empty links, whereas
  // leaving the key out fails.
  return record<R>("CollectionData:ObjectType", field("name", &R::name).required(),
                   field("slug", &R::slug).required(), field("image_url", &R::imageUrl).required(),
                   field("socials", &R::socials, readSocials).required());
}

constexpr auto describeRecord(RecordTag<CollectibleCommunityData>) {
  using R = CollectibleCommunityData;
  return record<R>("CollectibleCommunityData:ObjectType", field("id", &R::id).required(),
                   field("name", &R::name).required(), field("color", &R::color).required(),
                   field("privileges_level", &R::privilegesLevel, readPrivilegesLevel).required(),
                   field("image_url", &R::imageUrl));
}

constexpr auto describeRecord(RecordTag<AccountBalance>) {
  using R = AccountBalance;
  return record<R>("AccountBalance", field("address", &R::address),
                   field("balance", &R::balance, readDecimalAmount),
                   field("txTimestamp", &R::txTimestamp));
}

constexpr auto describeRecord(RecordTag<CollectibleFields>) {
  using R = CollectibleFields;
  // The id is only captured here. If an entry has a malformed id and also lacks "data_type", the
  // missing member is therefore what gets reported.
  return record<R>("Collectible:ObjectType",
                   field("data_type", &R::dataType, readDataType).required(),
                   field("id", &R::idText, readValueText).required(),
                   field("collectible_data", &R::collectibleData, readGivenCollectibleData),
                   field("collection_data", &R::collectionData, readGivenCollectionData),
                   field("community_data", &R::communityData, readGivenCommunityData),
                   field("ownership", &R::ownership, readOwnership), field("is_first", &R::isFirst),
                   field("latest_tx_hash", &R::latestTxHash),
                   field("received_amount", &R::receivedAmount, readAmountOrNone),
                   field("contract_type", &R::contractType, readContractType));
}

constexpr auto describeRecord(RecordTag<CollectibleBalance>) {
  using R = CollectibleBalance;
  // The key is "tokenId" here but "tokenID" in CollectibleUniqueID. Neither member is required in
  // this table, so a key that does not match would go unnoticed.
  return record<R>("CollectibleBalance", field("tokenId", &R::tokenId, readDecimalAmount),
                   field("balance", &R::balance, readDecimalAmount));
}

constexpr auto describeRecord(RecordTag<CollectibleOwner>) {
  using R = CollectibleOwner;
  // The JSON key "ownerAddress" fills the field `address`. It may be missing, while
  // "tokenBalances" may not.
  return record<R>("CollectibleOwner:ObjectType", field("ownerAddress", &R::address),
                   field("tokenBalances", &R::balances).required().strictKind());
}

constexpr auto describeRecord(RecordTag<CommunityMetadataDto>) {
  using R = CommunityMetadataDto;
  return record<R>("CommunityMetadataDto", field("description", &R::description),
                   field("image", &R::image), field("symbol", &R::symbol), field("name", &R::name),
                   field("tokenType", &R::tokenType, readMetadataTokenType),
                   field("contract_addresses", &R::addresses, readContractAddresses).required());
}

namespace {

// Present, an array and not empty: each trait must be an object with its four members.
void readTraits(JsonReader& r, std::optional<std::vector<CollectibleTrait>>& traits) {
  // Resetting first gives null, a value of another kind and [] the same result. Afterwards, an
  // optional that holds a value has at least one trait in it.
  traits.reset();
  if (peekValueKind(r) != JsonValueKind::Array) {
    skipValue(r);
    return;
  }
  std::vector<CollectibleTrait> list;
  ArrayWalk walk(r);
  while (walk.next()) readObject(r, list.emplace_back(), "traits");
  if (!list.empty()) traits = std::move(list);
}

// Null gives no links.
void readSocials(JsonReader& r, CollectionSocials& socials) {
  if (peekValueKind(r) == JsonValueKind::Null) {
    skipValue(r);
    // Assigned afresh so that links already in the record do not survive a null.
    socials = CollectionSocials{};
    return;
  }
  readObject(r, socials, "socials");
}

// Absent when null; another kind than an array gives the empty list.
void readOwnership(JsonReader& r, std::optional<std::vector<AccountBalance>>& ownership) {
  // Unlike readTraits, this keeps an empty list: [] gives a value without accounts, null gives no
  // value, and callers can tell the two apart.
  if (peekValueKind(r) == JsonValueKind::Null) {
    skipValue(r);
    ownership.reset();
    return;
  }
  std::vector<AccountBalance> balances;
  readValue(r, balances);
  ownership = std::move(balances);
}

// A table calls its readers with just the JSON reader and the field, so this wrapper and the next
// two each fix the part name that readGiven puts in a failure.
void readGivenCollectibleData(JsonReader& r, std::shared_ptr<CollectibleData>& data) {
  readGiven(r, data, "collectible_data");
}

void readGivenCollectionData(JsonReader& r, std::shared_ptr<CollectionData>& data) {
  readGiven(r, data, "collection_data");
}

void readGivenCommunityData(JsonReader& r, std::shared_ptr<CollectibleCommunityData>& data) {
  readGiven(r, data, "community_data");
}

// Out of range, negative included, stands for ERC721.
void readMetadataTokenType(JsonReader& r, TokenType& type) {
  // Native and ENS bound the accepted range and ERC721 is the fallback, so nothing raises here as
  // it does in ordinalOf. A token type added after ENS would read as ERC721 until the bound is
  // moved.
  readEnumOrFallback<TokenType, TokenType::Native, TokenType::ENS, TokenType::ERC721>(r, type);
}

// Chain ids by the option rules of integers ("invalid integer: <name>" otherwise).
void readContractAddresses(JsonReader& r, std::map<std::int64_t, std::string>& addresses) {
  if (peekValueKind(r) != JsonValueKind::Object)
    raiseKindExpected(JsonValueKind::Object, "contract_addresses");
  // Collected in a local map, so a bad key or value leaves `addresses` as it was.
  std::map<std::int64_t, std::string> read;
  ObjectWalk walk(r);
  std::string scratch;
  while (walk.next()) {
    const std::int64_t chainId = core::config::parseIntValue(walk.key(scratch));
    // Indexing creates the entry. Two keys that parse to the same chain id share it, and the later
    // one is read over the earlier.
    readValue(r, read[chainId]);
  }
  addresses = std::move(read);
}

// Serves both toCollectibleUniqueID and the second pass of readCollectible, so a value that is not
// an object is reported as "id" in either case.
void readUniqueId(JsonReader& r, CollectibleUniqueID& id) {
  readObject(r, id, "id");
}

void readCollectible(JsonReader& r, std::shared_ptr<Collectible>& out) {
  CollectibleFields fields;
  readObject(r, fields, "collectible");
  // Second pass: the captured id gets a reader of its own, with the outer reader's flags so that
  // both passes follow the same rules.
  TextReader id(fields.idText, r.flags);
  readUniqueId(id.reader, fields.id);
  // The cast moves only the Collectible part into the result and leaves idText behind, a view that
  // could otherwise outlast the text it points to.
  out = std::make_shared<Collectible>(static_cast<Collectible&&>(fields));
}

// Unlike readGiven, this has no null case, so a null passed in raises. The name is a template
// argument because that leaves the two-parameter shape of the other readers given to
// readLeniently.
template <class T, const std::string_view& kWhat>
void readPart(JsonReader& r, std::shared_ptr<T>& out) {
  auto fresh = std::make_shared<T>();
  readObject(r, *fresh, kWhat);
  out = std::move(fresh);
}

// Named constants, because a reference template argument must refer to an object with static
// storage; a string literal could not be passed as kWhat.
constexpr std::string_view kCollectibleData = "collectible_data";
constexpr std::string_view kCollectionData = "collection_data";
constexpr std::string_view kCommunityData = "community_data";

void readOwner(JsonReader& r, std::shared_ptr<CollectibleOwner>& out) {
  auto fresh = std::make_shared<CollectibleOwner>();
  // Goes to readRecordValue without the kind check of readObject, so how a value that is not an
  // object is treated is decided there.
  readRecordValue(r, *fresh);
  out = std::move(fresh);
}

void readMetadata(JsonReader& r, CommunityMetadataDto& out) {
  readObject(r, out, "token metadata");
}

}  // namespace

CollectibleUniqueID toCollectibleUniqueID(const JsonNode& json) {
  return readLeniently(json, readUniqueId);
}

std::string contractIdToString(const ContractID& id) {
  // Chain 1 with address "0xab" gives "1-0xab", which toContractID splits again.
  return std::to_string(id.chainID) + "-" + id.address;
}

std::string makeCollectibleUniqueID(std::int64_t chainId, std::string_view address,
                                    std::string_view tokenId) {
  // Adds the token to the contract form: 1, "0xab" and "7" give "1-0xab-7". The parts are neither
  // checked nor escaped, and toContractID reads this form too, dropping the token.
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
  // Without a second dash, find gives npos and substr takes the whole rest, so "1-0xab" and
  // "1-0xab-7" both yield "0xab". The address is not checked, and "1-" gives an empty one.
  id.address = std::string(rest.substr(0, rest.find('-')));
  return id;
}

// Only tells whether the text parses: the id is dropped, so a caller that needs it calls
// toContractID as well. A missing dash is answered with false instead of an exception.
bool tryToContractID(std::string_view text) {
  try {
    toContractID(text);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

std::shared_ptr<Collectible> toCollectible(const JsonNode& json) {
  return readLeniently(json, readCollectible);
}

std::shared_ptr<CollectibleData> toCollectibleData(const JsonNode& json) {
  return readLeniently(json, readPart<CollectibleData, kCollectibleData>);
}

std::shared_ptr<CollectionData> toCollectionData(const JsonNode& json) {
  return readLeniently(json, readPart<CollectionData, kCollectionData>);
}

std::shared_ptr<CollectibleCommunityData> toCollectibleCommunityData(const JsonNode& json) {
  return readLeniently(json, readPart<CollectibleCommunityData, kCommunityData>);
}

std::vector<AccountBalance> toAccountBalances(const JsonNode& json) {
  // No reader is named: the vector type is enough, and its elements are read through the
  // AccountBalance table.
  return readLeniently<std::vector<AccountBalance>>(json);
}

std::shared_ptr<CollectibleOwner> toCollectibleOwners(const JsonNode& json) {
  return readLeniently(json, readOwner);
}

CommunityMetadataDto toCommunityTokenMetadata(const JsonNode& json) {
  return readLeniently(json, readMetadata);
}

JsonNode collectibleUniqueIdToJson(const std::vector<CollectibleUniqueID>& ids) {
  // Starting from an array makes an empty list come out as [] and not as null.
  JsonNode out = JsonNode::array();
  for (const auto& id : ids) {
    JsonNode contract = JsonNode::object();
    // These keys must stay spelled as in the ContractID and CollectibleUniqueID tables, so that
    // toCollectibleUniqueID can read an entry back.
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
