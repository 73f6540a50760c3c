// The channels of a cached community: read in order, and created, edited, deleted and moved
// through the backend, the cache and the chat service kept in step.
#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include "backend/rpc.h"
#include "backend/guarded.h"
#include "core/json/reading.h"
#include "core/error.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "global/text_helpers.h"
#include "services/chat/service.h"
#include "services/community/admin_events.h"
#include "services/community/service.h"

namespace services::community {

namespace topics = core::logging::topics;
using chat::ChatDto;
using core::json::JsonNode;
using core::json::member;
using core::json::required;

namespace {

// Builds the channel argument shared by creation and editing. The position is a pointer so that
// "not given" differs from 0, which is a real position: createCommunityChannel passes nullptr and
// the key is left out, while editCommunityChannel passes an address and the key is written even
// for 0. The access value is fixed, so no caller can choose it.
JsonNode channelObject(std::string_view name, std::string_view description, std::string_view emoji,
                       std::string_view color, std::string_view categoryId, const int* position,
                       bool viewersCanPostReactions, bool hideIfPermissionsNotMet) {
  JsonNode channel = JsonNode::object();
  channel["permissions"] = JsonNode{{"access", 1}};
  channel["identity"] = JsonNode{{"display_name", std::string(name)},
                                 {"description", std::string(description)},
                                 {"emoji", std::string(emoji)},
                                 {"color", std::string(color)}};
  channel["category_id"] = std::string(categoryId);
  if (position != nullptr) channel["position"] = *position;
  channel["viewers_can_post_reactions"] = viewersCanPostReactions;
  channel["hide_if_permissions_not_met"] = hideIfPermissionsNotMet;
  return channel;
}

// "response is invalid" for a missing or null result; true when there is one.
bool checkResult(const backend::RpcResponse& reply, std::string_view procName) {
  // Only logs and reports; it throws nothing, so the caller decides what a null result means.
  // Reordering stops there, deletion goes on because it reads nothing from the reply, and creation
  // and editing go on to chatsOf, which throws.
  if (!reply.result.is_null()) return true;
  LOG_ERROR(topics::communityService, "response is invalid", "procName", procName);
  return false;
}

// The reply's "chats", which creation and editing need.
const JsonNode& chatsOf(const JsonNode& result, std::string_view procName,
                        std::string_view communityId) {
  // The object test comes first so that a null or non-object result ends in the same exception as
  // a missing key, with the procedure and community named in its text.
  const JsonNode* chats = result.is_object() ? member(result, "chats") : nullptr;
  if (chats == nullptr)
    throw backend::RpcException(
        std::string(procName) +
        "; there is no `chats` key in the response for community id: " + std::string(communityId));
  // Handed back by reference, so callers keep the reply in a local for as long as they loop over
  // the chats.
  return core::json::arrayOf(*chats, "chats");
}

// Cuts each occurrence found in one pass from left to right. The search resumes at the point of
// the cut, so text joined by a cut is not looked at again from its start: "abcabX" without "ab"
// gives "cX", but "aabb" without "ab" gives "ab".
std::string withoutAll(std::string text, std::string_view part) {
  // An empty part would be found at the same place for ever, with nothing erased, so the loop
  // below would not end.
  if (part.empty()) return text;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at))
    text.erase(at, part.size());
  return text;
}

}  // namespace

// Linear scan by exact id; the first match wins. The index holds only until the vector is changed,
// so callers use it at once.
int Service::findIndexById(std::string_view id, const std::vector<ChatDto>& chats) {
  for (std::size_t i = 0; i < chats.size(); ++i)
    if (chats[i].id == id) return static_cast<int>(i);
  // Not found is -1, since 0 is a valid index; callers must test the sign before converting to an
  // unsigned index.
  return -1;
}

// Gives copies of the channels whose category matches exactly, sorted by position.
// createCommunityChannel depends on that order: it takes the last element as the one with the
// highest position.
std::vector<ChatDto> Service::getCommunityChats(std::string_view communityId,
                                                std::string_view categoryId) const {
  // The map gives an index into communities_, not the community itself, so the two must be kept in
  // agreement whenever a community is added or removed.
  const auto it = indexById_.find(std::string(communityId));
  if (it == indexById_.end()) {
    LOG_ERROR(topics::communityService,
              "trying to get community chats for an unexisting community id");
    // An unknown community looks to the caller just like one without channels; only the log tells
    // them apart.
    return {};
  }
  std::vector<ChatDto> chats;
  for (const auto& chat : communities_[it->second].chats)
    if (chat.categoryId == categoryId) chats.push_back(chat);
  chat::sortByPosition(chats);
  return chats;
}

