#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/signals/signal.h"
#include "core/json/field_table.h"
#include "core/json/reading.h"
#include "core/json/tree_field.h"
#include "services/accounts/dto/account.h"
#include "services/chat/dto/activity_center_notification.h"
#include "services/chat/dto/chat.h"
#include "services/chat/dto/message.h"
#include "services/chat/dto/signal_records.h"
#include "services/chat/dto/status_update.h"
#include "services/community/dto/community.h"
#include "services/contacts/dto/contacts.h"
#include "services/devices/dto/installation.h"
#include "services/wallet_account/dto/wallet_account.h"

namespace backend::signals {

using core::json::JsonNode;

using services::chat::ClearedHistoryDto;
using services::chat::RemovedMessageDto;

// Chat id -> ids of its deleted messages, in the order of the event's object.
using DeletedMessages = std::vector<std::pair<std::string, std::vector<std::string>>>;

// "messages.new": everything the messenger received or changed since its last report.
struct MessageSignal : Signal {
  MessageSignal() { signalType = SignalType::MessagesNew; }

  std::vector<services::chat::BookmarkDto> bookmarks;
  std::vector<services::chat::MessageDto> messages;
  std::vector<services::chat::PinnedMessageUpdateDto> pinnedMessages;
  std::vector<services::chat::ChatDto> chats;
  std::vector<services::contacts::ContactsDto> contacts;
  std::vector<std::shared_ptr<services::devices::InstallationDto>> installations;
  std::vector<services::chat::ReactionDto> emojiReactions;
  std::vector<services::community::CommunityDto> communities;
  std::vector<services::community::CommunitySettingsDto> communitiesSettings;
  std::vector<services::community::CommunityMembershipRequestDto> membershipRequests;
  std::vector<std::shared_ptr<services::chat::ActivityCenterNotificationDto>>
      activityCenterNotifications;
  std::vector<services::chat::StatusUpdateDto> statusUpdates;
  std::vector<RemovedMessageDto> removedMessages;
  DeletedMessages deletedMessages;
  std::vector<std::string> removedChats;
  std::vector<services::chat::StatusUpdateDto> currentStatus;  // at most one
  std::vector<services::accounts::SettingsFieldDto> settings;
  services::contacts::ContactImages identityImages;
  std::vector<ClearedHistoryDto> clearedHistories;
  std::vector<std::shared_ptr<services::accounts::SavedAddressDto>> savedAddresses;
  std::vector<std::shared_ptr<services::accounts::KeypairDto>> keypairs;
  std::vector<std::shared_ptr<services::wallet_account::WalletAccountDto>> watchOnlyAccounts;
  std::vector<std::shared_ptr<services::wallet_account::WalletAccountDto>> accountsPositions;
  std::vector<std::string> updatedProfileShowcaseContactIDs;

