/*
 * Reads the activity service's JSON answers into typed records. An entry passes through two steps:
 * a raw record that notes which fields were there, then the final entry, which insists on some of
 * them and fills in others. The parse functions at the end use this for pages and session updates,
 * and read the side lists and the oldest timestamp directly. Small helpers set how strict each
 * read is: some replace a value of the wrong kind by a default, others raise, and an exception
 * from one element abandons the whole answer.
 */
#include "backend/activity/activity_records.h"

#include <utility>

#include "core/error.h"
#include "core/logging/log.h"
#include "core/logging/values.h"

namespace backend::activity {

namespace {

using Kind = JsonNode::value_t;

// The lenient reads: 0, empty text or false for a value of another kind.
std::int64_t intOf(const JsonNode& node) {
  // True for signed and unsigned integers but not for floating-point numbers, so 1.5 reads as 0.
  return node.is_number_integer() ? node.get<std::int64_t>() : 0;
}
std::string textOf(const JsonNode& node) {
  return node.is_string() ? node.get<std::string>() : std::string();
}
bool truthOf(const JsonNode& node) {
  return node.is_boolean() && node.get<bool>();
}

std::string_view kindOf(const JsonNode& node) {
  return core::logging::jsonKindName(node.type());
}

// Hands back the same reference it was given, so a check can be wrapped around a lookup in one
// expression; `what` only names the value in the message.
const JsonNode& requireObject(const JsonNode& node, std::string_view what) {
  if (!node.is_object())
    throw core::ValueError(std::string(what) + " is not an object but " +
                           std::string(kindOf(node)));
  return node;
}

// The reference points into `node`, so it is good only as long as that document lives and isn't
// changed.
const JsonNode& required(const JsonNode& node, const std::string& key) {
  const auto it = node.find(key);
  if (it == node.end()) throw core::KeyError("key not found: " + key);
  return *it;
}

// nullptr means the key is missing. A key holding null still gives a pointer, and the reader
// applied to it decides what null means.
const JsonNode* present(const JsonNode& node, const std::string& key) {
  const auto it = node.find(key);
  return it == node.end() ? nullptr : &*it;
}

// For fields where null means the same as a missing key.
const JsonNode* presentNotNull(const JsonNode& node, const std::string& key) {
  const JsonNode* value = present(node, key);
  return value != nullptr && !value->is_null() ? value : nullptr;
}

// Being noreturn, it lets callers use the value right after the check without an else branch.
[[noreturn]] void wrongKind(std::string_view wanted, std::string_view path, const JsonNode& got) {
  throw core::ValueError("Incorrect JSON kind. Wanted '" + std::string(wanted) + "' in '" +
                         std::string(path) + "' but got '" + std::string(kindOf(got)) + "'.");
}

// Strict, unlike textOf: another kind raises, and so does text that isn't exactly 20 bytes of
// hexadecimal. `key` only serves the message.
Address readAddress(const JsonNode& node, std::string_view key) {
  if (!node.is_string()) throw core::ValueError(std::string(key) + " should be a string");
  return hexToAddress(node.get_ref<const std::string&>());
}

// A value that isn't a string is handed on as empty text, so fromHex alone decides the outcome.
UInt256 readAmount(const JsonNode& node) {
  return core::types::fromHex(node.is_string() ? node.get_ref<const std::string&>() : "");
}

// Both tokenType and chainId must be there, though a value of the wrong kind reads as 0. The
// address and tokenId may be missing or null, but any other value has to be a string.
ActivityToken readToken(const JsonNode& node) {
  requireObject(node, "token");
  ActivityToken token;
  token.tokenType = static_cast<core::types::TokenType>(intOf(required(node, "tokenType")));
  token.chainId = intOf(required(node, "chainId"));
  if (const JsonNode* address = presentNotNull(node, "address"))
    token.address = readAddress(*address, "address");
  if (const JsonNode* tokenId = presentNotNull(node, "tokenId")) {
    if (!tokenId->is_string()) wrongKind("{JString}", ".tokenId", *tokenId);
    token.tokenId = tokenId->get<std::string>();
  }
  return token;
}

// Three outcomes: a missing key raises, null gives empty text, and any other kind than a string
// raises. The leading dot in the messages is the path from the transaction object.
std::string strictText(const JsonNode& node, const std::string& key) {
  const auto it = node.find(key);
  if (it == node.end()) throw core::KeyError("key not found: ." + key);
  if (it->is_null()) return {};
  if (!it->is_string()) wrongKind("{JString, JNull}", "." + key, *it);
  return it->get<std::string>();
}

// Used for the transaction inside an entry. All three keys must be present, and chainId must be an
// integer, with null not accepted there.
TransactionIdentityPtr readTransactionStrict(const JsonNode& node) {
  if (!node.is_object()) wrongKind("{JObject}", "", node);
  auto identity = std::make_shared<TransactionIdentityDto>();
  const auto chainId = node.find("chainId");
  if (chainId == node.end()) throw core::KeyError("key not found: .chainId");
  if (!chainId->is_number_integer()) wrongKind("{JInt}", ".chainId", *chainId);
  identity->chainId = chainId->get<std::int64_t>();
  identity->hash = strictText(node, "hash");
  identity->address = strictText(node, "address");
  return identity;
}

// Used for the removed list of a session update. A missing key keeps the field's default and a
// wrong kind gives 0 or empty text; only an element that isn't an object raises.
TransactionIdentityDto readTransactionLenient(const JsonNode& node) {
  requireObject(node, "transaction identity");
  TransactionIdentityDto identity;
  if (const JsonNode* chainId = present(node, "chainId")) identity.chainId = intOf(*chainId);
  if (const JsonNode* hash = present(node, "hash")) identity.hash = textOf(*hash);
  if (const JsonNode* address = present(node, "address")) identity.address = textOf(*address);
  return identity;
}

ErrorCode readErrorCode(const JsonNode& node) {
  const JsonNode& value = required(node, "errorCode");
  const std::int64_t code = value.is_number_integer() ? value.get<std::int64_t>() : 0;
  // The kind is tested again because a non-integer was replaced by 0 above. An unsigned value too
  // big for int64 turns negative when read and fails the lower bound, so only 1, 2 and 3 reach the
  // cast.
  if (!value.is_number_integer() || code < 1 || code > 3)
    throw core::RangeError("errorCode out of range: " + value.dump());
  return static_cast<ErrorCode>(code);
}

// Makes an optional field mandatory: an empty one raises instead of being given a default.
template <class T>
T valueOf(const std::optional<T>& value) {
  if (!value) throw core::ValueError("Can't obtain a value from a `none`");
  return *value;
}

ActivityEntryDto entryOf(const JsonNode& node) {
  return toActivityEntryDto(toRawActivityEntryDto(node));
}

}  // namespace

std::string_view errorCodeName(ErrorCode code) {
  switch (code) {
    case ErrorCode::ErrorCodeSuccess:
      return "ErrorCodeSuccess";
    case ErrorCode::ErrorCodeTaskCanceled:
      return "ErrorCodeTaskCanceled";
    case ErrorCode::ErrorCodeFailed:
      return "ErrorCodeFailed";
  }
  // Reached only by a value that matches no enumerator, which the language allows an enum to hold;
  // it is named as a failure.
  return "ErrorCodeFailed";
}

Address hexToAddress(std::string_view text) {
  // At most one prefix is removed, and the length is checked after that, so 40 bare digits and
  // "0x" with 40 digits are both accepted.
  if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
  if (text.size() < 40) throw core::ValueError("hex string too short");
  if (text.size() > 40) throw core::ValueError("hex string too long");
  const auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    throw core::ValueError(std::string(1, c) + " is not a hexadecimal character");
  };
  Address address{};
  // Two digits make one byte, the first being the high half: "1f" gives 1 << 4 | 15 = 31. The
  // length check above keeps the index 2 * i + 1 at 39 or below.
  for (std::size_t i = 0; i < address.size(); ++i)
    address[i] = static_cast<std::uint8_t>(digit(text[2 * i]) << 4 | digit(text[2 * i + 1]));
  return address;
}

