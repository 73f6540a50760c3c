// The categories of a cached community: lookups, the unread test, and the operations that
// create, edit, delete, move, mute and collapse them through the backend.
#include <exception>
#include <memory>
#include <utility>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/error.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "core/tasks/finish.h"
#include "core/tasks/start.h"
#include "dispatch/task_arg_for.h"
#include "global/text_helpers.h"
#include "services/chat/service.h"
#include "services/community/admin_events.h"
#include "services/community/async_tasks.h"
#include "services/community/service.h"
#include "services/community/task_args.h"

namespace services::community {

namespace topics = core::logging::topics;
using chat::Category;
using chat::ChatDto;
using core::json::JsonNode;
using core::json::member;
using core::json::required;

namespace {

// Starts from an explicit array, so an empty list of ids is sent as [] and not as null.
JsonNode idList(const std::vector<std::string>& ids) {
  JsonNode list = JsonNode::array();
  for (const auto& id : ids) list.push_back(id);
  return list;
}

// The first element of the result's "communityChanges".
const JsonNode& firstChange(const JsonNode& result) {
  // The returned reference looks into the reply's result, so callers must keep the reply alive
  // while they use the change.
  const JsonNode& changes =
      core::json::arrayOf(required(result, "communityChanges"), "communityChanges");
  if (changes.empty()) throw core::ValueError("`communityChanges` array is empty in the response");
  return changes.front();
}

// Element 0 of the result's "communities" array, which must hold one.
CommunityDto firstCommunityOf(const JsonNode& result) {
  // Tests the shape of the result before reading from it. Operations without a null test of their
  // own, such as deleting and reordering, depend on this to turn a useless reply into a logged
  // error.
  core::json::objectOf(result, "result");
  const JsonNode& communities = core::json::arrayOf(required(result, "communities"), "communities");
  if (communities.empty()) throw core::ValueError("`communities` array is empty in the response");
  return toCommunityDto(communities.front());
}

// Parameters the backend reads as one object.
backend::RpcResponse callWith(const char* method, JsonNode request) {
  // Wraps the object in a one-element array, because the call takes a list of parameters.
  // unmuteCategory does not use this helper, since its method takes two plain ids.
  return backend::callPrivateRPC(global::tevuextMethod(method),
                                 JsonNode::array({std::move(request)}));
}

}  // namespace

// The collapse task: {"response", "error": ""}, or {"error": message}.
void asyncCollapseCategoryTask(std::string_view argEncoded) {
  // Works from the encoded argument alone and does not touch the service's cache. An argument that
  // cannot be decoded ends the task without any answer.
  const auto arg = decodeAsyncCollapseCategory(argEncoded);
  if (!arg) return;
  // Sends the wanted state itself, not a request to flip it, so repeating the call with the same
  // value asks for the same result.
  finishCommunityCall(*arg, JsonNode::object(), "toggleCollapsedCommunityCategory",
                      JsonNode::array({JsonNode{{"communityId", arg->communityId},
                                                {"categoryId", arg->categoryId},
                                                {"collapsed", arg->collapsed}}}));
}

// A linear search that answers the position of the first match, or -1. Callers must test for a
// negative value before converting it to an index.
int Service::findIndexById(std::string_view id, const std::vector<Category>& categories) {
  for (std::size_t i = 0; i < categories.size(); ++i)
    if (categories[i].id == id) return static_cast<int>(i);
  return -1;
}

// Answers a copy, so the caller's category does not follow later changes to the cache. An unknown
// community is logged as an error and an unknown category as a warning, but both give the same
// emptyCategory_.
Category Service::getCategoryById(std::string_view communityId, std::string_view categoryId) const {
  const auto it = indexById_.find(std::string(communityId));
  if (it == indexById_.end()) {
    LOG_ERROR(topics::communityService,
              "trying to get community categories for a non-existing community id", "communityId",
              communityId);
    return emptyCategory_;
  }
  // indexById_ holds positions in communities_, not the communities themselves, so the two have to
  // be kept in step.
  const auto& categories = communities_[it->second].categories;
  const int at = findIndexById(categoryId, categories);
  if (at < 0) {
    LOG_WARN(topics::communityService, "category not found in community", "communityId",
             communityId, "categoryId", categoryId);
    return emptyCategory_;
  }
  return categories[static_cast<std::size_t>(at)];
}

bool Service::categoryHasUnreadMessages(std::string_view communityId,
                                        std::string_view categoryId) const {
  // An empty id is an ordinary "no" and is left out of the log, unlike an id that is not cached.
  if (communityId.empty() || categoryId.empty()) return false;
  const auto it = indexById_.find(std::string(communityId));
  if (it == indexById_.end()) {
    LOG_WARN(topics::communityService, "unknown community", "communityId", communityId);
    return false;
  }
  // Kept per category as the chats' unread state changes, rather than a walk over the channels.
  return chatService_ && channelIndex_.categoryHasUnread(it->second, categoryId);
}

const ChatDto* Service::peekCommunityChannel(std::string_view communityId,
                                             std::string_view chatId) const {
  // An unknown community or an empty id gives null without logging, so callers can probe for a
  // channel and must test the result.
  const auto it = indexById_.find(std::string(communityId));
  if (communityId.empty() || it == indexById_.end()) return nullptr;
  return channelIndex_.channel(it->second, chatId);
}

// Carries the backend's "chatsModified" into the cached channels, passes the result on to the chat
// service, and answers the records it passed on. The callers put that list into their category
// events. With creation set, channels that end up without a category are changed in the cache
// only.
std::vector<ChatDto> Service::applyChannelChanges(std::string_view communityId,
                                                  const JsonNode& changes, bool creation) {
  std::vector<ChatDto> changed;
  const JsonNode* modified = member(changes, "chatsModified");
  // No modified channels is a normal case and gives an empty list, not an error.
  if (modified == nullptr || !modified->is_object()) return changed;
  for (const auto& [channelId, change] : modified->items()) {
    // Looked up again on every turn, so no pointer into the cache is kept across the chat
    // service's update at the end of the loop body.
    CommunityDto* cached = find(communityId);
    if (cached == nullptr) throw core::KeyError("key not found: " + std::string(communityId));
    // The changes are keyed by the short channel id, while cached chats carry the community id in
    // front: community "0xab" and key "c1" are searched as "0xabc1".
    const int at = findIndexById(std::string(communityId) + channelId, cached->chats);
    // A change for a channel that is not cached is skipped, and the remaining ones are still
    // applied.
    if (at < 0) continue;
    const JsonNode& category = required(change, "CategoryModified");
    const JsonNode& position = required(change, "PositionModified");
    ChatDto& channel = cached->chats[static_cast<std::size_t>(at)];
    // Both keys must be present, but their types are treated leniently: a category that is not a
    // string means none, and a position that is not an integer becomes 0.
    channel.categoryId = category.is_string() ? category.get<std::string>() : std::string();
    channel.position = position.is_number_integer() ? position.get<std::int64_t>() : 0;
    // The cached channel has already been changed at this point; only the chat service and the
    // returned list leave it out.
    if (creation && channel.categoryId.empty()) continue;
    // A channel the chat service does not hold yet starts from the cached one.
    ChatDto record = chatService_ ? chatService_->getChatById(channel.id, false) : ChatDto{};
    if (record.id.empty()) record = channel;
    // Only these five fields are taken from the cached channel; everything else in a record the
    // chat service already held stays as it was. For a record just copied from the cache the
    // assignments change nothing.
    record.position = channel.position;
    record.canPostReactions = channel.canPostReactions;
    record.viewersCanPostReactions = channel.viewersCanPostReactions;
    record.categoryId = channel.categoryId;
    record.members = channel.members;
    // The channel's new category, not the one the chat table held.
    if (chatService_) chatService_->updateOrAddChatWithCategory(record);
    changed.push_back(std::move(record));
  }
  return changed;
}

// Applies the reply in steps: category changes against the cached community, then the channel
// changes, then each added category is appended and announced. A failure in a later step is
// logged, but the steps before it stay in effect.
void Service::createCommunityCategory(std::string_view communityId, std::string_view name,
                                      const std::vector<std::string>& channels) {
  backend::guarded(
      [&] {
        const auto reply =
            callWith("createCommunityCategory", JsonNode{{"communityId", std::string(communityId)},
                                                         {"categoryName", std::string(name)},
                                                         {"chatIds", idList(channels)}});
        if (reply.result.is_null()) return;
        core::json::objectOf(reply.result, "result");
        const JsonNode& change = firstChange(reply.result);
        // Here the updated community comes from inside the change, whereas editing and deleting
        // read it from the result's "communities".
        const CommunityDto updated = toCommunityDto(required(change, "community"));
        CommunityDto* cached = find(communityId);
        if (cached == nullptr) throw core::KeyError("key not found: " + std::string(communityId));
        handleCategoryChanges(updated, *cached);
        // Run once, ahead of the loop, so the event of each added category carries the same full
        // list of changed channels.
        const auto changed = applyChannelChanges(communityId, change, true);
        const JsonNode* added = member(change, "categoriesAdded");
        // Without "categoriesAdded" the channel changes above stay in effect, but no event goes
        // out.
        if (added == nullptr) return;
        for (const auto& [key, value] : core::json::objectOf(*added, "categoriesAdded").items()) {
          Category category = chat::toCategory(value);
          // Copied into the cache because the same category is moved into the event just below.
          find(communityId)->categories.push_back(category);
          auto args = std::make_shared<CommunityCategoryArgs>();
          args->communityId = std::string(communityId);
          args->category = std::move(category);
          args->chats = changed;
          backend::emit(*events_, communityCategoryCreated, args);
        }
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::communityService, "Error creating community category", "msg", text,
                  "communityId", communityId, "name", name);
      });
}