// The same lookup without the category filter. New channels are numbered within their category, so
// positions can repeat across categories and channels of different categories may come out
// interleaved.
std::vector<ChatDto> Service::getAllCommunityChats(std::string_view communityId) const {
  const auto it = indexById_.find(std::string(communityId));
  if (it == indexById_.end()) {
    LOG_ERROR(topics::communityService,
              "trying to get all community chats for an unexisting community id", "communityId",
              communityId);
    return {};
  }
  // Sorting is done on a copy, because the cached list keeps its own order and this method is
  // const.
  std::vector<ChatDto> chats = communities_[it->second].chats;
  chat::sortByPosition(chats);
  return chats;
}

// Asks the backend first and touches the cache only with what the reply describes. A failure at
// any step, be it the call, a missing key or an uncached community, lands in the second lambda,
// which logs it and emits nothing.
void Service::createCommunityChannel(std::string_view communityId, std::string_view name,
                                     std::string_view description, std::string_view emoji,
                                     std::string_view color, std::string_view categoryId,
                                     bool viewersCanPostReactions, bool hideIfPermissionsNotMet) {
  constexpr std::string_view proc = "createCommunityChannel";
  backend::guarded(
      [&] {
        const JsonNode params =
            JsonNode::array({std::string(communityId),
                             channelObject(name, description, emoji, color, categoryId, nullptr,
                                           viewersCanPostReactions, hideIfPermissionsNotMet)});
        const auto reply =
            backend::callPrivateRPC(global::tevuextMethod("createCommunityChat"), params);
        // The return value can be ignored: a null result makes the next line throw, which ends the
        // operation in the error handler.
        checkResult(reply, proc);
        const JsonNode& chats = chatsOf(reply.result, proc, communityId);
        // Read before the loop adds anything, so the new channel is not counted itself. Cached
        // positions 0, 1 and 4 in this category give 5, and an empty category gives 0. For an
        // uncached community the list is empty too, but the loop then throws before anything is
        // stored.
        const auto inCategory = getCommunityChats(communityId, categoryId);
        const std::int64_t position = inCategory.empty() ? 0 : inCategory.back().position + 1;
        for (const JsonNode& element : chats) {
          // Looked up again for each element instead of holding one pointer into the cache across
          // the chat service call and the event of the previous round.
          CommunityDto* cached = find(communityId);
          if (cached == nullptr) throw core::KeyError("key not found: " + std::string(communityId));
          ChatDto channel = chat::toCommunityChatDto(element, communityId, cached->members);
          // The position worked out from the cache replaces whatever the converted reply carried.
          channel.position = position;
          // The chat service is optional. When present it is updated before the event goes out, as
          // is the cache, so that a listener can already find the channel in both.
          if (chatService_) chatService_->updateOrAddChat(channel);
          find(communityId)->chats.push_back(channel);
          auto args = std::make_shared<CommunityChannelArgs>();
          // Moved only here, after the chat service and the cache have been given the channel; an
          // earlier move would leave them an emptied one.
          args->chat = std::move(channel);
          backend::emit(*events_, communityChannelCreated, args);
        }
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::communityService, "Error creating community channel", "msg", text,
                  "communityId", communityId, "name", name, "description", description, "procName",
                  proc);
      });
}

// Like creation, this applies the backend's version of the channel, not the arguments: name,
// position and the rest are taken from the reply once the call has succeeded.
void Service::editCommunityChannel(std::string_view communityId, std::string_view channelId,
                                   std::string_view name, std::string_view description,
                                   std::string_view emoji, std::string_view color,
                                   std::string_view categoryId, int position,
                                   bool viewersCanPostReactions, bool hideIfPermissionsNotMet) {
  constexpr std::string_view proc = "editCommunityChannel";
  backend::guarded(
      [&] {
        // The community id is cut out of the channel id before sending: with community "0x01",
        // channel "0x01abc" is sent as "abc", and an id that does not contain it goes unchanged.
        // Deletion and reordering send the chat id as given.
        const JsonNode params = JsonNode::array(
            {std::string(communityId), withoutAll(std::string(channelId), communityId),
             channelObject(name, description, emoji, color, categoryId, &position,
                           viewersCanPostReactions, hideIfPermissionsNotMet)});
        const auto reply =
            backend::callPrivateRPC(global::tevuextMethod("editCommunityChat"), params);
        checkResult(reply, proc);
        const JsonNode& chats = chatsOf(reply.result, proc, communityId);
        for (const JsonNode& element : chats) {
          CommunityDto* cached = find(communityId);
          if (cached == nullptr) throw core::KeyError("key not found: " + std::string(communityId));
          ChatDto channel = chat::toCommunityChatDto(element, communityId, cached->members);
          // Replaces the whole cached entry in place, so its index stays the same. A channel
          // missing from the cache is not added there, though the chat service and the event still
          // receive it.
          if (const int at = findIndexById(channel.id, cached->chats); at >= 0)
            cached->chats[static_cast<std::size_t>(at)] = channel;
          if (chatService_) chatService_->updateOrAddChat(channel);
          auto args = std::make_shared<CommunityChannelArgs>();
          // The last use of the channel, so it can be moved; the cache and the chat service were
          // given it above.
          args->chat = std::move(channel);
          backend::emit(*events_, communityChannelEdited, args);
        }
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::communityService, "Error editing community channel", "msg", text,
                  "communityId", communityId, "channelId", channelId, "procName", proc);
      });
}

