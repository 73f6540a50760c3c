// A community's token permissions and the control node's actions on members (remove, ban,
// lift the ban, delete their messages), each for its owner or an admin only; and the hook that
// makes a peer a member.
#include <algorithm>
#include <string>
#include <vector>

#include "communities/community_admin.h"
#include "communities/community_methods.h"
#include "libmirvok.h"
#include "messaging/peer_support.h"
#include "methods.h"

namespace standin {
namespace {

using messenger::Session;
using messenger::withStore;
using namespace communities;

// Handlers check their parameters first, then work inside a withStore callback on the stored
// community record itself, so a refusal thrown before the first write leaves it as it was. Removal
// and banning share actOnMember, which takes the key out of "members" and, for a ban, enters it in
// "pendingAndBannedMembers". The exported join hook reads that second object before it adds a
// peer, which is what makes a ban hold until unbanUser erases the entry. Permission changes are
// also emitted as an event once the store callback has returned.
constexpr int kBannedWithAllMessagesDelete = 4;
// Both ban states are 0 or more, because actOnMember takes a negative state to mean removal
// without a ban.
constexpr int kBanned = 0;
// Types 1 to 6 are accepted; a further type is refused by savePermission until this bound is
// raised.
constexpr int kLastPermissionType = 6;

// The community's change as a second client hears of it.
Json communityEvent(Json answer) {
  // The answer is taken by value, so the caller's own response keeps its "chats".
  answer.erase("chats");
  return answer;
}

// Serves both creation and editing, the flag being captured when the table is filled. An edit
// replaces the whole entry instead of merging into it: leaving out "isPrivate" sets it to false,
// and leaving out "chat_ids" empties the list.
Method savePermission(bool editing) {
  return [editing](const Json& params) {
    const Json& request = objectParam(params, 0);
    const Json type = request.value("type", Json());
    // The integer test has to come first, since get<int> on a string or null would throw the JSON
    // library's own error instead of this RpcFailure. With the bounds, 1 and 6 pass while 0, 7 and
    // 2.5 are refused.
    if (!type.is_number_integer() || type.get<int>() < 1 || type.get<int>() > kLastPermissionType)
      throw RpcFailure(-32602, "invalid params: a permission type expected");
    // The null default makes a missing "tokenCriteria" fail the array test below, whereas
    // "chat_ids" defaults to an empty array and may be left out.
    const Json criteria = request.value("tokenCriteria", Json());
    const Json chatIds = request.value("chat_ids", Json::array());
    if (!criteria.is_array() || !chatIds.is_array())
      throw RpcFailure(-32602, "invalid params: criteria and channel ids expected");
    Json answer = withStore([&](Session& session) {
      Json& store = session.communities();
      Json& record = managedCommunity(store, stringMember(request, "communityId"));
      Json& permissions = objectOf(record, "tokenPermissions");
      std::string id;
      if (editing) {
        id = stringMember(request, "permissionId");
        if (!permissions.contains(id)) throw RpcFailure(-32000, "permission not found");
      } else {
        // Checked for creation only, as an edit overwrites an existing key and cannot make the
        // object grow.
        if (permissions.size() >= messenger::kMaxCommunities)
          throw RpcFailure(-32000, "too many permissions");
        id = freshId("permission");
      }
      permissions[id] = Json{{"id", id},
                             {"type", type},
                             {"token_criteria", criteria},
                             {"chat_ids", chatIds},
                             {"is_private", request.value("isPrivate", false)}};
      return communityAnswer(store, record);
    });
    // Emitted after withStore has returned, so a change refused inside the callback announces
    // nothing.
    emitMessagesNew(communityEvent(answer));
    return answer;
  };
}

Json deletePermission(const Json& params) {
  const Json& request = objectParam(params, 0);
  Json answer = withStore([&](Session& session) {
    Json& store = session.communities();
    Json& record = managedCommunity(store, stringMember(request, "communityId"));
    // Erasing by key returns the number of entries removed, 0 or 1, so one call both looks the
    // permission up and deletes it.
    if (objectOf(record, "tokenPermissions").erase(stringMember(request, "permissionId")) == 0)
      throw RpcFailure(-32000, "permission not found");
    return communityAnswer(store, record);
  });
  emitMessagesNew(communityEvent(answer));
  return answer;
}

// A member other than the profile and the owner, whom the control node may act on.
void checkActedOn(Session& session, const Json& record, const std::string& key) {
  if (key.empty()) throw RpcFailure(-32602, "invalid params: a member key expected");
  if (key == session.ownKey()) throw RpcFailure(-32000, "the profile cannot act on itself");
  // A key that is not among the members passes this check; actOnMember refuses it afterwards with
  // its own error.
  const Json members = record.value("members", Json::object());
  if (members.contains(key))
    for (const auto& role : listOf(members[key], "roles"))
      if (role == kRoleOwner) throw RpcFailure(-32000, "the owner cannot be removed");
}

// Removes (and bans, for a state of 0 or more) one member; the community as it now stands.
Json actOnMember(const std::string& communityId, const std::string& key, int banState) {
  return withStore([&](Session& session) {
    Json& store = session.communities();
    Json& record = managedCommunity(store, communityId);
    // Runs before the erase, so the owner or the profile itself is refused with the record still
    // whole.
    checkActedOn(session, record, key);
    Json& members = objectOf(record, "members");
    if (!members.contains(key)) throw RpcFailure(-32000, "not a member of the community");
    members.erase(key);
    // Reached only for a current member, so banning the same key twice fails the second time with
    // "not a member of the community".
    if (banState >= 0) objectOf(record, "pendingAndBannedMembers")[key] = banState;
    return communityAnswer(store, record);
  });
}

// Takes its arguments by position, community id then member key, unlike banUser, which reads them
// from one object. The -1 leaves the ban list alone.
Json removeUser(const Json& params) {
  return actOnMember(textParam(params, 0), textParam(params, 1), -1);
}

Json banUser(const Json& params) {
  const Json& request = objectParam(params, 0);
  return actOnMember(
      stringMember(request, "communityId"), stringMember(request, "user"),
      request.value("deleteAllMessages", false) ? kBannedWithAllMessagesDelete : kBanned);
}

Json unbanUser(const Json& params) {
  const Json& request = objectParam(params, 0);
  return withStore([&](Session& session) {
    Json& store = session.communities();
    Json& record = managedCommunity(store, stringMember(request, "communityId"));
    // Erases the entry whatever state it holds, and does not put the key back among the members:
    // the peer has to join again.
    if (objectOf(record, "pendingAndBannedMembers").erase(stringMember(request, "user")) == 0)
      throw RpcFailure(-32000, "not banned from the community");
    return communityAnswer(store, record);
  });
}

// Whether the list names the message in that chat ("id" and "chat_id" of each entry).
bool listed(const Json& messages, std::string_view id, std::string_view chatId) {
  // Both the id and the chat must match; entries that are not objects are passed over without an
  // error.
  for (const auto& entry : messages)
    if (entry.is_object() && stringMember(entry, "id") == id &&
        stringMember(entry, "chat_id") == chatId)
      return true;
  return false;
}

// A member's messages in the community's chats: the listed ones, or with "deleteAll" every one.
// The answer names what went, by chat.
Json deleteMemberMessages(const Json& params) {
  const Json& request = objectParam(params, 0);
  const std::string communityId = stringMember(request, "communityId");
  const std::string member = stringMember(request, "memberPubKey");
  const bool deleteAll = request.value("deleteAll", false);
  const Json messages = request.value("messages", Json::array());
  if (member.empty()) throw RpcFailure(-32602, "invalid params: a member key expected");
  if (!messages.is_array()) throw RpcFailure(-32602, "invalid params: a list of messages expected");
  return withStore([&](Session& session) {
    Json& record = managedCommunity(session.communities(), communityId);
    std::vector<std::string> chatIds;
    // The chats to search come from the community's own record, so a listed message in a chat
    // elsewhere is never reached.
    for (const auto& [channelId, channel] : objectOf(record, "chats").items())
      chatIds.push_back(fullChatId(communityId, channelId));
    // The sender is tested even for listed messages, so naming another member's message does not
    // delete it.
    const auto goes = [&](const Json& message, const std::string& chatId) {
      return stringMember(message, "from") == member &&
             (deleteAll || listed(messages, stringMember(message, "id"), chatId));
    };
    Json deleted = Json::object();
    for (const auto& chatId : chatIds) {
      // A read-only look first: chats with nothing to delete are neither rewritten nor named in
      // the answer.
      const Json& peeked = session.peekMessages(chatId);
      if (std::none_of(peeked.begin(), peeked.end(),
                       [&](const Json& message) { return goes(message, chatId); }))
        continue;
      Json& stored = session.messages(chatId);
      Json kept = Json::array();
      Json gone = Json::array();
      // Splits the chat in one pass, keeping the stored order. With "deleteAll" and messages a
      // (the member), b (someone else), c (the member), gone becomes [a, c] and kept becomes [b].
      // The kept messages are moved out, so stored must be replaced by kept right after the loop.
      for (auto& message : stored) {
        if (goes(message, chatId)) {
          gone.push_back(stringMember(message, "id"));
        } else {
          kept.push_back(std::move(message));
        }
      }
      stored = std::move(kept);
      deleted[chatId] = std::move(gone);
    }
    return Json{{"deletedMessages", deleted}};
  });
}

}  // namespace

void addCommunityMemberMethods(MethodTable& table) {
  table["tevuext_createCommunityTokenPermission"] = savePermission(false);
  table["tevuext_editCommunityTokenPermission"] = savePermission(true);
  table["tevuext_deleteCommunityTokenPermission"] = deletePermission;
  table["tevuext_removeUserFromCommunity"] = removeUser;
  table["tevuext_banUserFromCommunity"] = banUser;
  table["tevuext_unbanUserFromCommunity"] = unbanUser;
  table["tevuext_deleteCommunityMemberMessages"] = deleteMemberMessages;
}

}  // namespace standin

using namespace standin;

extern "C" {

MIRVOK_EXPORT int standin_peer_join_community(const char* peer, const char* communityId) {
  return hook([&] {
    Json event = withStore([&](Session& session) {
      const std::string key = arg(peer);
      peerOf(session, key);
      Json& store = session.communities();
      Json& record = community(store, arg(communityId));
      // The mere presence of the key refuses the peer, whatever the state stored under it.
      if (objectOf(record, "pendingAndBannedMembers").contains(key))
        throw Failure("the peer is banned from the community");
      // An empty role list makes a plain member, one that checkActedOn lets the control node
      // remove or ban.
      objectOf(record, "members")[key] = Json{{"roles", Json::array()}};
      return communityAnswer(store, record);
    });
    emitMessagesNew(std::move(event));
  });
}

}  // extern "C"