// Applies the channel changes first and then compares the categories, the other way round from
// createCommunityCategory. One communityCategoryEdited goes out for each modified category.
void Service::editCommunityCategory(std::string_view communityId, std::string_view categoryId,
                                    std::string_view name,
                                    const std::vector<std::string>& channels) {
  backend::guarded(
      [&] {
        const auto reply =
            callWith("editCommunityCategory", JsonNode{{"communityId", std::string(communityId)},
                                                       {"categoryId", std::string(categoryId)},
                                                       {"categoryName", std::string(name)},
                                                       {"chatIds", idList(channels)}});
        if (reply.result.is_null()) return;
        core::json::objectOf(reply.result, "result");
        const JsonNode& change = firstChange(reply.result);
        // Creation is off, so a channel taken out of its category is also passed on, with an empty
        // category id, and the chat service learns of the removal.
        const auto changed = applyChannelChanges(communityId, change, false);
        CommunityDto updated = firstCommunityOf(reply.result);
        CommunityDto* cached = find(communityId);
        if (cached == nullptr) throw core::KeyError("key not found: " + std::string(communityId));
        handleCategoryChanges(updated, *cached);
        // Comes after handleCategoryChanges, which needs the cached community as it was found
        // above.
        updatePendingRequestsToJoin(updated);
        const JsonNode* modified = member(change, "categoriesModified");
        // When no category is reported as modified, the cache work above stands and no event is
        // sent.
        if (modified == nullptr) return;
        for (const auto& [key, value] :
             core::json::objectOf(*modified, "categoriesModified").items()) {
          auto args = std::make_shared<CommunityCategoryArgs>();
          args->communityId = std::string(communityId);
          args->category = chat::toCategory(value);
          args->chats = changed;
          backend::emit(*events_, communityCategoryEdited, args);
        }
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::communityService, "Error editing community category", "msg", text,
                  "communityId", communityId, "name", name);
      });
}

