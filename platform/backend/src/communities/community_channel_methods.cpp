// The channels and categories of a community as its control node changes them: only its owner
// or an admin may; each answer carries the community as it now stands.
#include <algorithm>
#include <string>
#include <vector>

#include "communities/community_admin.h"
#include "communities/community_methods.h"
#include "methods.h"

namespace standin {
namespace {

using messenger::Session;
using messenger::withStore;
using namespace communities;

// Stored as "chatType" in every channel createChat makes. It has to stay equal to kCommunityChat
// in community_channel_checks.cpp, because chatForClient passes a chat of another type through
// without its channel fields.
constexpr int kChatTypeCommunity = 6;

// The keys of the entries the filter keeps, by their "position".
template <class Keep>
std::vector<std::string> keysByPosition(const Json& entries, Keep keep) {
  // An entry without a "position" counts as 0 and so sorts to the front.
  std::vector<std::pair<std::int64_t, std::string>> found;
  for (const auto& [key, entry] : entries.items())
    if (keep(key, entry)) found.emplace_back(entry.value("position", std::int64_t{0}), key);
  // A stable sort, so entries with equal positions keep the order in which the object yields them.
  // Positions a=1, b=0, c=1 come out as b, a, c.
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> keys;
  for (auto& entry : found) keys.push_back(std::move(entry.second));
  return keys;
}

// The channel ids of one category ("" for none), by position.
std::vector<std::string> channelsIn(const Json& chats, std::string_view categoryId) {
  return keysByPosition(chats, [categoryId](const std::string&, const Json& channel) {
    return stringMember(channel, "categoryId") == categoryId;
  });
}

// Positions 0, 1, ... in the given order (channels or categories).
void renumber(Json& chats, const std::vector<std::string>& ids) {
  // The ids must already be keys of the object: indexing with an unknown one would add a new entry
  // holding nothing but a position. The callers pass lists built from the same object's keys.
  for (std::size_t i = 0; i < ids.size(); ++i)
    chats[ids[i]]["position"] = static_cast<std::int64_t>(i);
}

// Finds a channel by the id the client sends, which channelKey turns into the key used in "chats".
// The result refers into the community itself, so writing through it edits the stored channel.
// Some callers ignore the result and call this just for the exception an unknown channel raises.
Json& channelOf(Json& community, std::string_view chatId) {
  Json& chats = objectOf(community, "chats");
  const std::string key = channelKey(stringMember(community, "id"), chatId);
  auto it = chats.find(key);
  if (it == chats.end()) throw RpcFailure(-32000, "channel not found");
  return *it;
}

// An empty id means "no category" and passes; another id has to be a key of the community's
// "categories". Callers run this before they write the id to a channel.
void checkCategory(Json& community, const std::string& categoryId) {
  if (!categoryId.empty() && !objectOf(community, "categories").contains(categoryId))
    throw RpcFailure(-32000, "category not found");
}

// Replaces the channel's descriptive fields from the request; it does not merge, so description,
// emoji and color are overwritten even when the request leaves them out. An "identity" that is
// missing or not an object yields an empty name and is refused before the first write, so the
// reads further down can rely on identity being an object.
void applyIdentity(Json& channel, const Json& object) {
  const Json identity = object.value("identity", Json::object());
  const std::string name = identity.is_object() ? stringMember(identity, "display_name") : "";
  if (name.empty()) throw RpcFailure(-32602, "invalid params: a channel name expected");
  channel["name"] = name;
  channel["description"] = stringMember(identity, "description");
  channel["emoji"] = stringMember(identity, "emoji");
  channel["color"] = stringMember(identity, "color");
  // Left out of the request, reactions are allowed and the channel stays visible to those who do
  // not meet its permissions.
  channel["viewersCanPostReactions"] = object.value("viewers_can_post_reactions", true);
  channel["hideIfPermissionsNotMet"] = object.value("hide_if_permissions_not_met", false);
}

Json createChat(const Json& params) {
  const std::string communityId = textParam(params, 0);
  const Json& object = objectParam(params, 1);
  return withStore([&](Session& session) {
    Json& store = session.communities();
    Json& record = managedCommunity(store, communityId);
    // The category, the channel limit and the name are all checked before the channel is put into
    // "chats", so a refused request adds no channel. The limit on channels per community is the
    // constant kMaxCommunities, which createCategory also uses for categories.
    const std::string categoryId = stringMember(object, "category_id");
    checkCategory(record, categoryId);
    Json& chats = objectOf(record, "chats");
    if (chats.size() >= messenger::kMaxCommunities) throw RpcFailure(-32000, "too many channels");
    const std::string id = freshId("channel");
    Json channel = {{"id", id},        {"chatType", kChatTypeCommunity},
                    {"active", true},  {"canPost", true},
                    {"canView", true}, {"categoryId", categoryId}};
    applyIdentity(channel, object);
    // Counted before the channel is inserted, so it does not count itself: in a category holding
    // channels 0, 1 and 2 the new one gets 3 and comes last.
    channel["position"] = static_cast<std::int64_t>(channelsIn(chats, categoryId).size());
    chats[id] = channel;
    Json answer = communityAnswer(store, record);
    // Next to the whole community, the answer lists just the channel this call made.
    answer["chats"] = Json::array({channel});
    return answer;
  });
}

Json editChat(const Json& params) {
  const std::string communityId = textParam(params, 0);
  const std::string channelId = textParam(params, 1);
  const Json& object = objectParam(params, 2);
  return withStore([&](Session& session) {
    Json& store = session.communities();
    Json& record = managedCommunity(store, communityId);
    Json& channel = channelOf(record, channelId);
    // The category and the name are checked before the first field changes. Fields the request
    // does not cover, such as "id" and "chatType", keep their stored values.
    const std::string categoryId = stringMember(object, "category_id");
    checkCategory(record, categoryId);
    applyIdentity(channel, object);
    channel["categoryId"] = categoryId;
    // A position that is absent or not an integer leaves the channel where it was.
    if (object.contains("position") && object["position"].is_number_integer())
      channel["position"] = object["position"];
    Json answer = communityAnswer(store, record);
    answer["chats"] = Json::array({channel});
    return answer;
  });
}

Json deleteChat(const Json& params) {
  const std::string communityId = textParam(params, 0);
  const std::string chatId = textParam(params, 1);
  return withStore([&](Session& session) {
    Json& store = session.communities();
    Json& record = managedCommunity(store, communityId);
    // Called for its exception alone: erasing a key that is not there does nothing, so without
    // this line deleting an unknown channel would look like a success.
    channelOf(record, chatId);
    objectOf(record, "chats").erase(channelKey(communityId, chatId));
    return communityAnswer(store, record);
  });
}

// The channel moved to the position within the category (which it joins).
Json reorderChat(const Json& params) {
  const Json& request = objectParam(params, 0);
  return withStore([&](Session& session) {
    Json& store = session.communities();
    const std::string communityId = stringMember(request, "communityId");
    Json& record = managedCommunity(store, communityId);
    const std::string categoryId = stringMember(request, "categoryId");
    checkCategory(record, categoryId);
    Json& channel = channelOf(record, stringMember(request, "chatId"));
    const std::string key = channelKey(communityId, stringMember(request, "chatId"));
    // Copied before the next line overwrites it, since the old category is needed at the end to
    // close the gap the channel leaves.
    const std::string from = stringMember(channel, "categoryId");
    channel["categoryId"] = categoryId;
    Json& chats = objectOf(record, "chats");
    // The channel already carries the new category, so it is in this list at its old position.
    // Taking it out first makes the requested position count among the other channels and keeps it
    // from appearing twice. Moving a to 2 in a, b, c leaves b, c, and inserting at 2 gives b, c,
    // a.
    std::vector<std::string> ids = channelsIn(chats, categoryId);
    std::erase(ids, key);
    // The upper bound is the list's size, not size minus one, because inserting at the end is
    // allowed. With two other channels, 9 becomes 2 and -1 becomes 0; a missing position means the
    // front.
    const auto position = std::clamp<std::int64_t>(request.value("position", std::int64_t{0}), 0,
                                                   static_cast<std::int64_t>(ids.size()));
    ids.insert(ids.begin() + position, key);
    renumber(chats, ids);
    // The moved channel no longer belongs to the old category, so the remaining ones close up: x,
    // y, z without y become x=0, z=1. Within one category the call before has already numbered
    // them all.
    if (from != categoryId) renumber(chats, channelsIn(chats, from));
    return communityAnswer(store, record);
  });
}

// The listed channels (ids the client knows them by) moved into the category, in that order;
// those it held before and no longer lists leave it. The moves, as the client reads them.
Json moveInto(Json& record, const std::string& categoryId, const Json& chatIds) {
  const std::string communityId = stringMember(record, "id");
  Json& chats = objectOf(record, "chats");
  // All ids are resolved before the first channel is changed, so one unknown or non-string id
  // throws while every channel is still in its place. A value that is not an array counts as an
  // empty list, which empties the category.
  std::vector<std::string> keys;
  if (chatIds.is_array())
    for (const auto& chatId : chatIds) {
      if (!chatId.is_string()) throw RpcFailure(-32602, "invalid params: channel ids expected");
      channelOf(record, chatId.get<std::string>());
      keys.push_back(channelKey(communityId, chatId.get<std::string>()));
    }
  Json modified = Json::object();
  // The keys are a snapshot, so clearing "categoryId" inside the loop does not disturb the walk.
  // If the category holds a, b, c and the request lists c, d, then a and b leave here, and c=0,
  // d=1 are set below.
  for (const auto& key : channelsIn(chats, categoryId))
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
      chats[key]["categoryId"] = "";
      // The category is cleared first, so the count includes the channel itself. With two channels
      // outside any category, the first to leave gets 3 and the next 4, which puts them after the
      // others in their former order.
      chats[key]["position"] = static_cast<std::int64_t>(channelsIn(chats, "").size());
      modified[key] = Json{{"CategoryModified", ""}, {"PositionModified", chats[key]["position"]}};
    }
  // The index in the request becomes the position. An id listed twice ends up at its last index,
  // both in the channel and in the reported move.
  for (std::size_t i = 0; i < keys.size(); ++i) {
    chats[keys[i]]["categoryId"] = categoryId;
    chats[keys[i]]["position"] = static_cast<std::int64_t>(i);
    modified[keys[i]] =
        Json{{"CategoryModified", categoryId}, {"PositionModified", static_cast<std::int64_t>(i)}};
  }
  return modified;
}

// The short form of a category used in the reported changes. Other members stored on it, such as
// the "muted" flag, are not part of it.
Json categoryRecord(const std::string& id, const Json& category) {
  return Json{{"category_id", id},
              {"name", stringMember(category, "name")},
              {"position", category.value("position", std::int64_t{0})}};
}

Json createCategory(const Json& params) {
  const Json& request = objectParam(params, 0);
  const std::string name = stringMember(request, "categoryName");
  if (name.empty()) throw RpcFailure(-32602, "invalid params: a category name expected");
  return withStore([&](Session& session) {
    Json& store = session.communities();
    Json& record = managedCommunity(store, stringMember(request, "communityId"));
    Json& categories = objectOf(record, "categories");
    if (categories.size() >= messenger::kMaxCommunities)
      throw RpcFailure(-32000, "too many categories");
    const std::string id = freshId("category");
    // The right side of an assignment is evaluated first, so size() does not yet count the new
    // category: with two present it gets position 2, the end of the list.
    categories[id] = Json{{"category_id", id},
                          {"name", name},
                          {"position", static_cast<std::int64_t>(categories.size())}};
    // Without "chatIds" the new category starts empty.
    const Json modified = moveInto(record, id, request.value("chatIds", Json::array()));
    Json answer = communityAnswer(store, record);
    // Built after the channels have moved, so the embedded community already shows their new
    // categories and positions, while "chatsModified" names just the channels touched.
    answer["communityChanges"] =
        Json::array({Json{{"community", record},
                          {"chatsModified", modified},
                          {"categoriesAdded", {{id, categoryRecord(id, categories[id])}}}}});
    return answer;
  });
}

Json& categoryOf(Json& record, const std::string& id) {
  Json& categories = objectOf(record, "categories");
  auto it = categories.find(id);
  if (it == categories.end()) throw RpcFailure(-32000, "category not found");
  return *it;
}

Json editCategory(const Json& params) {
  const Json& request = objectParam(params, 0);
  const std::string name = stringMember(request, "categoryName");
  if (name.empty()) throw RpcFailure(-32602, "invalid params: a category name expected");
  return withStore([&](Session& session) {
    Json& store = session.communities();
    Json& record = managedCommunity(store, stringMember(request, "communityId"));
    const std::string id = stringMember(request, "categoryId");
    Json& category = categoryOf(record, id);
    category["name"] = name;
    // The request gives the category's complete channel list, not an addition to it: channels it
    // does not name leave the category, and a request without "chatIds" empties it.
    const Json modified = moveInto(record, id, request.value("chatIds", Json::array()));
    Json answer = communityAnswer(store, record);
    answer["communityChanges"] = Json::array(
        {Json{{"community", record},
              {"chatsModified", modified},
              {"categoriesModified", {{id, categoryRecord(id, categoryOf(record, id))}}}}});
    return answer;
  });
}

// The categories by position, without the one left out.
std::vector<std::string> categoryOrder(const Json& categories, std::string_view leftOut) {
  return keysByPosition(categories,
                        [leftOut](const std::string& key, const Json&) { return key != leftOut; });
}

Json deleteCategory(const Json& params) {
  const Json& request = objectParam(params, 0);
  return withStore([&](Session& session) {
    Json& store = session.communities();
    Json& record = managedCommunity(store, stringMember(request, "communityId"));
    const std::string id = stringMember(request, "categoryId");
    // Refuses an unknown category before anything is changed; the result is not needed.
    categoryOf(record, id);
    // An empty list makes every channel of the category leave it. This comes before the erase so
    // that no channel is left pointing to an id that no longer exists.
    moveInto(record, id, Json::array());
    Json& categories = objectOf(record, "categories");
    categories.erase(id);
    // Nothing is left out here, as the category is already gone; the rest close up, so A, B, C
    // without B become A=0, C=1.
    renumber(categories, categoryOrder(categories, ""));
    return communityAnswer(store, record);
  });
}

Json reorderCategories(const Json& params) {
  const Json& request = objectParam(params, 0);
  return withStore([&](Session& session) {
    Json& store = session.communities();
    Json& record = managedCommunity(store, stringMember(request, "communityId"));
    const std::string id = stringMember(request, "categoryId");
    categoryOf(record, id);
    Json& categories = objectOf(record, "categories");
    // The order without the moved category, so the position counts among the others: C moved to 0
    // in A, B, C gives C, A, B. As for channels, positions out of range are clamped to the front
    // or the end.
    std::vector<std::string> ids = categoryOrder(categories, id);
    const auto position = std::clamp<std::int64_t>(request.value("position", std::int64_t{0}), 0,
                                                   static_cast<std::int64_t>(ids.size()));
    ids.insert(ids.begin() + position, id);
    renumber(categories, ids);
    return communityAnswer(store, record);
  });
}

// Muting a category is the member's own choice: kept on the category for this profile.
Method muteCategory(bool mute) {
  // One factory serves both methods, whose parameters differ: muting takes a single request
  // object, unmuting takes the community and category ids as two positional texts.
  return [mute](const Json& params) {
    std::string communityId;
    std::string categoryId;
    if (mute) {
      const Json& request = objectParam(params, 0);
      communityId = stringMember(request, "communityId");
      categoryId = stringMember(request, "categoryId");
      // A missing "mutedType" reads as null and is refused like any other non-integer, before the
      // store is opened.
      const Json type = request.value("mutedType", Json());
      if (!type.is_number_integer())
        throw RpcFailure(-32602, "invalid params: a mute type expected");
    } else {
      communityId = textParam(params, 0);
      categoryId = textParam(params, 1);
    }
    return withStore([&](Session& session) {
      // Looked up with joinedCommunity, where the editing methods use managedCommunity, because
      // this setting belongs to the member and not to the community's management.
      Json& record = joinedCommunity(session.communities(), communityId);
      categoryOf(record, categoryId)["muted"] = mute;
      return Json();
    });
  };
}

// Kept for the collapsed categories the client loads after login.
Json toggleCollapsed(const Json& params) {
  const Json& request = objectParam(params, 0);
  const std::string communityId = stringMember(request, "communityId");
  const std::string categoryId = stringMember(request, "categoryId");
  const bool collapsed = request.value("collapsed", false);
  return withStore([&](Session& session) {
    Json& store = session.communities();
    // Called for the exceptions: a pair is recorded only for a community and a category that are
    // found.
    categoryOf(joinedCommunity(store, communityId), categoryId);
    Json& list = listIn(store, "collapsedCategories");
    // The list is rebuilt without this pair, then the pair is added back if the category is
    // collapsed. Repeating a call therefore never stores it twice, and expanding simply removes
    // it. An entry is dropped only when both ids match, so other categories of the same community
    // stay collapsed.
    Json kept = Json::array();
    for (const auto& entry : list)
      if (stringMember(entry, "communityId") != communityId ||
          stringMember(entry, "categoryId") != categoryId)
        kept.push_back(entry);
    if (collapsed) kept.push_back(Json{{"communityId", communityId}, {"categoryId", categoryId}});
    list = kept;
    return Json();
  });
}

}  // namespace

// Registers the handlers under the names clients call. The two mute entries each hold a function
// made by muteCategory with its flag fixed here.
void addCommunityChannelMethods(MethodTable& table) {
  table["tevuext_createCommunityChat"] = createChat;
  table["tevuext_editCommunityChat"] = editChat;
  table["tevuext_deleteCommunityChat"] = deleteChat;
  table["tevuext_reorderCommunityChat"] = reorderChat;
  table["tevuext_createCommunityCategory"] = createCategory;
  table["tevuext_editCommunityCategory"] = editCategory;
  table["tevuext_deleteCommunityCategory"] = deleteCategory;
  table["tevuext_reorderCommunityCategories"] = reorderCategories;
  table["tevuext_muteCommunityCategory"] = muteCategory(true);
  table["tevuext_unmuteCommunityCategory"] = muteCategory(false);
  table["tevuext_toggleCollapsedCommunityCategory"] = toggleCollapsed;
}

}  // namespace standin