// Only payloadType and key are demanded here. Other fields are set when their key is found, so an
// empty optional tells the next step that the answer left it out.
RawActivityEntryDto toRawActivityEntryDto(const JsonNode& node) {
  requireObject(node, "activity entry");
  RawActivityEntryDto raw;
  raw.payloadType = static_cast<PayloadType>(intOf(required(node, "payloadType")));
  raw.key = textOf(required(node, "key"));
  if (const JsonNode* transaction = presentNotNull(node, "transaction"))
    raw.transaction = readTransactionStrict(*transaction);
  if (const JsonNode* id = present(node, "id")) raw.id = intOf(*id);
  if (const JsonNode* type = present(node, "activityType"))
    raw.activityType = static_cast<ActivityType>(intOf(*type));
  if (const JsonNode* status = present(node, "activityStatus"))
    raw.activityStatus = static_cast<ActivityStatus>(intOf(*status));
  if (const JsonNode* timestamp = present(node, "timestamp")) raw.timestamp = intOf(*timestamp);
  if (const JsonNode* amount = present(node, "amountOut")) raw.amountOut = readAmount(*amount);
  if (const JsonNode* amount = present(node, "amountIn")) raw.amountIn = readAmount(*amount);
  // Tokens go through present, so a null token reaches readToken and raises, while a null sender
  // or chain id further down is passed over.
  if (const JsonNode* token = present(node, "tokenOut")) raw.tokenOut = readToken(*token);
  if (const JsonNode* token = present(node, "tokenIn")) raw.tokenIn = readToken(*token);
  if (const JsonNode* symbol = present(node, "symbolOut")) raw.symbolOut = textOf(*symbol);
  if (const JsonNode* symbol = present(node, "symbolIn")) raw.symbolIn = textOf(*symbol);
  if (const JsonNode* name = present(node, "nftName")) raw.nftName = textOf(*name);
  if (const JsonNode* url = present(node, "nftUrl")) raw.nftUrl = textOf(*url);
  if (const JsonNode* community = present(node, "communityId"))
    raw.communityId = textOf(*community);
  if (const JsonNode* sender = presentNotNull(node, "sender"))
    raw.sender = readAddress(*sender, "sender");
  if (const JsonNode* recipient = presentNotNull(node, "recipient"))
    raw.recipient = readAddress(*recipient, "recipient");
  // Skipping null keeps the field unset; intOf would otherwise turn it into chain 0.
  if (const JsonNode* chain = presentNotNull(node, "chainIdOut")) raw.chainIdOut = intOf(*chain);
  if (const JsonNode* chain = presentNotNull(node, "chainIdIn")) raw.chainIdIn = intOf(*chain);
  if (const JsonNode* transfer = presentNotNull(node, "transferType"))
    raw.transferType = static_cast<TransferType>(intOf(*transfer));
  if (const JsonNode* contract = presentNotNull(node, "interactedContractAddress"))
    raw.interactedContractAddress = readAddress(*contract, "interactedContractAddress");
  if (const JsonNode* spender = presentNotNull(node, "approvalSpender"))
    raw.approvalSpender = readAddress(*spender, "approvalSpender");
  if (const JsonNode* isNew = present(node, "isNew")) raw.isNew = truthOf(*isNew);
  return raw;
}