  // The record of a signal already read as a tree (as readMessageEvent reads its event).
  static std::shared_ptr<MessageSignal> fromEvent(const JsonNode& signal);
};

// Members of the event read by readers of their own.
// Chat id -> ids: a chat whose value is not an array is logged and left out.
void readDeletedMessages(core::json::JsonReader& r, DeletedMessages& out);
// The one current status, when the event has one.
void readCurrentStatus(core::json::JsonReader& r,
                       std::vector<services::chat::StatusUpdateDto>& out);
void readIdentityImages(core::json::JsonReader& r, services::contacts::ContactImages& out);

// Every list must be an array; an element of a list that cannot be read is logged and left
// out, the rest of the signal is kept (a reading with a ListOrigin).
constexpr auto describeRecord(core::json::RecordTag<MessageSignal>) {
  using core::json::field;
  using core::json::readThroughTree;
  using R = MessageSignal;
  namespace chat = services::chat;
  namespace contacts = services::contacts;
  namespace community = services::community;
  namespace accounts = services::accounts;
  namespace wallet_account = services::wallet_account;
  return core::json::record<R>(
      "MessageSignal:ObjectType",
      field("contacts", &R::contacts,
            readThroughTree<contacts::ContactsDto, contacts::toContactsDto>)
          .strictKind(),
      field("messages", &R::messages, chat::readMessageDto).strictKind(),
      field("chats", &R::chats, chat::readChatDto).strictKind(),
      field("clearedHistories", &R::clearedHistories,
            readThroughTree<chat::ClearedHistoryDto, chat::toClearedHistoryDto>)
          .strictKind(),
      field("statusUpdates", &R::statusUpdates,
            readThroughTree<chat::StatusUpdateDto, chat::toStatusUpdateDto>)
          .strictKind(),
      field("currentStatus", &R::currentStatus, readCurrentStatus),
      field("bookmarks", &R::bookmarks, readThroughTree<chat::BookmarkDto, chat::toBookmarkDto>)
          .strictKind(),
      field("installations", &R::installations,
            readThroughTree<std::shared_ptr<services::devices::InstallationDto>,
                            services::devices::toInstallationDto>)
          .strictKind(),
      field("emojiReactions", &R::emojiReactions,
            readThroughTree<chat::ReactionDto, chat::toReactionDto>)
          .strictKind(),
      field("communities", &R::communities,
            readThroughTree<community::CommunityDto, community::toCommunityDto>)
          .strictKind(),
      field("communitiesSettings", &R::communitiesSettings,
            readThroughTree<community::CommunitySettingsDto, community::toCommunitySettingsDto>)
          .strictKind(),
      field("requestsToJoinCommunity", &R::membershipRequests,
            readThroughTree<community::CommunityMembershipRequestDto,
                            community::toCommunityMembershipRequestDto>)
          .strictKind(),
      field("removedMessages", &R::removedMessages,
            readThroughTree<chat::RemovedMessageDto, chat::toRemovedMessageDto>)
          .strictKind(),
      field("deletedMessages", &R::deletedMessages, readDeletedMessages),
      field("removedChats", &R::removedChats).strictKind(),
      field("activityCenterNotifications", &R::activityCenterNotifications,
            readThroughTree<std::shared_ptr<chat::ActivityCenterNotificationDto>,
                            chat::toActivityCenterNotificationDto>)
          .strictKind(),
      field("pinMessages", &R::pinnedMessages,
            readThroughTree<chat::PinnedMessageUpdateDto, chat::toPinnedMessageUpdateDto>)
          .strictKind(),
      field("settings", &R::settings,
            readThroughTree<accounts::SettingsFieldDto, services::settings::toSettingsFieldDto>)
          .strictKind(),
      field("identityImages", &R::identityImages, readIdentityImages),
      field(
          "savedAddresses", &R::savedAddresses,
          readThroughTree<std::shared_ptr<accounts::SavedAddressDto>, accounts::toSavedAddressDto>)
          .strictKind(),
      field("keypairs", &R::keypairs,
            readThroughTree<std::shared_ptr<accounts::KeypairDto>, accounts::toKeypairDto>)
          .strictKind(),
      field("watchOnlyAccounts", &R::watchOnlyAccounts,
            readThroughTree<std::shared_ptr<wallet_account::WalletAccountDto>,
                            wallet_account::toWalletAccountDto>)
          .strictKind(),
      field("accountsPositions", &R::accountsPositions,
            readThroughTree<std::shared_ptr<wallet_account::WalletAccountDto>,
                            wallet_account::toWalletAccountDto>)
          .strictKind(),
      field("updatedProfileShowcaseContactIDs", &R::updatedProfileShowcaseContactIDs).strictKind());
}

// Reads the event, which must be an object, and logs one "received" line per message kept,
// in order.
void readMessageEvent(core::json::JsonReader& r, MessageSignal& out);

struct MessageDeliveredSignal : Signal {
  std::string chatId;
  std::string messageId;
};

constexpr auto describeRecord(core::json::RecordTag<MessageDeliveredSignal>) {
  using core::json::field;
  using R = MessageDeliveredSignal;
  return core::json::record<R>("MessageDeliveredSignal:ObjectType",
                               field("chatID", &R::chatId).required(),
                               field("messageID", &R::messageId).required());
}

}  // namespace backend::signals
