#include "backend/signals/message_signal.h"

#include <unordered_map>

#include "core/logging/log.h"

namespace backend::signals {

namespace topics = core::logging::topics;
using namespace services;

namespace {

// Appends one element per array element, read by `read(element, out)`.
template <class T, class Read>
void readEach(const JsonNode& event, std::string_view key, std::vector<T>& out, Read read) {
  const JsonNode* value = member(event, key);
  if (value == nullptr) return;
  const JsonNode& array = arrayOf(*value, key);
  out.reserve(out.size() + array.size());
  for (const auto& element : array) read(element, out.emplace_back());
}

// The same for readers that give a new shared record.
template <class T, class Read>
void readEachShared(const JsonNode& event, std::string_view key,
                    std::vector<std::shared_ptr<T>>& out, Read read) {
  const JsonNode* value = member(event, key);
  if (value == nullptr) return;
  const JsonNode& array = arrayOf(*value, key);
  out.reserve(out.size() + array.size());
  for (const auto& element : array) out.push_back(read(element));
}

void readTexts(const JsonNode& event, std::string_view key, std::vector<std::string>& out) {
  if (const JsonNode* value = member(event, key)) out = textList(*value, key);
}

}  // namespace

std::shared_ptr<MessageSignal> MessageSignal::fromEvent(const JsonNode& signal) {
  auto out = std::make_shared<MessageSignal>();
  const JsonNode* found = member(signal, "event");
  if (found == nullptr) return out;
  const JsonNode& event = objectOf(*found, "event");

  readEach(event, "contacts", out->contacts, contacts::toContactsDto);
  readEach(event, "messages", out->messages, [](const JsonNode& element, chat::MessageDto& dto) {
    chat::toMessageDto(element, dto);
    LOG_INFO(topics::signalsManager, "received", "signal", "messages.new", "messageID", dto.id);
  });
  readEach(event, "chats", out->chats, chat::toChatDto);
  readEach(event, "clearedHistories", out->clearedHistories,
           [](const JsonNode& element, ClearedHistoryDto& dto) {
             dto.chatId = optText(element, "chatId");
             dto.clearedAt = optInt(element, "clearedAt");
           });
  readEach(event, "statusUpdates", out->statusUpdates, chat::toStatusUpdateDto);
  if (const JsonNode* status = member(event, "currentStatus"))
    chat::toStatusUpdateDto(*status, out->currentStatus.emplace_back());
  readEach(event, "bookmarks", out->bookmarks, chat::toBookmarkDto);
  readEachShared(event, "installations", out->installations, devices::toInstallationDto);
  readEach(event, "emojiReactions", out->emojiReactions, chat::toReactionDto);
  readEach(event, "communities", out->communities, community::toCommunityDto);
  readEach(event, "communitiesSettings", out->communitiesSettings,
           community::toCommunitySettingsDto);
  readEach(event, "requestsToJoinCommunity", out->membershipRequests,
           community::toCommunityMembershipRequestDto);
  readEach(event, "removedMessages", out->removedMessages,
           [](const JsonNode& element, RemovedMessageDto& dto) {
             dto.chatId = optText(element, "chatId");
             dto.messageId = optText(element, "messageId");
             dto.deletedBy = optText(element, "deletedBy");
           });
  if (const JsonNode* deleted = member(event, "deletedMessages")) {
    // Member names are unique after parsing, so each chat appears once.
    for (const auto& [chatId, ids] : objectOf(*deleted, "deletedMessages").items())
      out->deletedMessages.emplace_back(chatId, textList(ids, chatId));
  }
  readTexts(event, "removedChats", out->removedChats);
  readEachShared(event, "activityCenterNotifications", out->activityCenterNotifications,
                 chat::toActivityCenterNotificationDto);
  readEach(event, "pinMessages", out->pinnedMessages, chat::toPinnedMessageUpdateDto);
  readEach(event, "settings", out->settings, accounts::toSettingsFieldDto);
  if (const JsonNode* images = member(event, "identityImages"))
    contacts::toContactImages(*images, out->identityImages);
  readEachShared(event, "savedAddresses", out->savedAddresses, accounts::toSavedAddressDto);
  readEachShared(event, "keypairs", out->keypairs, accounts::toKeypairDto);
  readEachShared(event, "watchOnlyAccounts", out->watchOnlyAccounts,
                 wallet_account::toWalletAccountDto);
  readEachShared(event, "accountsPositions", out->accountsPositions,
                 wallet_account::toWalletAccountDto);
  readTexts(event, "updatedProfileShowcaseContactIDs", out->updatedProfileShowcaseContactIDs);
  return out;
}

}  // namespace backend::signals