ActivityEntryDto toActivityEntryDto(const RawActivityEntryDto& raw) {
  ActivityEntryDto entry;
  entry.payloadType = raw.payloadType;
  entry.key = raw.key;
  // Copies the pointer, so the raw record and the entry share one transaction object.
  entry.transaction = raw.transaction;
  entry.tokenOut = raw.tokenOut;
  entry.tokenIn = raw.tokenIn;
  entry.symbolOut = raw.symbolOut;
  entry.symbolIn = raw.symbolIn;
  entry.sender = raw.sender;
  entry.recipient = raw.recipient;
  entry.chainIdOut = raw.chainIdOut;
  entry.chainIdIn = raw.chainIdIn;
  entry.transferType = raw.transferType;
  entry.communityId = raw.communityId;
  entry.interactedContractAddress = raw.interactedContractAddress;
  entry.approvalSpender = raw.approvalSpender;
  entry.isNew = raw.isNew;
  // A missing id becomes 0, but a missing type, status or timestamp raises through valueOf, which
  // makes these three mandatory for an entry.
  entry.id = raw.id.value_or(0);
  entry.activityType = valueOf(raw.activityType);
  entry.activityStatus = valueOf(raw.activityStatus);
  entry.timestamp = valueOf(raw.timestamp);
  // A missing amount becomes a default UInt256, so readers of the entry have no optional to
  // unwrap.
  entry.amountOut = raw.amountOut.value_or(UInt256());
  entry.amountIn = raw.amountIn.value_or(UInt256());
  return entry;
}

FilterResponse parseFilterResponse(const JsonNode& node) {
  requireObject(node, "FilterResponse");
  FilterResponse response;
  // A missing or null list gives an empty page without a log line; another kind is logged and
  // gives an empty page too. The rest of the answer is still read in each case.
  if (const JsonNode* activities = present(node, "activities")) {
    if (activities->is_array()) {
      response.activities.reserve(activities->size());
      // One entry that can't be converted raises out of the loop, and no partial page is returned.
      for (const auto& element : *activities) response.activities.push_back(entryOf(element));
    } else if (!activities->is_null()) {
      LOG_ERROR(core::logging::noTopic,
                "Invalid activities field in FilterResponse; kind: ", "kind", kindOf(*activities));
    }
  }
  // Both offset and errorCode must be present even when the page is empty, whereas hasMore may be
  // missing and then keeps its default.
  response.offset = intOf(required(node, "offset"));
  if (const JsonNode* hasMore = present(node, "hasMore")) response.hasMore = truthOf(*hasMore);
  response.errorCode = readErrorCode(node);
  return response;
}

