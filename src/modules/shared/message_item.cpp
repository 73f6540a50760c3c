/*
 * Builds the message rows of a chat and turns them into JSON. A message from the chat service is
 * first flattened into one argument struct, which initItem moves into a new item; the marker for
 * new messages takes the same path with mostly default arguments. initItem fills the general
 * fields first, then creates the nested models, and last lets Discord and bridge content overwrite
 * sender, text and icon, so the order of its steps matters. Text from those outside sources is
 * escaped before it is stored as HTML.
 */
#include "modules/shared/message_item.h"

#include <charconv>
#include <optional>
#include <utility>

#include "core/logging/log.h"
#include "dispatch/class_builder.h"
#include "dispatch/dos_api.h"
#include "dispatch/qvariant.h"
#include "global/link_check.h"
#include "global/utils.h"

namespace modules::shared::message_item {

// Hands the text to the escape function of the native bridge, so the bridge must be available
// before a Discord or bridge message is built.
std::string escapeHtml(std::string_view text) {
  return dispatch::convertBridgeText(dispatch::dosApi().dos_escape_html, text);
}

namespace {

using core::json::JsonNode;

// Seconds as decimal text, in milliseconds; none for other text or an overflow.
std::optional<std::int64_t> discordMillis(const std::string& seconds) {
  // Parses strictly: the whole string must be one whole number, so "12.5", "12 " and an empty
  // string are all refused. "1700000000" gives 1700000000000.
  std::int64_t value = 0;
  const char* end = seconds.data() + seconds.size();
  const auto [at, error] = std::from_chars(seconds.data(), end, value);
  std::int64_t millis = 0;
  // The multiplication comes last in the condition, so it runs only on a fully parsed value. It
  // reports overflow instead of wrapping silently: seconds above 9223372036854775 do not fit once
  // multiplied by 1000 and end in the warning.
  if (seconds.empty() || error != std::errc() || at != end ||
      __builtin_mul_overflow(value, std::int64_t{1000}, &millis)) {
    const std::string message = "invalid integer: " + seconds;
    LOG_WARN(core::logging::noTopic, message);
    return std::nullopt;
  }
  return millis;
}

// Overwrites the general fields with those of the Discord author, so it has to run after they are
// set. Text that the message already carries wins over the Discord content, and both text fields
// are then left alone.
void applyDiscord(MessageModelItem& item, const DiscordMessage& discord) {
  if (item.messageText.empty()) {
    item.messageText = escapeHtml(discord.content);
    item.unparsedText = discord.content;
  }
  item.senderId = discord.author.id;
  item.senderDisplayName = discord.author.name;
  item.senderIcon = discord.author.localUrl;
  // When the text cannot be parsed, the timestamp taken from the message itself stays.
  if (auto millis = discordMillis(discord.timestamp)) item.timestamp = *millis;
  // The local copy of the avatar is preferred; the remote address is only the fallback for an
  // empty one.
  if (item.senderIcon.empty()) item.senderIcon = discord.author.avatarUrl;
  // An edited message shows its edit time in place of the sending time. The check for empty text
  // keeps unedited messages from logging a warning in discordMillis.
  if (!discord.timestampEdited.empty()) {
    if (auto millis = discordMillis(discord.timestampEdited)) item.timestamp = *millis;
  }
  for (const auto& attachment : discord.attachments) {
    // Matches "image" anywhere in the content type, so "image/png" is taken and "video/mp4" is
    // skipped.
    if (attachment.contentType.find("image") != std::string::npos)
      item.messageAttachments.push_back(attachment.localUrl);
  }
}

// An id that is not a chat key is returned unchanged, so only an empty sender id gives an empty
// result for the ids that skip compression.
std::string compressedKeyOf(const std::string& senderId) {
  if (senderId.empty()) return {};
  if (global::isChatKey(senderId)) return global::compressPubKeySafe(senderId);
  return senderId;
}

}  // namespace

const dispatch::ClassInfo& TransactionParametersItem::staticClassInfo() {
  using dispatch::MetaType;
  // A function-local static, so the class description is built on the first call and the same
  // object is returned afterwards.
  static const dispatch::ClassInfo info = [] {
    dispatch::ClassBuilder<TransactionParametersItem> builder("TransactionParametersItem");
    const std::pair<const char*, MetaType> properties[] = {
        {"id", MetaType::QString},       {"fromAddress", MetaType::QString},
        {"address", MetaType::QString},  {"contract", MetaType::QString},
        {"value", MetaType::QString},    {"transactionHash", MetaType::QString},
        {"commandState", MetaType::Int}, {"signature", MetaType::QString}};
    // Each property names its notify signal by text, "id" with "idChanged" for example. The
    // signals are declared in a pass of their own, before any property refers to them; both passes
    // build the name in the same way and must stay alike.
    for (const auto& [name, type] : properties) builder.signal(std::string(name) + "Changed");
    for (const auto& [name, type] : properties)
      builder.property({name, type, name, "", std::string(name) + "Changed"});
    return builder.build();
  }();
  return info;
}

std::shared_ptr<TransactionParametersItem> newTransactionParametersItem(
    std::string_view id, std::string_view fromAddress, std::string_view address,
    std::string_view contract, std::string_view value, std::string_view transactionHash,
    std::int64_t commandState, std::string_view signature) {
  auto item = dispatch::make<TransactionParametersItem>();
  item->id = id;
  item->fromAddress = fromAddress;
  item->address = address;
  item->contract = contract;
  item->value = value;
  item->transactionHash = transactionHash;
  item->commandState = commandState;
  item->signature = signature;
  return item;
}

// Takes the arguments by value and moves most of them out. Past the block of moves, a moved field
// must be read from the new item and no longer from the arguments.
ItemPtr initItem(InitItemArgs a) {
  auto item = std::make_shared<MessageModelItem>();
  MessageModelItem& i = *item;
  i.id = std::move(a.id);
  i.communityId = std::move(a.communityId);
  i.chatId = std::move(a.chatId);
  i.responseToMessageWithId = std::move(a.responseToMessageWithId);
  // Copied, not moved, because the compressed key at the end is made from the argument.
  i.senderId = a.senderId;
  i.senderDisplayName = std::move(a.senderDisplayName);
  i.senderOptionalName = std::move(a.senderOptionalName);
  i.senderUsesDefaultName = a.senderUsesDefaultName;
  i.senderIcon = std::move(a.senderIcon);
  i.amISender = a.amISender;
  i.senderIsAdded = a.senderIsAdded;
  i.outgoingStatus = std::move(a.outgoingStatus);
  i.messageText = std::move(a.messageText);
  i.unparsedText = std::move(a.unparsedText);
  i.parsedText = std::move(a.parsedText);
  i.messageImage = std::move(a.messageImage);
  i.messageContainsMentions = a.messageContainsMentions;
  i.seen = a.seen;
  i.timestamp = a.timestamp;
  i.clock = a.clock;
  i.contentType = a.contentType;
  i.messageType = a.messageType;
  i.contactRequestState = a.contactRequestState;
  i.sticker = std::move(a.sticker);
  i.stickerPack = a.stickerPack;
  i.links = std::move(a.links);
  i.transactionParameters = std::move(a.transactionParameters);
  i.mentionedUsersPks = std::move(a.mentionedUsersPks);
  i.senderTrustStatus = a.senderTrustStatus;
  i.senderEnsVerified = a.senderEnsVerified;
  i.deleted = a.deleted;
  i.deletedBy = std::move(a.deletedBy);
  i.deletedByContactDetails = std::move(a.deletedByContactDetails);
  i.pinnedBy = std::move(a.pinnedBy);
  i.mentioned = a.mentioned;
  i.quotedMessageFrom = std::move(a.quotedMessageFrom);
  i.quotedMessageText = std::move(a.quotedMessageText);
  i.quotedMessageParsedText = std::move(a.quotedMessageParsedText);
  i.quotedMessageContentType = a.quotedMessageContentType;
  i.quotedMessageDeleted = a.quotedMessageDeleted;
  i.quotedMessageAuthorDetails = std::move(a.quotedMessageAuthorDetails);
  i.quotedMessageAlbumMessageImages = std::move(a.quotedMessageAlbumMessageImages);
  i.quotedMessageAlbumImagesCount = a.quotedMessageAlbumImagesCount;
  i.albumId = std::move(a.albumId);
  i.albumMessageImages = std::move(a.albumMessageImages);
  i.albumMessageIds = std::move(a.albumMessageIds);
  i.albumImagesCount = a.albumImagesCount;

  // Derived, not passed in: a row counts as pinned exactly when it starts with a non-empty
  // pinnedBy. It is read from the item, since the argument was moved from above.
  i.pinned = !i.pinnedBy.empty();

  i.reactionsModel = dispatch::make<message_reaction_model::MessageReactionModel>();
  i.linkPreviewModel = dispatch::make<link_preview_model::Model>();
  std::vector<link_preview_model::ItemPtr> previews;
  // Null previews are dropped together with the refused links, so the model can hold fewer rows
  // than the message has previews. The url is tested before the preview is moved into its row.
  for (auto& preview : a.linkPreviews) {
    // A sender chooses the links: only web links are shown as previews.
    if (!preview || !global::isWebLink(preview->url)) continue;
    auto row = std::make_shared<link_preview_model::LinkPreviewItem>();
    row->unfurled = true;
    row->linkPreview = std::move(preview);
    previews.push_back(std::move(row));
  }
  // Called for an empty list too, so every item built here has its reaction, preview and payment
  // models, with or without content.
  i.linkPreviewModel->initItems(std::move(previews));
  i.paymentRequestModel = dispatch::make<payment_request_model::Model>();
  i.paymentRequestModel->initItems(std::move(a.paymentRequests));

  // The quoted author comes from one of three places: the Discord author, the contact details, or
  // the bridge user. The Discord branch never looks at the contact details.
  if (i.quotedMessageContentType == ContentType::DiscordMessage) {
    const auto& author = a.quotedMessageDiscordMessage.author;
    i.quotedMessageAuthorDisplayName = author.name;
    i.quotedMessageAuthorAvatar = author.localUrl.empty() ? author.avatarUrl : author.localUrl;
  } else {
    const auto& dto = i.quotedMessageAuthorDetails.dto;
    // Set from the contact first; a quoted bridge message then replaces both name and avatar
    // below.
    i.quotedMessageAuthorDisplayName = services::contacts::getContactDisplayName(dto);
    i.quotedMessageAuthorAvatar = dto.image.thumbnail;
    if (i.quotedMessageContentType == ContentType::BridgeMessage) {
      const BridgeMessage& quoted = a.quotedMessageBridgeMessage;
      i.quotedMessageAuthorDisplayName = quoted.userName;
      i.quotedMessageAuthorAvatar = quoted.userAvatar;
      // The plain text keeps the content as it came, while the parsed text gets the escaped form.
      // For "a < b" that is "a < b" and "a &lt; b".
      i.quotedMessageText = quoted.content;
      i.quotedMessageParsedText = escapeHtml(quoted.content);
    }
  }

  // Runs after the general fields are filled, because both branches replace some of them.
  if (i.contentType == ContentType::DiscordMessage) {
    applyDiscord(i, a.discordMessage);
  } else if (i.contentType == ContentType::BridgeMessage) {
    // Unlike the Discord branch, this replaces the text even when the message already had some.
    // The sender id stays that of the message; only the shown name and icon become those of the
    // bridge user.
    i.messageText = escapeHtml(a.bridgeMessage.content);
    i.unparsedText = a.bridgeMessage.content;
    i.senderDisplayName = a.bridgeMessage.userName;
    i.senderIcon = a.bridgeMessage.userAvatar;
    i.bridgeName = a.bridgeMessage.bridgeName;
  }

  // Uses the sender id of the message, not i.senderId, which applyDiscord may have replaced with
  // the id of the Discord author.
  i.compressedKey = compressedKeyOf(a.senderId);
  return item;
}

// Copies from the message, which stays untouched, into the arguments of initItem. Contact details,
// rendered texts and album lists come from the caller, since the message holds only ids and raw
// content for them.
ItemPtr createMessageItem(const services::chat::MessageDto& message, std::string_view communityId,
                          const ContactDetails& senderDetails, bool isCurrentUser,
                          std::string_view messageText, std::string_view unparsedText,
                          const std::vector<std::string>& albumMessageImages,
                          const std::vector<std::string>& albumMessageIds,
                          const ContactDetails& deletedByContactDetails,
                          const ContactDetails& quotedMessageAuthorDetails,
                          std::string_view quotedMessageParsedText,
                          std::string_view transactionContract, std::string_view transactionValue) {
  const auto& sender = senderDetails.dto;
  // The quoted, transaction, Discord and bridge parts are dereferenced here and below whatever the
  // content type; initItem decides later which of them count.
  const auto& quoted = *message.quotedMessage;
  const auto& tx = *message.transactionParameters;
  const bool inAlbum = !message.albumId.empty();
  InitItemArgs a;
  a.id = message.id;
  a.communityId = communityId;
  a.chatId = message.chatId;
  a.responseToMessageWithId = message.responseTo;
  a.senderId = message.from;
  a.senderDisplayName = senderDetails.defaultDisplayName;
  a.senderOptionalName = senderDetails.optionalName;
  // The same three-name rule as in updateContactDetails, which refreshes this flag when the
  // contact changes.
  a.senderUsesDefaultName =
      sender.displayName.empty() && sender.localNickname.empty() && sender.name.empty();
  a.senderIcon = senderDetails.icon;
  // Never set for a Discord message, even when the current user's key sent it, since initItem
  // shows the Discord author as its sender.
  a.amISender = isCurrentUser && message.contentType != ContentType::DiscordMessage;
  a.senderIsAdded = sender.added;
  a.outgoingStatus = message.outgoingStatus;
  a.messageText = messageText;
  a.unparsedText = unparsedText;
  a.parsedText = message.parsedText;
  a.messageImage = message.image;
  a.messageContainsMentions = services::chat::containsContactMentions(message);
  a.seen = message.seen;
  a.timestamp = message.timestamp;
  a.clock = message.clock;
  a.contentType = message.contentType;
  a.messageType = message.messageType;
  a.contactRequestState = message.contactRequestState;
  a.sticker = message.sticker.url;
  a.stickerPack = message.sticker.pack;
  a.links = message.links;
  a.linkPreviews = message.linkPreviews;
  // Contract and value come from the caller's arguments, the other fields from the message's own
  // transaction.
  a.transactionParameters = newTransactionParametersItem(
      tx.id, tx.fromAddress, tx.address, transactionContract, transactionValue, tx.transactionHash,
      tx.commandState, tx.signature);
  a.mentionedUsersPks = services::chat::mentionedUsersPks(message);
  a.senderTrustStatus = sender.trustStatus;
  a.senderEnsVerified = sender.ensVerified;
  a.discordMessage = *message.discordMessage;
  a.deleted = message.deleted;
  a.deletedBy = message.deletedBy;
  a.deletedByContactDetails = deletedByContactDetails;
  a.pinnedBy = message.pinnedBy;
  a.mentioned = message.mentioned;
  a.quotedMessageFrom = quoted.from;
  a.quotedMessageText = quoted.text;
  a.quotedMessageParsedText = quotedMessageParsedText;
  a.quotedMessageContentType = quoted.contentType;
  a.quotedMessageDeleted = quoted.deleted;
  a.quotedMessageDiscordMessage = quoted.discordMessage;
  a.quotedMessageAuthorDetails = quotedMessageAuthorDetails;
  a.quotedMessageAlbumMessageImages = quoted.albumImages;
  a.quotedMessageAlbumImagesCount = quoted.albumImagesCount;
  a.albumId = message.albumId;
  // Without a list from the caller, an album message starts as an album of itself: id "0x1" with
  // image "a.png" gives the lists {"0x1"} and {"a.png"}. Outside an album both lists stay empty.
  // Images and ids are decided separately, so a caller should pass both or neither to keep them
  // matched.
  if (!albumMessageImages.empty()) {
    a.albumMessageImages = albumMessageImages;
  } else if (inAlbum) {
    a.albumMessageImages = {message.image};
  }
  if (!albumMessageIds.empty()) {
    a.albumMessageIds = albumMessageIds;
  } else if (inAlbum) {
    a.albumMessageIds = {message.id};
  }
  // The count stated by the message, not the size of the lists above, so it can be larger while
  // only part of the album is here.
  a.albumImagesCount = message.albumImagesCount;
  a.bridgeMessage = *message.bridgeMessage;
  a.quotedMessageBridgeMessage = quoted.bridgeMessage;
  a.paymentRequests = message.paymentRequests;
  return initItem(std::move(a));
}

// The marker is an ordinary item told apart by its content type. Its id stays empty, so markers
// share one key in the id table. It starts as seen, and its place in time comes only from the
// given timestamp and clock.
ItemPtr newMessagesMarkerItem(std::int64_t timestamp, std::int64_t clock) {
  InitItemArgs a;
  a.seen = true;
  a.timestamp = timestamp;
  a.clock = clock;
  a.contentType = ContentType::NewMessagesMarker;
  a.messageType = -1;
  a.stickerPack = -1;
  // Gives the marker a transaction object as well, with empty texts and -1 as state, so the field
  // is set as it is for real messages.
  a.transactionParameters = newTransactionParametersItem("", "", "", "", "", "", -1, "");
  return initItem(std::move(a));
}

// Writes the plain fields only. The nested models, the transaction, the contact details, the
// parsed text and the attachments are left out, so an item cannot be rebuilt in full from this
// output.
JsonNode toJsonNode(const MessageModelItem& i) {
  // Starts from an array node, so an empty list is written as an empty array.
  const auto list = [](const std::vector<std::string>& values) {
    JsonNode array = JsonNode::array();
    for (const auto& value : values) array.push_back(value);
    return array;
  };
  JsonNode j = JsonNode::object();
  j["id"] = i.id;
  j["communityId"] = i.communityId;
  j["chatId"] = i.chatId;
  j["responseToMessageWithId"] = i.responseToMessageWithId;
  j["senderId"] = i.senderId;
  j["senderDisplayName"] = i.senderDisplayName;
  j["senderOptionalName"] = i.senderOptionalName;
  j["senderUsesDefaultName"] = i.senderUsesDefaultName;
  j["amISender"] = i.amISender;
  j["senderIsAdded"] = i.senderIsAdded;
  j["senderIcon"] = i.senderIcon;
  j["seen"] = i.seen;
  j["outgoingStatus"] = i.outgoingStatus;
  j["messageText"] = i.messageText;
  j["unparsedText"] = i.unparsedText;
  j["messageImage"] = i.messageImage;
  j["messageContainsMentions"] = i.messageContainsMentions;
  j["sticker"] = i.sticker;
  j["stickerPack"] = i.stickerPack;
  j["gapFrom"] = i.gapFrom;
  j["gapTo"] = i.gapTo;
  j["timestamp"] = i.timestamp;
  j["clock"] = i.clock;
  // The content types are cast to int, so the output holds their numbers; renumbering that enum
  // changes the output.
  j["contentType"] = static_cast<int>(i.contentType);
  j["messageType"] = i.messageType;
  j["contactRequestState"] = i.contactRequestState;
  j["pinned"] = i.pinned;
  j["pinnedBy"] = i.pinnedBy;
  j["editMode"] = i.editMode;
  j["isEdited"] = i.isEdited;
  j["deleted"] = i.deleted;
  j["deletedBy"] = i.deletedBy;
  j["links"] = list(i.links);
  j["mentionedUsersPks"] = list(i.mentionedUsersPks);
  j["senderEnsVerified"] = i.senderEnsVerified;
  j["resendError"] = i.resendError;
  j["mentioned"] = i.mentioned;
  j["quotedMessageFrom"] = i.quotedMessageFrom;
  j["quotedMessageText"] = i.quotedMessageText;
  j["quotedMessageParsedText"] = i.quotedMessageParsedText;
  j["quotedMessageContentType"] = static_cast<int>(i.quotedMessageContentType);
  j["quotedMessageDeleted"] = i.quotedMessageDeleted;
  j["quotedMessageAuthorDisplayName"] = i.quotedMessageAuthorDisplayName;
  j["quotedMessageAuthorAvatar"] = i.quotedMessageAuthorAvatar;
  j["quotedMessageAlbumMessageImages"] = list(i.quotedMessageAlbumMessageImages);
  j["quotedMessageAlbumImagesCount"] = i.quotedMessageAlbumImagesCount;
  j["albumId"] = i.albumId;
  j["albumMessageImages"] = list(i.albumMessageImages);
  j["albumMessageIds"] = list(i.albumMessageIds);
  j["albumImagesCount"] = i.albumImagesCount;
  j["bridgeName"] = i.bridgeName;
  return j;
}

}  // namespace modules::shared::message_item
