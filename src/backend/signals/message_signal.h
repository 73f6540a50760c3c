#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "backend/signals/signal.h"
#include "core/json/field_table.h"
#include "core/json/reading.h"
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

// Reads the event, which must be an object, and logs one "received" line per message kept,
// in order.
void readMessageEvent(core::json::JsonReader& r, MessageSignal& out);

struct MessageDeliveredSignal : Signal {
  std::string chatId;
  std::string messageId;
};

}  // namespace backend::signals
