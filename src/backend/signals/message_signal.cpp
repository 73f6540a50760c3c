#include "backend/signals/message_signal.h"

#include <exception>

#include "core/logging/log.h"

namespace backend::signals {

namespace topics = core::logging::topics;
using namespace services;

namespace {

// Appends one element per array element, read by `read(element)`.
template <class T, class Read>
void readEach(const JsonNode& event, std::string_view key, std::vector<T>& out, Read read) {
  const JsonNode* value = member(event, key);
  if (value == nullptr) return;
  const JsonNode& array = arrayOf(*value, key);
  out.reserve(out.size() + array.size());
  for (const auto& element : array) out.push_back(read(element));
}

// The same for messages and chats, one of which may fail alone: it is logged with its
// id and left out, so that one bad element does not cost the rest of the update.
template <class T, class Read, class Appended>
void readEachOrSkip(const JsonNode& event, std::string_view key, std::vector<T>& out, Read read,
                    Appended appended) {
  const JsonNode* value = member(event, key);
  if (value == nullptr) return;
  const JsonNode& array = arrayOf(*value, key);
  out.reserve(out.size() + array.size());
  for (const auto& element : array) {
    try {
      out.push_back(read(element));
    } catch (const std::exception& error) {
      LOG_ERROR(topics::signalsManager, "element left out", "signal", "messages.new", "member",
                std::string(key), "id", optText(element, "id"), "error", std::string(error.what()));
      continue;
    }
    appended(out.back());
  }
}

// An out-parameter reader as one that gives the element.
template <class T>
auto giving(void (*read)(const JsonNode&, T&)) {
  return [read](const JsonNode& element) {
    T value;
    read(element, value);
    return value;
  };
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
  readEachOrSkip(
      event, "messages", out->messages, chat::toMessageDto, [](const chat::MessageDto& dto) {
        LOG_INFO(topics::signalsManager, "received", "signal", "messages.new", "messageID", dto.id);
      });
  readEachOrSkip(event, "chats", out->chats, chat::toChatDto, [](const chat::ChatDto&) {});
  readEach(event, "clearedHistories", out->clearedHistories, chat::toClearedHistoryDto);
  readEach(event, "statusUpdates", out->statusUpdates, chat::toStatusUpdateDto);
  if (const JsonNode* status = member(event, "currentStatus"))
    out->currentStatus.push_back(chat::toStatusUpdateDto(*status));
  readEach(event, "bookmarks", out->bookmarks, chat::toBookmarkDto);
  readEach(event, "installations", out->installations, devices::toInstallationDto);
  readEach(event, "emojiReactions", out->emojiReactions, chat::toReactionDto);
  readEach(event, "communities", out->communities, giving(community::toCommunityDto));
  readEach(event, "communitiesSettings", out->communitiesSettings,
           giving(community::toCommunitySettingsDto));
  readEach(event, "requestsToJoinCommunity", out->membershipRequests,
           giving(community::toCommunityMembershipRequestDto));
  readEach(event, "removedMessages", out->removedMessages, chat::toRemovedMessageDto);
  if (const JsonNode* deleted = member(event, "deletedMessages")) {
    // Member names are unique after parsing, so each chat appears once.
    for (const auto& [chatId, ids] : objectOf(*deleted, "deletedMessages").items())
      out->deletedMessages.emplace_back(chatId, textList(ids, chatId));
  }
  readTexts(event, "removedChats", out->removedChats);
  readEach(event, "activityCenterNotifications", out->activityCenterNotifications,
           chat::toActivityCenterNotificationDto);
  readEach(event, "pinMessages", out->pinnedMessages, chat::toPinnedMessageUpdateDto);
  readEach(event, "settings", out->settings, settings::toSettingsFieldDto);
  if (const JsonNode* images = member(event, "identityImages"))
    out->identityImages = contacts::toContactImages(*images);
  readEach(event, "savedAddresses", out->savedAddresses, accounts::toSavedAddressDto);
  readEach(event, "keypairs", out->keypairs, accounts::toKeypairDto);
  readEach(event, "watchOnlyAccounts", out->watchOnlyAccounts, wallet_account::toWalletAccountDto);
  readEach(event, "accountsPositions", out->accountsPositions, wallet_account::toWalletAccountDto);
  readTexts(event, "updatedProfileShowcaseContactIDs", out->updatedProfileShowcaseContactIDs);
  return out;
}

}  // namespace backend::signals
