#pragma once

// One chat message as the backend gives it, with its nested records; the same
// reader serves pages, signals, a chat's last message and notifications.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/json/boxed.h"
#include "core/json/json_node.h"
#include "core/types/shared_enums.h"
#include "services/chat/dto/payment_request.h"

namespace core::json {
struct JsonReader;
}

namespace services::chat {

using core::json::JsonNode;
using core::types::ContentType;

class LinkPreview;  // services/chat/link_preview.h

// One block of the message's text; children nest to any depth.
struct ParsedText {
  std::string type;
  std::string literal;
  std::string destination;
  std::vector<ParsedText> children;
};

struct DiscordMessageAuthor {
  std::string id;
  std::string name;
  std::string nickname;
  std::string avatarUrl;
  std::string localUrl;
};

struct DiscordMessageAttachment {
  std::string id;
  std::string fileUrl;  // "url"
  std::string fileName;
  std::string localUrl;
  std::string contentType;
};

// A message imported from a Discord export; its timestamps are texts.
struct DiscordMessage {
  std::string id;
  std::string type;
  std::string timestamp;
  std::string timestampEdited;
  std::string content;
  DiscordMessageAuthor author;
  std::vector<DiscordMessageAttachment> attachments;
};

// A message that reached the chat through the bridge `bridgeName`.
struct BridgeMessage {
  std::string bridgeName;
  std::string userName;
  std::string userAvatar;
  std::string userId;  // "userID"
  std::string content;
  std::string messageId;        // "messageID"
  std::string parentMessageId;  // "parentMessageID"
};

struct QuotedMessage {
  std::string from;
  std::string text;
  std::vector<ParsedText> parsedText;
  ContentType contentType = ContentType::Unknown;
  bool deleted = false;
  DiscordMessage discordMessage;
  BridgeMessage bridgeMessage;
  std::vector<std::string> albumImages;
  std::int64_t albumImagesCount = 0;
};

struct MessageSticker {
  std::string hash;
  std::string url;
  std::int64_t pack = 0;
};

// The span of a gap in the history.
struct GapParameters {
  std::int64_t from = 0;
  std::int64_t to = 0;
};

// A transaction command carried by a message ("commandParameters").
struct TransactionParameters {
  std::string id;
  std::string fromAddress;  // "from"
  std::string address;
  std::string contract;
  std::string value;
  std::string transactionHash;
  std::int64_t commandState = 0;
  std::string signature;
};

// The records that most messages leave empty (a reply's quote, an import, a bridge, a
// transaction command) are boxed: a list of thousands of messages stays small enough to read
// and release within the caches.
struct MessageDto {
  std::string id;
  std::string communityId;
  std::string from;  // the sender's public key
  std::string alias;
  bool seen = false;
  std::string outgoingStatus;
  core::json::Boxed<QuotedMessage> quotedMessage;
  core::json::Boxed<DiscordMessage> discordMessage;
  core::json::Boxed<BridgeMessage> bridgeMessage;
  bool rtl = false;
  std::vector<ParsedText> parsedText;
  std::int64_t lineCount = 0;
  std::string text;
  std::string chatId;
  std::string localChatId;
  std::int64_t clock = 0;
  std::string replace;     // id of the message this one replaces
  std::string responseTo;  // id of the message this one answers
  std::string ensName;
  MessageSticker sticker;
  std::string image;
  std::string albumId;
  std::int64_t albumImagesCount = 0;
  GapParameters gapParameters;
  std::int64_t timestamp = 0;
  ContentType contentType = ContentType::Unknown;
  std::int64_t messageType = 0;
  std::int64_t contactRequestState = 0;
  std::vector<std::string> links;
  // The standard previews first, then the in-app ones.
  std::vector<std::shared_ptr<LinkPreview>> linkPreviews;
  std::int64_t editedAt = 0;
  bool deleted = false;
  std::string deletedBy;  // the sender when the backend names nobody
  bool deletedForMe = false;
  std::string pinnedBy;
  core::json::Boxed<TransactionParameters> transactionParameters;
  bool mentioned = false;
  bool replied = false;
  std::vector<PaymentRequest> paymentRequests;
};

// Tolerates missing members and wrong kinds; fails for a "links" member that is
// neither an array nor null, and when a link preview cannot be read. Link previews
// are QObjects: the bridge must be loaded (UI thread).
MessageDto toMessageDto(const JsonNode& json);
// The same reader for a message nested in another record's field table.
void readMessageDto(core::json::JsonReader& r, MessageDto& message);

ParsedText toParsedText(const JsonNode& json);
QuotedMessage toQuotedMessage(const JsonNode& json);
DiscordMessage toDiscordMessage(const JsonNode& json);
BridgeMessage toBridgeMessage(const JsonNode& json);
TransactionParameters toTransactionParameters(const JsonNode& json);

// Whether a child of a top-level block is a mention (one level only).
bool containsContactMentions(const MessageDto& message);
// The keys of those mentions in block and child order, repeats kept.
std::vector<std::string> mentionedUsersPks(const MessageDto& message);

}  // namespace services::chat
