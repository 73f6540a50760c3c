#pragma once

// One row of a message list: a chat message as the UI shows it, or the new-messages marker,
// the fetch-more row or the chat-identifier row (told apart by their content type). A shared
// record, not a QObject; it owns its reactions, link previews, payment requests and the
// transaction parameters QML reads. Built and changed on the UI thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/json_node.h"
#include "core/types/shared_enums.h"
#include "dispatch/qobject_base.h"
#include "modules/shared/link_preview_model.h"
#include "modules/shared/message_reaction_model.h"
#include "modules/shared/payment_request_model.h"
#include "services/chat/dto/message.h"
#include "services/contacts/dto/contacts.h"

namespace modules::shared::message_item {

using core::types::ContentType;
using core::types::TrustStatus;
using services::chat::BridgeMessage;
using services::chat::DiscordMessage;
using services::chat::ParsedText;
using services::contacts::ContactDetails;

// The transaction parameters of a message (QML class "TransactionParametersItem"): set once
// when made, so its properties never signal; it answers no slot call. The program reads the
// fields directly.
class TransactionParametersItem : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  std::string id;
  std::string fromAddress;
  std::string address;
  std::string contract;
  std::string value;
  std::string transactionHash;
  std::int64_t commandState = 0;
  std::string signature;
};

std::shared_ptr<TransactionParametersItem> newTransactionParametersItem(
    std::string_view id, std::string_view fromAddress, std::string_view address,
    std::string_view contract, std::string_view value, std::string_view transactionHash,
    std::int64_t commandState, std::string_view signature);

struct MessageModelItem {
  // What a walk over every row (a contact's update) reads of a row that is not the contact's,
  // side by side in the first cache lines.
  std::string pinnedBy;
  std::string quotedMessageFrom;
  std::vector<std::string> mentionedUsersPks;
  bool messageContainsMentions = false;
  std::shared_ptr<link_preview_model::Model> linkPreviewModel;
  ContactDetails quotedMessageAuthorDetails;

  std::string id;  // empty for the new-messages marker
  std::string communityId;
  std::string chatId;
  std::string responseToMessageWithId;
  std::string senderId;       // a Discord message: the Discord author's id
  std::string compressedKey;  // of the key that posted the message
  std::string senderDisplayName;
  std::string senderOptionalName;
  bool senderUsesDefaultName = false;
  bool amISender = false;
  bool senderIsAdded = false;
  std::string senderIcon;
  bool seen = false;           // as built: once in a list model, the model keeps the row's flag
  std::string outgoingStatus;  // "sending", "sent", "delivered", "expired" or ""
  std::string messageText;     // HTML
  std::string unparsedText;    // as typed
  std::vector<ParsedText> parsedText;
  std::string messageImage;
  std::string sticker;
  std::int64_t stickerPack = 0;
  std::int64_t gapFrom = 0;
  std::int64_t gapTo = 0;
  std::int64_t timestamp = 0;  // milliseconds
  std::int64_t clock = 0;      // the ordering key of the list
  ContentType contentType = ContentType::Unknown;
  std::int64_t messageType = 0;
  std::int64_t contactRequestState = 0;
  std::shared_ptr<message_reaction_model::MessageReactionModel> reactionsModel;
  bool pinned = false;
  bool editMode = false;
  bool isEdited = false;
  bool deleted = false;
  std::string deletedBy;
  ContactDetails deletedByContactDetails;
  std::vector<std::string> links;
  std::shared_ptr<TransactionParametersItem> transactionParameters;
  TrustStatus senderTrustStatus = TrustStatus::Unknown;
  bool senderEnsVerified = false;
  std::vector<std::string> messageAttachments;  // image attachments of a Discord message
  std::string resendError;
  bool mentioned = false;
  std::string quotedMessageText;        // raw
  std::string quotedMessageParsedText;  // HTML
  ContentType quotedMessageContentType = ContentType::Unknown;
  bool quotedMessageDeleted = false;
  std::string quotedMessageAuthorDisplayName;
  std::string quotedMessageAuthorAvatar;
  std::vector<std::string> quotedMessageAlbumMessageImages;
  std::int64_t quotedMessageAlbumImagesCount = 0;
  std::string albumId;
  std::vector<std::string> albumMessageImages;  // the album's images that have arrived
  std::vector<std::string> albumMessageIds;
  std::int64_t albumImagesCount = 0;  // the album's total
  std::string bridgeName;
  std::shared_ptr<payment_request_model::Model> paymentRequestModel;
};

