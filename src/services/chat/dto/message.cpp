/*
 * Reads a chat message and its nested records from JSON through one field table per record type.
 * MessageDto's table draws on all the others, and members with special rules (content type, links,
 * album images, link previews) have their own small readers. readMessageDto is the common path: it
 * runs the table and then fills in what depends on several members, and toMessageDto goes through
 * it too. The remaining conversions read one nested record leniently, and two helpers at the end
 * collect mentions from the parsed text.
 */
#include "services/chat/dto/message.h"

#include <algorithm>

#include "core/error.h"
#include "core/json/field_table.h"
#include "core/json/lenient_fields.h"
#include "services/chat/dto/link_preview.h"

namespace services::chat {

namespace json = core::json;
using json::field;
using json::JsonReader;

namespace {

// The number goes through safeIntToEnum instead of a bare cast, as the backend's value need not
// match a known enumerator.
void readContentType(JsonReader& r, ContentType& type) {
  type = core::types::safeIntToEnum(json::readIntOrZero(r));
}

// Every element's text, empty for a non-string; null gives none, any other kind fails.
void readLinks(JsonReader& r, std::vector<std::string>& links) {
  // Clearing first makes the result depend on this value alone, not on what the list held before.
  links.clear();
  const json::JsonValueKind kind = json::peekValueKind(r);
  if (kind == json::JsonValueKind::Null) {
    // The null has only been peeked at so far; it must be consumed, or the reader would not move
    // on to the next member.
    json::readNullValue(r);
    return;
  }
  if (kind != json::JsonValueKind::Array) {
    throw core::ValueError("array expected for \"links\", got " +
                           std::string(json::documentTypeName(kind)));
  }
  json::ArrayWalk walk(r);
  while (walk.next()) {
    if (json::peekValueKind(r) == json::JsonValueKind::String) {
      links.push_back(json::readString(r));
    } else {
      // A non-string is skipped but still gets an empty entry, so positions match the JSON array:
      // ["a", 5, "b"] gives "a", "", "b".
      json::skipValue(r);
      links.emplace_back();
    }
  }
}

// Only the non-empty texts.
void readAlbumImages(JsonReader& r, std::vector<std::string>& images) {
  // Reads the whole value into a node first, which consumes it whatever its kind, so the early
  // return for a non-array leaves the reader in the right place.
  const JsonNode node = json::readJsonNode(r);
  images.clear();
  if (!node.is_array()) return;
  for (const JsonNode& element : node) {
    // The kind is tested first because get_ref needs the element to be a string. Unlike readLinks,
    // positions are not kept: ["a", "", 3, "b"] gives "a", "b". The list can therefore be shorter
    // than albumImagesCount, which is read from its own member.
    if (element.is_string() && !element.get_ref<const std::string&>().empty())
      images.push_back(element.get<std::string>());
  }
}

// "linkPreviews" and "mirvokLinkPreviews" fill one list, the standard previews
// first whatever the members' order.
void readStandardPreviews(JsonReader& r, std::vector<std::shared_ptr<LinkPreview>>& previews) {
  // A value that is not an array, null included, is skipped without error. Inside an array the
  // rules are strict: one unreadable entry throws and fails the whole message.
  if (json::peekValueKind(r) != json::JsonValueKind::Array) {
    json::skipValue(r);
    return;
  }
  // Entries are gathered apart and inserted only once all are read, so a throw midway leaves
  // previews as it was. Each emplace_back adds a null pointer that readStandardLinkPreview fills.
  std::vector<std::shared_ptr<LinkPreview>> read;
  json::ArrayWalk walk(r);
  while (walk.next()) readStandardLinkPreview(r, read.emplace_back());
  // Finds the end of the leading standard previews. If "mirvokLinkPreviews" came first and left
  // [C, D], reading [S, T] inserts before C and gives [S, T, C, D]. On an empty list this is
  // simply an append. The dereference relies on the list holding no null pointers, which both
  // readers ensure.
  auto at = std::find_if(previews.begin(), previews.end(), [](const auto& preview) {
    return preview->previewType != PreviewType::StandardPreview;
  });
  previews.insert(at, read.begin(), read.end());
}

// Appends without clearing, because the list may already hold the standard previews. An element
// without a known kind still adds a NoPreview entry, so the list grows by one for each element of
// the array.
void readInAppPreviews(JsonReader& r, std::vector<std::shared_ptr<LinkPreview>>& previews) {
  const JsonNode node = json::readJsonNode(r);
  if (!node.is_array()) return;
  for (const JsonNode& element : node) previews.push_back(toLinkPreview(element, false));
}

}  // namespace

// The type refers to itself through children, so this one table reads the whole tree, at any
// nesting. Tables of nested records stand before the tables that use them, as a function with a
// deduced return type cannot be called before its body is seen.
constexpr auto describeRecord(json::RecordTag<ParsedText>) {
  using R = ParsedText;
  return json::record<R>("ParsedText", field("type", &R::type), field("literal", &R::literal),
                         field("destination", &R::destination), field("children", &R::children));
}

constexpr auto describeRecord(json::RecordTag<DiscordMessageAuthor>) {
  using R = DiscordMessageAuthor;
  return json::record<R>("DiscordMessageAuthor", field("id", &R::id), field("name", &R::name),
                         field("nickname", &R::nickname), field("avatarUrl", &R::avatarUrl),
                         field("localUrl", &R::localUrl));
}

constexpr auto describeRecord(json::RecordTag<DiscordMessageAttachment>) {
  using R = DiscordMessageAttachment;
  return json::record<R>("DiscordMessageAttachment", field("id", &R::id), field("url", &R::fileUrl),
                         field("fileName", &R::fileName), field("localUrl", &R::localUrl),
                         field("contentType", &R::contentType));
}

constexpr auto describeRecord(json::RecordTag<DiscordMessage>) {
  using R = DiscordMessage;
  return json::record<R>("DiscordMessage", field("id", &R::id), field("type", &R::type),
                         field("timestamp", &R::timestamp),
                         field("timestampEdited", &R::timestampEdited),
                         field("content", &R::content), field("author", &R::author),
                         field("attachments", &R::attachments));
}

constexpr auto describeRecord(json::RecordTag<BridgeMessage>) {
  using R = BridgeMessage;
  return json::record<R>("BridgeMessage", field("userName", &R::userName),
                         field("bridgeName", &R::bridgeName), field("userAvatar", &R::userAvatar),
                         field("userID", &R::userId), field("content", &R::content),
                         field("messageID", &R::messageId),
                         field("parentMessageID", &R::parentMessageId));
}

// The nested Discord and bridge records are plain members here, not boxed as in MessageDto. A
// missing member leaves the field at its default, so a quote without an import simply has an empty
// discordMessage.
constexpr auto describeRecord(json::RecordTag<QuotedMessage>) {
  using R = QuotedMessage;
  return json::record<R>("QuotedMessage", field("from", &R::from), field("text", &R::text),
                         field("contentType", &R::contentType, readContentType),
                         field("deleted", &R::deleted), field("parsedText", &R::parsedText),
                         field("discordMessage", &R::discordMessage),
                         field("bridgeMessage", &R::bridgeMessage),
                         field("albumImages", &R::albumImages, readAlbumImages),
                         field("albumImagesCount", &R::albumImagesCount));
}

constexpr auto describeRecord(json::RecordTag<MessageSticker>) {
  using R = MessageSticker;
  return json::record<R>("MessageSticker", field("hash", &R::hash), field("pack", &R::pack),
                         field("url", &R::url));
}

constexpr auto describeRecord(json::RecordTag<GapParameters>) {
  using R = GapParameters;
  return json::record<R>("GapParameters", field("from", &R::from), field("to", &R::to));
}

// The amount in "value" is kept as text and not parsed; commandState is the only number among
// these fields.
constexpr auto describeRecord(json::RecordTag<TransactionParameters>) {
  using R = TransactionParameters;
  return json::record<R>(
      "TransactionParameters", field("id", &R::id), field("from", &R::fromAddress),
      field("address", &R::address), field("contract", &R::contract), field("value", &R::value),
      field("transactionHash", &R::transactionHash), field("commandState", &R::commandState),
      field("signature", &R::signature));
}

// The type comes from its own header, but its table is needed here because MessageDto holds a list
// of payment requests.
constexpr auto describeRecord(json::RecordTag<PaymentRequest>) {
  using R = PaymentRequest;
  return json::record<R>("PaymentRequest", field("receiver", &R::receiver),
                         field("amount", &R::amount), field("tokenKey", &R::tokenKey),
                         field("symbol", &R::symbol), field("logoUri", &R::logoUri),
                         field("chainId", &R::chainId));
}

// Two JSON members, "linkPreviews" and "mirvokLinkPreviews", write to the same field, so their
// readers must add to the list and never reset it. The custom readers are named only where the
// default reading of the field's type would not do; a new member needs an entry here to be read at
// all.
constexpr auto describeRecord(json::RecordTag<MessageDto>) {
  using R = MessageDto;
  return json::record<R>(
      "MessageDto", field("id", &R::id), field("communityId", &R::communityId),
      field("from", &R::from), field("alias", &R::alias), field("seen", &R::seen),
      field("outgoingStatus", &R::outgoingStatus), field("rtl", &R::rtl),
      field("lineCount", &R::lineCount), field("text", &R::text), field("chatId", &R::chatId),
      field("localChatId", &R::localChatId), field("clock", &R::clock),
      field("replace", &R::replace), field("responseTo", &R::responseTo),
      field("ensName", &R::ensName), field("timestamp", &R::timestamp),
      field("contentType", &R::contentType, readContentType), field("messageType", &R::messageType),
      field("contactRequestState", &R::contactRequestState), field("image", &R::image),
      field("albumId", &R::albumId), field("albumImagesCount", &R::albumImagesCount),
      field("editedAt", &R::editedAt), field("deleted", &R::deleted),
      field("deletedBy", &R::deletedBy), field("deletedForMe", &R::deletedForMe),
      field("pinnedBy", &R::pinnedBy), field("mentioned", &R::mentioned),
      field("replied", &R::replied), field("quotedMessage", &R::quotedMessage),
      field("discordMessage", &R::discordMessage), field("bridgeMessage", &R::bridgeMessage),
      field("sticker", &R::sticker), field("gapParameters", &R::gapParameters),
      field("links", &R::links, readLinks),
      field("linkPreviews", &R::linkPreviews, readStandardPreviews),
      field("mirvokLinkPreviews", &R::linkPreviews, readInAppPreviews),
      field("paymentRequests", &R::paymentRequests), field("parsedText", &R::parsedText),
      field("commandParameters", &R::transactionParameters));
}

void readMessageDto(JsonReader& r, MessageDto& message) {
  json::readValue(r, message);
  // Must follow readValue, since members can come in any order and "from" may be read after
  // "deletedBy". With deleted true, from "0xA1" and no deletedBy, the result is deletedBy "0xA1".
  // A message that is not deleted keeps deletedBy as read.
  if (message.deleted && message.deletedBy.empty()) message.deletedBy = message.from;
}

MessageDto toMessageDto(const JsonNode& json) {
  // Passes readMessageDto rather than using readLeniently like the conversions below, so that the
  // deletedBy rule also applies to a message given as a node.
  return json::decodeNode<MessageDto>(json, json::DecodeSetting::lenientKinds, readMessageDto);
}

ParsedText toParsedText(const JsonNode& json) {
  return json::readLeniently<ParsedText>(json);
}

QuotedMessage toQuotedMessage(const JsonNode& json) {
  return json::readLeniently<QuotedMessage>(json);
}

DiscordMessage toDiscordMessage(const JsonNode& json) {
  return json::readLeniently<DiscordMessage>(json);
}

BridgeMessage toBridgeMessage(const JsonNode& json) {
  return json::readLeniently<BridgeMessage>(json);
}

TransactionParameters toTransactionParameters(const JsonNode& json) {
  return json::readLeniently<TransactionParameters>(json);
}

// Stops at the first match. A mention inside a child's own children is not found, nor is a
// top-level block that is itself of type "mention".
bool containsContactMentions(const MessageDto& message) {
  for (const auto& block : message.parsedText) {
    for (const auto& child : block.children) {
      if (child.type == "mention") return true;
    }
  }
  return false;
}

// Walks the same two levels with the same test as containsContactMentions, so the result is
// non-empty exactly when that returns true; change both together. The literal is taken as it
// stands, even if empty, and a user mentioned twice appears twice.
std::vector<std::string> mentionedUsersPks(const MessageDto& message) {
  std::vector<std::string> keys;
  for (const auto& block : message.parsedText) {
    for (const auto& child : block.children) {
      if (child.type == "mention") keys.push_back(child.literal);
    }
  }
  return keys;
}

}  // namespace services::chat