// Something other than an array is logged and gives no updates, null included. Within an array, an
// element that isn't an object raises.
std::vector<EntryUpdate> parseEntryUpdates(const JsonNode& node) {
  std::vector<EntryUpdate> updates;
  if (!node.is_array()) {
    LOG_ERROR(core::logging::noTopic, "Expected array, got: ", "kind", kindOf(node));
    return updates;
  }
  for (const auto& element : node) {
    requireObject(element, "entry update");
    EntryUpdate update;
    if (const JsonNode* pos = present(element, "pos")) update.pos = intOf(*pos);
    // An update without an entry is kept with the field's default; one that has the key must
    // convert fully, so null raises here.
    if (const JsonNode* entry = present(element, "entry")) update.entry = entryOf(*entry);
    updates.push_back(std::move(update));
  }
  return updates;
}

// Follows the same rule for a non-array as the entry updates, but reads its elements leniently.
std::vector<TransactionIdentityDto> parseTransactionIdentities(const JsonNode& node) {
  std::vector<TransactionIdentityDto> identities;
  if (!node.is_array()) {
    LOG_ERROR(core::logging::noTopic, "Expected array, got: ", "kind", kindOf(node));
    return identities;
  }
  for (const auto& element : node) identities.push_back(readTransactionLenient(element));
  return identities;
}

// All three members are optional. A missing list stays empty silently, while a list of the wrong
// kind is logged by the function that reads it.
SessionUpdate parseSessionUpdate(const JsonNode& node) {
  requireObject(node, "SessionUpdate");
  SessionUpdate update;
  if (const JsonNode* top = present(node, "hasNewOnTop")) update.hasNewOnTop = truthOf(*top);
  if (const JsonNode* entries = present(node, "new"))
    update.newEntries = parseEntryUpdates(*entries);
  if (const JsonNode* removed = present(node, "removed"))
    update.removed = parseTransactionIdentities(*removed);
  return update;
}

RecipientsResponse parseRecipientsResponse(const JsonNode& node) {
  requireObject(node, "RecipientsResponse");
  RecipientsResponse response;
  // The pointer is tested before is_array, so a missing key is never dereferenced. An element that
  // isn't a string becomes empty text, which keeps the count and positions of the list.
  if (const JsonNode* addresses = present(node, "addresses"); addresses && addresses->is_array())
    for (const auto& address : *addresses) response.addresses.push_back(textOf(address));
  response.offset = intOf(required(node, "offset"));
  if (const JsonNode* hasMore = present(node, "hasMore")) response.hasMore = truthOf(*hasMore);
  response.errorCode = readErrorCode(node);
  return response;
}

// The timestamp key must exist, yet a value of the wrong kind reads as 0; an error code outside 1
// to 3 raises.
OldestTimestampResponse parseOldestTimestampResponse(const JsonNode& node) {
  requireObject(node, "OldestTimestampResponse");
  OldestTimestampResponse response;
  response.timestamp = intOf(required(node, "timestamp"));
  response.errorCode = readErrorCode(node);
  return response;
}

ActivityCollectiblesResponse parseActivityCollectiblesResponse(const JsonNode& node) {
  requireObject(node, "ActivityCollectiblesResponse");
  ActivityCollectiblesResponse response;
  if (const JsonNode* list = present(node, "collectibles"); list && list->is_array()) {
    for (const auto& element : *list) {
      requireObject(element, "collectible");
      // The identity is nested: id holds tokenID and contractID, and contractID holds chainID and
      // address. Each level is checked to be an object before its members are looked up.
      const JsonNode& id = requireObject(required(element, "id"), "id");
      const JsonNode& contract = requireObject(required(id, "contractID"), "contractID");
      ActivityCollectible collectible;
      collectible.chainId = intOf(required(contract, "chainID"));
      collectible.contractAddress = textOf(required(contract, "address"));
      // The token id arrives here as decimal text, unlike the amounts of an entry, which are read
      // as hexadecimal.
      collectible.tokenId = core::types::fromDecimal(textOf(required(id, "tokenID")));
      collectible.name = textOf(required(element, "name"));
      collectible.imageUrl = textOf(required(element, "image_url"));
      response.collectibles.push_back(std::move(collectible));
    }
  }
  // Unlike in the filter and recipients answers, hasMore must be present here; a value that isn't
  // a boolean reads as false.
  response.hasMore = truthOf(required(node, "hasMore"));
  response.offset = intOf(required(node, "offset"));
  response.errorCode = readErrorCode(node);
  return response;
}

// A default filter has both timestamps at 0, empty lists and both filterOut flags false, and each
// of these is sent as it stands.
ActivityFilter getIncludeAllActivityFilter() {
  return {};
}

}  // namespace backend::activity