using ItemPtr = std::shared_ptr<MessageModelItem>;

// What initItem is given, in its order; the rest of the item is derived.
struct InitItemArgs {
  std::string id;
  std::string communityId;
  std::string chatId;
  std::string responseToMessageWithId;
  std::string senderId;
  std::string senderDisplayName;
  std::string senderOptionalName;
  bool senderUsesDefaultName = false;
  std::string senderIcon;
  bool amISender = false;
  bool senderIsAdded = false;
  std::string outgoingStatus;
  std::string messageText;
  std::string unparsedText;
  std::vector<ParsedText> parsedText;
  std::string messageImage;
  bool messageContainsMentions = false;
  bool seen = false;
  std::int64_t timestamp = 0;
  std::int64_t clock = 0;
  ContentType contentType = ContentType::Unknown;
  std::int64_t messageType = 0;
  std::int64_t contactRequestState = 0;
  std::string sticker;
  std::int64_t stickerPack = 0;
  std::vector<std::string> links;
  std::vector<std::shared_ptr<services::chat::LinkPreview>> linkPreviews;
  std::shared_ptr<TransactionParametersItem> transactionParameters;
  std::vector<std::string> mentionedUsersPks;
  TrustStatus senderTrustStatus = TrustStatus::Unknown;
  bool senderEnsVerified = false;
  DiscordMessage discordMessage;
  bool deleted = false;
  std::string deletedBy;
  ContactDetails deletedByContactDetails;
  std::string pinnedBy;
  bool mentioned = false;
  std::string quotedMessageFrom;
  std::string quotedMessageText;
  std::string quotedMessageParsedText;
  ContentType quotedMessageContentType = ContentType::Unknown;
  bool quotedMessageDeleted = false;
  DiscordMessage quotedMessageDiscordMessage;
  ContactDetails quotedMessageAuthorDetails;
  std::vector<std::string> quotedMessageAlbumMessageImages;
  std::int64_t quotedMessageAlbumImagesCount = 0;
  std::string albumId;
  std::vector<std::string> albumMessageImages;
  std::vector<std::string> albumMessageIds;
  std::int64_t albumImagesCount = 0;
  BridgeMessage bridgeMessage;
  BridgeMessage quotedMessageBridgeMessage;
  std::vector<services::chat::PaymentRequest> paymentRequests;
};

// Builds the item and its three models (their rows in place before anyone sees them). Discord
// and bridged content that lands in an HTML field is escaped; a Discord time that is not a
// decimal integer of seconds (or overflows in milliseconds) keeps `timestamp`, with a warning.
ItemPtr initItem(InitItemArgs args);

// The item of a message record; the texts are what the caller rendered.
ItemPtr createMessageItem(const services::chat::MessageDto& message, std::string_view communityId,
                          const ContactDetails& senderDetails, bool isCurrentUser,
                          std::string_view messageText, std::string_view unparsedText,
                          const std::vector<std::string>& albumMessageImages,
                          const std::vector<std::string>& albumMessageIds,
                          const ContactDetails& deletedByContactDetails,
                          const ContactDetails& quotedMessageAuthorDetails,
                          std::string_view quotedMessageParsedText,
                          std::string_view transactionContract, std::string_view transactionValue);

// Outside text shown as HTML.
std::string escapeHtml(std::string_view text);

// The new-messages marker row for the first unseen message's time and clock.
ItemPtr newMessagesMarkerItem(std::int64_t timestamp, std::int64_t clock);

// The JSON form QML gets (51 members).
core::json::JsonNode toJsonNode(const MessageModelItem& item);

}  // namespace modules::shared::message_item
