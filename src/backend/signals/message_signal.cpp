#include "backend/signals/message_signal.h"

#include <exception>

#include "core/json/kept_list.h"
#include "core/logging/log.h"

namespace backend::signals {

using namespace core::json;

namespace topics = core::logging::topics;
using namespace services;

namespace {

using core::json::throughTree;

core::json::ListSite site(std::string_view key) {
  return {topics::signalsManager, "messages.new", key};
}

// A member read element by element: it must be an array; an element that cannot be read is
// logged and left out, the rest of the signal is kept.
template <class T, class ReadOne>
void readEach(const JsonNode& event, std::string_view key, std::vector<T>& out, ReadOne readOne) {
  const JsonNode* value = member(event, key);
  if (value == nullptr) return;
  core::json::readKeptList(arrayOf(*value, key), out, site(key), readOne);
}

// An out-parameter reader as one that gives the element.
template <class T>
auto giving(void (*read)(const JsonNode&, T&)) {
  return throughTree([read](const JsonNode& element) {
    T value;
    read(element, value);
    return value;
  });
}

void readTexts(const JsonNode& event, std::string_view key, std::vector<std::string>& out) {
  if (const JsonNode* value = member(event, key)) out = textList(*value, key);
}

// Chat id -> ids: the value of each chat must be an array; a chat whose value is not one is
// logged and left out.
void readDeletedMessages(const JsonNode& deleted, DeletedMessages& out) {
  // Member names are unique after parsing, so each chat appears once.
  for (const auto& [chatId, ids] : objectOf(deleted, "deletedMessages").items()) {
    try {
      out.emplace_back(chatId, textList(ids, chatId));
    } catch (const core::Error& error) {
      core::json::logElementLeftOut(site("deletedMessages"), chatId, error);
    }
  }
}

}  // namespace

std::shared_ptr<MessageSignal> MessageSignal::fromEvent(const JsonNode& signal) {
  auto out = std::make_shared<MessageSignal>();
  const JsonNode* found = member(signal, "event");
  if (found == nullptr) return out;
  const JsonNode& event = objectOf(*found, "event");

  readEach(event, "contacts", out->contacts, throughTree(contacts::toContactsDto));
  readEach(event, "messages", out->messages, chat::readMessageDto);
  // Only the messages that are kept are announced.
  for (const auto& message : out->messages)
    LOG_INFO(topics::signalsManager, "received", "signal", "messages.new", "messageID", message.id);
  readEach(event, "chats", out->chats, chat::readChatDto);
  readEach(event, "clearedHistories", out->clearedHistories,
           throughTree(chat::toClearedHistoryDto));
  readEach(event, "statusUpdates", out->statusUpdates, throughTree(chat::toStatusUpdateDto));
  if (const JsonNode* status = member(event, "currentStatus"))
    out->currentStatus.push_back(chat::toStatusUpdateDto(*status));
  readEach(event, "bookmarks", out->bookmarks, throughTree(chat::toBookmarkDto));
  readEach(event, "installations", out->installations, throughTree(devices::toInstallationDto));
  readEach(event, "emojiReactions", out->emojiReactions, throughTree(chat::toReactionDto));
  readEach(event, "communities", out->communities, giving(community::toCommunityDto));
  readEach(event, "communitiesSettings", out->communitiesSettings,
           giving(community::toCommunitySettingsDto));
  readEach(event, "requestsToJoinCommunity", out->membershipRequests,
           giving(community::toCommunityMembershipRequestDto));
  readEach(event, "removedMessages", out->removedMessages, throughTree(chat::toRemovedMessageDto));
  if (const JsonNode* deleted = member(event, "deletedMessages"))
    readDeletedMessages(*deleted, out->deletedMessages);
  readTexts(event, "removedChats", out->removedChats);
  readEach(event, "activityCenterNotifications", out->activityCenterNotifications,
           throughTree(chat::toActivityCenterNotificationDto));
  readEach(event, "pinMessages", out->pinnedMessages, throughTree(chat::toPinnedMessageUpdateDto));
  readEach(event, "settings", out->settings, throughTree(settings::toSettingsFieldDto));
  if (const JsonNode* images = member(event, "identityImages"))
    out->identityImages = contacts::toContactImages(*images);
  readEach(event, "savedAddresses", out->savedAddresses, throughTree(accounts::toSavedAddressDto));
  readEach(event, "keypairs", out->keypairs, throughTree(accounts::toKeypairDto));
  readEach(event, "watchOnlyAccounts", out->watchOnlyAccounts,
           throughTree(wallet_account::toWalletAccountDto));
  readEach(event, "accountsPositions", out->accountsPositions,
           throughTree(wallet_account::toWalletAccountDto));
  readTexts(event, "updatedProfileShowcaseContactIDs", out->updatedProfileShowcaseContactIDs);
  return out;
}

}  // namespace backend::signals