// There is no early return for a null result: a reply without a community raises an error, which
// is logged, and no event goes out.
void Service::deleteCommunityCategory(std::string_view communityId, std::string_view categoryId) {
  backend::guarded(
      [&] {
        const auto reply =
            callWith("deleteCommunityCategory", JsonNode{{"communityId", std::string(communityId)},
                                                         {"categoryId", std::string(categoryId)}});
        CommunityDto updated = firstCommunityOf(reply.result);
        CommunityDto* cached = find(communityId);
        if (cached == nullptr) throw core::KeyError("key not found: " + std::string(communityId));
        handleCategoryChanges(updated, *cached);
        updatePendingRequestsToJoin(updated);
        auto args = std::make_shared<CommunityCategoryArgs>();
        args->communityId = std::string(communityId);
        // Only the id is filled in, so handlers of the deletion event must not expect a name or a
        // position in this category.
        args->category.id = std::string(categoryId);
        // All the chats of the updated community, not just those that were in the deleted
        // category, unlike the lists sent on creating and editing.
        args->chats = updated.chats;
        backend::emit(*events_, communityCategoryDeleted, args);
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::communityService, "Error deleting community category", "msg", text,
                  "communityId", communityId, "categoryId", categoryId);
      });
}

// Emits no event of its own; the new order reaches the cache by replacing the whole category list
// with the one in the reply.
void Service::reorderCommunityCategories(std::string_view communityId, std::string_view categoryId,
                                         int position) {
  backend::guarded(
      [&] {
        const auto reply = callWith("reorderCommunityCategories",
                                    JsonNode{{"communityId", std::string(communityId)},
                                             {"categoryId", std::string(categoryId)},
                                             {"position", position}});
        const CommunityDto updated = firstCommunityOf(reply.result);
        CommunityDto* cached = find(communityId);
        if (cached == nullptr) throw core::KeyError("key not found: " + std::string(communityId));
        handleCategoryChanges(updated, *cached);
        // Must follow handleCategoryChanges, which is given the cached community while it still
        // holds the old categories; replacing the list first would leave it nothing to compare.
        find(communityId)->categories = updated.categories;
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::communityService, "Error reordering category channel", "msg", text,
                  "communityId", communityId, "categoryId", categoryId, "position", position);
      });
}