// Needs only that the call did not throw. An exception from it skips the removal, so the cached
// channel stays when the backend could not be asked.
void Service::deleteCommunityChat(std::string_view communityId, std::string_view chatId) {
  constexpr std::string_view proc = "deleteCommunityChat";
  backend::guarded(
      [&] {
        const auto reply = backend::callPrivateRPC(
            global::tevuextMethod("deleteCommunityChat"),
            JsonNode::array({std::string(communityId), std::string(chatId)}));
        checkResult(reply, proc);
        CommunityDto* cached = find(communityId);
        if (cached == nullptr) throw core::KeyError("key not found: " + std::string(communityId));
        // A channel that is already absent is no error: nothing is erased and the event is still
        // emitted with the ids the caller passed. Erasing shifts later channels down, so older
        // indexes become stale.
        if (const int at = findIndexById(chatId, cached->chats); at >= 0)
          cached->chats.erase(cached->chats.begin() + at);
        auto args = std::make_shared<CommunityChatArgs>();
        args->communityId = std::string(communityId);
        args->chatId = std::string(chatId);
        backend::emit(*events_, communityChannelDeleted, args);
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::communityService, "Error deleting community channel", "msg", text,
                  "communityId", communityId, "chatId", chatId, "procName", proc);
      });
}

// The reply carries the whole community, not just the moved channel, since one move can renumber
// its neighbours. The changed channels are worked out against the cache, passed to the chat
// service and announced, and then the whole community is stored.
void Service::reorderCommunityChat(std::string_view communityId, std::string_view categoryId,
                                   std::string_view chatId, int position) {
  constexpr std::string_view proc = "reorderCommunityChat";
  backend::guarded(
      [&] {
        const JsonNode request = {{"communityId", std::string(communityId)},
                                  {"categoryId", std::string(categoryId)},
                                  {"chatId", std::string(chatId)},
                                  {"position", position}};
        const auto reply = backend::callPrivateRPC(global::tevuextMethod("reorderCommunityChat"),
                                                   JsonNode::array({request}));
        // The one caller that acts on the check: without a result there is no community to compare
        // with, so it leaves with the cache untouched and no event.
        if (!checkResult(reply, proc)) return;
        const JsonNode& communities =
            core::json::arrayOf(required(reply.result, "communities"), "communities");
        // Tested before front(), which is undefined on an empty array. Only the first community of
        // the reply is used.
        if (communities.empty())
          throw core::ValueError("`communities` array is empty in the response");
        CommunityDto updated = toCommunityDto(communities.front());
        CommunityDto* cached = find(communityId);
        if (cached == nullptr) throw core::KeyError("key not found: " + std::string(communityId));
        // Gathers just the channels that differ from their cached entry, so the event does not
        // list the whole community.
        std::vector<ChatDto> moved;
        for (const auto& channel : updated.chats) {
          // Channels the cache does not know are passed over here and are not announced as moved;
          // they still arrive with the store at the end.
          const int at = findIndexById(channel.id, cached->chats);
          if (at < 0) continue;
          ChatDto& prev = cached->chats[static_cast<std::size_t>(at)];
          if (channel.position != prev.position && channel.categoryId == categoryId)
            prev.position = channel.position;
          else if (channel.categoryId != prev.categoryId)
            prev.categoryId = channel.categoryId;
          else
            continue;
          if (chatService_) {
            // Starts from the chat service's own record and overwrites only the fields below, so
            // that whatever else it keeps for the chat survives. An empty id means it has no such
            // chat, and the cached channel then serves as the whole record.
            ChatDto record = chatService_->getChatById(channel.id, false);
            if (record.id.empty()) record = prev;
            record.position = prev.position;
            record.canPostReactions = prev.canPostReactions;
            record.viewersCanPostReactions = prev.viewersCanPostReactions;
            record.categoryId = prev.categoryId;
            record.members = prev.members;
            chatService_->updateOrAddChat(record);
          }
          moved.push_back(channel);
        }
        auto args = std::make_shared<CommunityChatsArgs>();
        // Taken before the id is overwritten below, so the event carries the id as the reply wrote
        // it.
        args->communityId = updated.id;
        args->chats = std::move(moved);
        backend::emit(*events_, communityChannelsReordered, args);
        // Stores under the id the caller used, the same one the cached entry was found by, even if
        // the reply writes it differently.
        updated.id = std::string(communityId);
        // Must stay last: `cached` and `prev` point into the cache and may not be used after it,
        // and `updated` is moved away.
        store(std::move(updated));
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::communityService, "Error reordering community channel", "msg", text,
                  "communityId", communityId, "chatId", chatId, "position", position, "procName",
                  proc);
      });
}

}  // namespace services::community
