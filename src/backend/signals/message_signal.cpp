#include "backend/signals/message_signal.h"

#include <algorithm>

#include "core/json/kept_list.h"
#include "core/logging/log.h"
#include "services/accounts/dto/keypair_readers.h"
#include "services/chat/dto/signal_record_readers.h"
#include "services/community/dto/community_readers.h"
#include "services/contacts/dto/contact_readers.h"
#include "services/settings/dto/settings_readers.h"

namespace backend::signals {

using namespace core::json;

namespace topics = core::logging::topics;

// Members of the event read by readers of their own.
// Chat id -> ids: a chat whose value is not an array is logged and left out.
void readDeletedMessages(core::json::JsonReader& r, DeletedMessages& out);
// The one current status, when the event has one.
void readCurrentStatus(core::json::JsonReader& r,
                       std::vector<services::chat::StatusUpdateDto>& out);
void readIdentityImages(core::json::JsonReader& r, services::contacts::ContactImages& out);
// An installation; null gives an empty one, as any value that is not an object.
void readInstallation(core::json::JsonReader& r,
                      std::shared_ptr<services::devices::InstallationDto>& out);

// A list (or "deletedMessages") of another kind than an array (an object) is logged and left
// out, and so is an element of a list that cannot be read; the rest of the signal is kept (a
// reading with a ListOrigin). One member of the wrong kind never costs the user the others.
constexpr auto describeRecord(core::json::RecordTag<MessageSignal>) {
  using core::json::field;
  using R = MessageSignal;
  namespace chat = services::chat;
  namespace contacts = services::contacts;
  namespace community = services::community;
  namespace accounts = services::accounts;
  namespace wallet_account = services::wallet_account;
  return core::json::record<R>(
      "MessageSignal:ObjectType",
      field("contacts", &R::contacts, contacts::readContactsDto).otherKindLeftOut(),
      field("messages", &R::messages, chat::readMessageDto).otherKindLeftOut(),
      field("chats", &R::chats, chat::readChatDto).otherKindLeftOut(),
      field("clearedHistories", &R::clearedHistories, chat::readClearedHistoryDto)
          .otherKindLeftOut(),
      field("statusUpdates", &R::statusUpdates, chat::readStatusUpdateDto).otherKindLeftOut(),
      field("currentStatus", &R::currentStatus, readCurrentStatus),
      field("bookmarks", &R::bookmarks, chat::readBookmarkDto).otherKindLeftOut(),
      field("installations", &R::installations, readInstallation).otherKindLeftOut(),
      field("emojiReactions", &R::emojiReactions, chat::readReactionDto).otherKindLeftOut(),
      field("communities", &R::communities, community::readCommunityDto).otherKindLeftOut(),
      field("communitiesSettings", &R::communitiesSettings, community::readCommunitySettingsDto)
          .otherKindLeftOut(),
      field("requestsToJoinCommunity", &R::membershipRequests,
            community::readCommunityMembershipRequestDto)
          .otherKindLeftOut(),
      field("removedMessages", &R::removedMessages, chat::readRemovedMessageDto).otherKindLeftOut(),
      field("deletedMessages", &R::deletedMessages, readDeletedMessages).otherKindLeftOut(),
      field("removedChats", &R::removedChats).otherKindLeftOut(),
      field("activityCenterNotifications", &R::activityCenterNotifications,
            chat::readActivityCenterNotificationDto)
          .otherKindLeftOut(),
      field("pinMessages", &R::pinnedMessages, chat::readPinnedMessageUpdateDto).otherKindLeftOut(),
      field("settings", &R::settings, services::settings::readSettingsFieldDto).otherKindLeftOut(),
      field("identityImages", &R::identityImages, readIdentityImages),
      field("savedAddresses", &R::savedAddresses, accounts::readSavedAddressDto).otherKindLeftOut(),
      field("keypairs", &R::keypairs, accounts::readKeypairDto).otherKindLeftOut(),
      field("watchOnlyAccounts", &R::watchOnlyAccounts, wallet_account::readWalletAccount)
          .otherKindLeftOut(),
      field("accountsPositions", &R::accountsPositions, wallet_account::readWalletAccount)
          .otherKindLeftOut(),
      field("updatedProfileShowcaseContactIDs", &R::updatedProfileShowcaseContactIDs)
          .otherKindLeftOut());
}

// Chat id -> ids: the value of each chat must be an array; a chat whose value is not one is
// logged and left out.
void readDeletedMessages(JsonReader& r, DeletedMessages& out) {
  if (peekValueKind(r) != JsonValueKind::Object)
    throw SignalFormatError("object expected for \"deletedMessages\"");
  const ListSite site{topics::signalsManager, "messages.new", "deletedMessages"};
  DeletedMessages chats;
  ObjectWalk walk(r);
  std::string scratch;
  while (walk.next()) {
    std::string chatId(walk.key(scratch));
    const ElementStart start(r);
    try {
      if (peekValueKind(r) != JsonValueKind::Array)
        throw SignalFormatError("array expected for \"" + chatId + "\"");
      std::vector<std::string> ids;
      readValue(r, ids);
      // A repeated chat keeps its first place and takes the last ids.
      auto known = std::find_if(chats.begin(), chats.end(),
                                [&](const auto& chat) { return chat.first == chatId; });
      if (known != chats.end()) {
        known->second = std::move(ids);
      } else {
        chats.emplace_back(std::move(chatId), std::move(ids));
      }
    } catch (const std::exception& error) {
      start.leaveOut(r, site, error, chatId);
    }
  }
  out = std::move(chats);
}

void readCurrentStatus(JsonReader& r, std::vector<services::chat::StatusUpdateDto>& out) {
  services::chat::StatusUpdateDto status;
  services::chat::readStatusUpdateDto(r, status);
  out.assign(1, std::move(status));
}

void readIdentityImages(JsonReader& r, services::contacts::ContactImages& out) {
  services::contacts::ContactImages images;
  services::contacts::readContactImages(r, images);
  out = std::move(images);
}

void readInstallation(JsonReader& r, std::shared_ptr<services::devices::InstallationDto>& out) {
  out = std::make_shared<services::devices::InstallationDto>();
  readValue(r, *out);
}

void readMessageEvent(JsonReader& r, MessageSignal& out) {
  if (peekValueKind(r) != JsonValueKind::Object)
    throw SignalFormatError("object expected for \"event\"");
  readRecordValue(r, out);
  // Only the messages that are kept are announced.
  for (const auto& message : out.messages)
    LOG_INFO(topics::signalsManager, "received", "signal", "messages.new", "messageID", message.id);
}

std::shared_ptr<MessageSignal> MessageSignal::fromEvent(const JsonNode& signal) {
  auto out = std::make_shared<MessageSignal>();
  const JsonNode* event = member(signal, "event");
  if (event == nullptr) return out;
  const std::string text = compactText(*event);
  auto stream = core::streams::newMemoryInputStream(text);
  JsonReader r(stream, decodeFlags(DecodeSetting::strictText));
  const ListOrigin origin{topics::signalsManager, "messages.new"};
  r.origin = &origin;
  readMessageEvent(r, *out);
  return out;
}

}  // namespace backend::signals