void Service::muteCategory(std::string_view communityId, std::string_view categoryId,
                           int interval) {
  backend::guardedLog(topics::communityService, "Error muting category", [&] {
    // The reply's content is not used: if the call returns without an error, the event goes out.
    // The interval is sent unchanged as "mutedType", and the cached category is not altered here.
    callWith("muteCommunityCategory", JsonNode{{"communityId", std::string(communityId)},
                                               {"categoryId", std::string(categoryId)},
                                               {"mutedType", interval}});
    auto args = std::make_shared<CommunityCategoryIdArgs>();
    args->communityId = std::string(communityId);
    args->categoryId = std::string(categoryId);
    backend::emit(*events_, categoryMuted, args);
  });
}

void Service::unmuteCategory(std::string_view communityId, std::string_view categoryId) {
  backend::guardedLog(topics::communityService, "Error unmuting category", [&] {
    // This method takes its two ids as separate positional parameters, community first, not as one
    // object like the muting call.
    backend::callPrivateRPC(global::tevuextMethod("unmuteCommunityCategory"),
                            JsonNode::array({std::string(communityId), std::string(categoryId)}));
    auto args = std::make_shared<CommunityCategoryIdArgs>();
    args->communityId = std::string(communityId);
    args->categoryId = std::string(categoryId);
    backend::emit(*events_, categoryUnmuted, args);
  });
}

void Service::toggleCollapsedCommunityCategoryAsync(std::string_view communityId,
                                                    std::string_view categoryId, bool collapsed) {
  // Without a thread pool the request is dropped silently: nothing is sent and no result handler
  // runs.
  if (!threadpool_) return;
  // Ties the task to the method that receives its result. That method is given by name as text, so
  // renaming onAsyncCollapseCategoryDone means changing this string too.
  auto arg = dispatch::taskArgFor<AsyncCollapseCategory>(*this, &asyncCollapseCategoryTask,
                                                         "onAsyncCollapseCategoryDone");
  arg.communityId = std::string(communityId);
  arg.categoryId = std::string(categoryId);
  arg.collapsed = collapsed;
  // The argument is moved into the task, so its fields have to be filled in before this point.
  core::tasks::start(*threadpool_, std::move(arg), core::tasks::TaskKind::Write);
}

// Only looks for a failure to report; a successful answer changes neither the cache nor anything
// else here, and no event is emitted.
void Service::onAsyncCollapseCategoryDone(const std::string& rpcResponse) {
  backend::guardedLog(topics::communityService, "Error toggling collapsed community category", [&] {
    const JsonNode parsed = backend::readJsonValue(rpcResponse);
    // A missing, null or empty "error" all count as success: {"error": ""} passes, while {"error":
    // "no such category"} is thrown so that the surrounding guardedLog reports it.
    if (const JsonNode* error = member(parsed, "error"); error != nullptr && !error->is_null()) {
      const std::string text = core::json::textOf(*error);
      if (!text.empty()) throw core::ValueError(text);
    }
  });
}

}  // namespace services::community
