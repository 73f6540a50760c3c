// A community's administration as its control node answers it: creating and editing one,
// leaving, muting, marking read, exporting its key and deriving the public key back, taking
// over as control node, display-name checks and sharing it with contacts.
#include <cctype>
#include <string>
#include <vector>

#include "communities/community_admin.h"
#include "communities/community_channel_checks.h"
#include "communities/community_methods.h"
#include "crypto.h"
#include "methods.h"

namespace standin {

namespace communities {

namespace {

// Every list and object the methods reach into made present first: adding a member to a JSON
// object later may move its other members, and references held into them would dangle.
Json& prepared(Json& store, std::string_view id) {
  // The store's own lists come before the lookup: `found` points into the store, and a member
  // added to the store later could move it. The members added to the community below stay inside
  // it and do not move the community itself.
  for (const char* key : {"settings", "collapsedCategories"}) listIn(store, key);
  Json& found = community(store, id);
  for (const char* key :
       {"members", "chats", "categories", "tokenPermissions", "pendingAndBannedMembers"})
    objectOf(found, key);
  return found;
}

}  // namespace

// The reference stays good while nothing is added to the store's list of communities, so callers
// finish with it inside the same withStore.
Json& managedCommunity(Json& store, std::string_view id) {
  Json& found = prepared(store, id);
  if (!managedByProfile(found)) throw RpcFailure(-32000, "not an admin of the community");
  return found;
}

// A record without "joined" counts as not joined. A community the profile has left keeps its
// record, so being found is not enough.
Json& joinedCommunity(Json& store, std::string_view id) {
  Json& found = prepared(store, id);
  if (!found.value("joined", false)) throw RpcFailure(-32000, "not a member of the community");
  return found;
}

// The settings are looked up by the id the client's form of the community carries, so the first
// list has to be in the answer before the second can be made.
Json communityAnswer(Json& store, const Json& community) {
  Json answer = {{"communities", Json::array({communityForClient(store, community)})}};
  answer["communitiesSettings"] =
      Json::array({settingsOf(store, stringMember(answer["communities"][0], "id"))});
  return answer;
}

// Nothing but the clock value tells two ids of the same kind apart, so each call has to draw a new
// one. The hash is cut to 32 digits, which is 128 bits.
std::string freshId(std::string_view kind) {
  return sha256Hex("mirvok-standin-" + std::string(kind) + "\n" +
                   std::to_string(messenger::nextClock()))
      .substr(0, 32);
}

Json& objectOf(Json& community, const char* key) {
  Json& value = community[key];
  if (!value.is_object()) value = Json::object();
  return value;
}

// Takes either form of the id: with the community "0x02ab", both "0x02abc1" and "c1" give "c1".
std::string channelKey(std::string_view communityId, std::string_view chatId) {
  if (chatId.starts_with(communityId)) chatId.remove_prefix(communityId.size());
  return std::string(chatId);
}

}  // namespace communities

namespace {

using messenger::Session;
using messenger::withStore;
using namespace communities;

constexpr int kChatTypeCommunity = 6;
constexpr int kContentTypeCommunity = 9;

}  // namespace

// Both flags have a default for a channel that does not name them: reactions by viewers are
// allowed, hiding is off. A flag that is present but not a boolean makes value() throw.
Json communities::newChannelRecord(const std::string& id, const Json& identity,
                                   const Json& channel) {
  return Json{{"id", id},
              {"name", stringMember(identity, "display_name")},
              {"description", stringMember(identity, "description")},
              {"emoji", stringMember(identity, "emoji")},
              {"color", stringMember(identity, "color")},
              {"categoryId", stringMember(channel, "category_id")},
              {"position", 0},
              {"chatType", kChatTypeCommunity},
              {"active", true},
              {"canPost", true},
              {"canView", true},
              {"viewersCanPostReactions", channel.value("viewers_can_post_reactions", true)},
              {"hideIfPermissionsNotMet", channel.value("hide_if_permissions_not_met", false)}};
}

namespace {

// Keeps one entry per community: a known one is changed in place, with its other members
// untouched, and a new one is appended.
void storeSettings(Json& store, const std::string& id, bool historyArchiveSupportEnabled) {
  Json& list = listIn(store, "settings");
  for (auto& settings : list)
    if (stringMember(settings, "communityId") == id) {
      settings["historyArchiveSupportEnabled"] = historyArchiveSupportEnabled;
      return;
    }
  list.push_back(
      Json{{"communityId", id}, {"historyArchiveSupportEnabled", historyArchiveSupportEnabled}});
}

// The texts and flags create and edit share.
void describe(Json& record, const Json& request, const char* accessKey) {
  // Overwrites each of these members whatever was stored before, so an edit has to send the whole
  // description and not just what changed. The id is not among them. Callers check beforehand that
  // the name is not empty.
  record["name"] = stringMember(request, "name");
  record["description"] = stringMember(request, "description");
  record["introMessage"] = stringMember(request, "introMessage");
  record["outroMessage"] = stringMember(request, "outroMessage");
  record["color"] = stringMember(request, "color");
  // Tags that are not an array become an empty list instead of a refusal.
  const Json tags = request.value("tags", Json::array());
  record["tags"] = tags.is_array() ? tags : Json::array();
  // Create and edit requests spell this member differently ("Membership" and "membership"), hence
  // the key as a parameter. Without it the access is 1.
  record["permissions"] = Json{{"access", request.value(accessKey, 1)}};
  record["adminSettings"] =
      Json{{"pinMessageAllMembersEnabled", request.value("pinMessageAllMembersEnabled", false)}};
}

}  // namespace

std::string communities::storeOwnedCommunity(Session& session, const Json& request, Json chats,
                                             Json categories) {
  Json& store = session.communities();
  // The id is derived from the name alone, so looking for the id is also the check for a name
  // already in use. Leaving a community does not delete its record, so its name stays taken.
  const std::string id = communityIdFor(stringMember(request, "name"));
  if (findCommunity(store, id) != nullptr)
    throw RpcFailure(-32000, "a community of that name exists");
  if (listOf(store, "communities").size() >= messenger::kMaxCommunities)
    throw RpcFailure(-32000, "too many communities");
  Json record = {{"id", id}};
  describe(record, request, "Membership");
  record["joined"] = true;
  record["isMember"] = true;
  record["spectated"] = false;
  record["memberRole"] = kRoleOwner;
  record["isControlNode"] = true;
  // The owner's role is written twice, here in the list of members and above as "memberRole"; the
  // checks on ownership below read the latter.
  record["members"] = Json{{session.ownKey(), Json{{"roles", Json::array({kRoleOwner})}}}};
  record["chats"] = std::move(chats);
  record["categories"] = std::move(categories);
  record["tokenPermissions"] = Json::object();
  record["pendingAndBannedMembers"] = Json::object();
  // The record is still a local value at this point, so a settings list newly added to the store
  // cannot move it. Both refusals came earlier, before anything was written.
  storeSettings(store, id, request.value("historyArchiveSupportEnabled", false));
  listIn(store, "communities").push_back(std::move(record));
  return id;
}

namespace {

// A new community starts with a single channel, "general", in no category. Its record takes the
// defaults of newChannelRecord, as the channel object passed is empty.
Json createCommunity(const Json& params) {
  const Json& request = objectParam(params, 0);
  if (stringMember(request, "name").empty())
    throw RpcFailure(-32602, "invalid params: a community name expected");
  return withStore([&](Session& session) {
    const std::string general = freshId("channel");
    Json channel = newChannelRecord(
        general, Json{{"display_name", "general"}, {"description", ""}, {"color", ""}},
        Json::object());
    const std::string id =
        storeOwnedCommunity(session, request, Json{{general, channel}}, Json::object());
    // Looked up again by id, because the record was moved into the store and only its id came
    // back.
    Json& store = session.communities();
    return communityAnswer(store, community(store, id));
  });
}

// Open to admins as well as the owner, and the role is checked before the name. After a renaming
// the id remains the one derived from the first name, so channel ids built on it stay valid.
Json editCommunity(const Json& params) {
  const Json& request = objectParam(params, 0);
  return withStore([&](Session& session) {
    Json& store = session.communities();
    const std::string id = stringMember(request, "CommunityID");
    Json& record = managedCommunity(store, id);
    if (stringMember(request, "name").empty())
      throw RpcFailure(-32602, "invalid params: a community name expected");
    describe(record, request, "membership");
    // `record` is still held here. That works because managedCommunity has already made the
    // settings list, so at most an entry is added within that list and the communities do not
    // move. Leaving the flag out of an edit turns it off.
    storeSettings(store, id, request.value("historyArchiveSupportEnabled", false));
    return communityAnswer(store, record);
  });
}

// The record stays in the store with the membership taken off it, and its channels and description
// remain. An owner who leaves also loses the owner role, and with it the way back through
// promoteSelf, which asks for that role.
Json leaveCommunity(const Json& params) {
  const std::string id = textParam(params, 0);
  return withStore([&](Session& session) {
    Json& store = session.communities();
    Json& record = joinedCommunity(store, id);
    objectOf(record, "members").erase(session.ownKey());
    record["joined"] = false;
    record["isMember"] = false;
    record["spectated"] = false;
    record["memberRole"] = 0;
    record["isControlNode"] = false;
    return Json{{"communities", Json::array({communityForClient(store, record)})},
                {"activityCenterNotifications", Json::array()}};
  });
}

Json setCommunityMuted(const Json& params) {
  const Json& request = objectParam(params, 0);
  // An absent type is null here and fails the integer check, so there is no default mute.
  const Json mutedType = request.value("mutedType", Json());
  if (!mutedType.is_number_integer() || mutedType.get<int>() < 1 || mutedType.get<int>() > 7)
    throw RpcFailure(-32602, "invalid params: a mute type from 1 to 7 expected");
  return withStore([&](Session& session) {
    Json& record = joinedCommunity(session.communities(), stringMember(request, "communityId"));
    // Type 7 lifts the mute and 1 to 6 set it. Only the flag is stored, not which type was asked
    // for.
    record["muted"] = mutedType.get<int>() != 7;
    return Json();
  });
}

// The community's channels, every message read.
Json markAllRead(const Json& params) {
  const std::string id = textParam(params, 0);
  return withStore([&](Session& session) {
    Json& record = joinedCommunity(session.communities(), id);
    Json chats = Json::array();
    for (auto& [key, channel] : objectOf(record, "chats").items()) {
      // Works on a copy, so the full chat id and the zero counts go into the answer while the
      // stored channel keeps its own short id.
      Json chat = channel;
      chat["id"] = fullChatId(id, key);
      chat["communityId"] = id;
      chat["unviewedMessagesCount"] = 0;
      chat["unviewedMentionsCount"] = 0;
      chats.push_back(chat);
    }
    return Json{{"chats", chats}, {"messages", Json::array()}};
  });
}

// Not real cryptography: the community key is its id masked with a fixed digest, so that the
// public key comes back from it; nothing of it is stored.
const std::string& keyMask() {
  // Allocated once and not destroyed, so the reference stays usable even while the program ends.
  static const std::string& mask = *new std::string(sha256Hex("mirvok-standin-community-key"));
  return mask;
}

// Each digit is combined by XOR with the mask digit at its place, so applying it twice gives the
// input back: a with the mask digit 5 becomes f, and f with 5 becomes a again. The input has to be
// hexadecimal, which both callers check with isHex first. Upper-case digits come back in lower
// case.
std::string masked(std::string_view hex) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out(hex.size(), '0');
  for (std::size_t i = 0; i < hex.size(); ++i) {
    auto value = [](char c) { return std::isdigit(c) ? c - '0' : std::tolower(c) - 'a' + 10; };
    out[i] = kDigits[value(hex[i]) ^ value(keyMask()[i % keyMask().size()])];
  }
  return out;
}

bool isHex(std::string_view text, std::size_t digits) {
  if (text.size() != digits) return false;
  // The cast matters: isxdigit is undefined for negative values, which a plain char beyond ASCII
  // can have.
  for (char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// Stricter than managedCommunity: an admin is refused, and so is an owner whose profile is not the
// control node.
Json exportCommunity(const Json& params) {
  const std::string id = textParam(params, 0);
  return withStore([&](Session& session) {
    const Json& record = community(session.communities(), id);
    if (record.value("memberRole", 0) != kRoleOwner || !record.value("isControlNode", false))
      throw RpcFailure(-32000, "only the control node exports the community");
    // The four characters cut off are "0x02"; the 64 digits after them are what is masked.
    // publicKeyFromPrivateKey puts the same prefix back, so an exported key leads to the
    // community's id again.
    if (!id.starts_with("0x02") || !isHex(std::string_view(id).substr(4), 64))
      throw RpcFailure(-32000, "the community has no key to export");
    return Json("0x" + masked(std::string_view(id).substr(4)));
  });
}

// Needs no session and does not ask whether such a community is known: any key of the right form
// gets an answer.
Json publicKeyFromPrivateKey(const Json& params) {
  const std::string key = textParam(params, 0);
  if (!key.starts_with("0x") || !isHex(std::string_view(key).substr(2), 64))
    throw RpcFailure(-32602, "invalid params: a private key expected");
  return Json("0x02" + masked(std::string_view(key).substr(2)));
}

// Only the flag changes, and calling it again as control node has no further effect. The role is
// required but never granted here.
Json promoteSelf(const Json& params) {
  const std::string id = textParam(params, 0);
  return withStore([&](Session& session) {
    Json& store = session.communities();
    Json& record = community(store, id);
    if (record.value("memberRole", 0) != kRoleOwner)
      throw RpcFailure(-32000, "only the owner becomes the control node");
    record["isControlNode"] = true;
    return communityAnswer(store, record);
  });
}

// Whether a peer who shares a community with the profile goes by that name.
Json displayNameDupe(const Json& params) {
  const std::string name = textParam(params, 0);
  return withStore([&](Session& session) {
    for (const auto& record : listOf(session.peekCommunities(), "communities")) {
      // These records do not pass through prepared, so "members" may be missing or of another kind
      // and is checked here instead of being created.
      const auto members = record.find("members");
      if (members == record.end() || !members->is_object()) continue;
      for (const auto& [key, member] : members->items()) {
        // Without this the profile's own name would count as a duplicate of itself.
        if (key == session.ownKey()) continue;
        const Json* peer = session.findPeer(key);
        // A member no peer is known for has no name to compare and cannot match. The comparison is
        // exact, so another case is another name.
        if (peer != nullptr && stringMember(*peer, "name") == name) return Json(true);
      }
    }
    return Json(false);
  });
}

// An invitation (content type 9) into the one-to-one chat of each user.
Json shareCommunity(const Json& params) {
  const Json& request = objectParam(params, 0);
  const std::string id = stringMember(request, "communityId");
  const Json users = request.value("users", Json());
  if (!users.is_array()) throw RpcFailure(-32602, "invalid params: an array of users expected");
  return withStore([&](Session& session) {
    // Called for its refusal alone: someone who is not a member cannot invite others.
    joinedCommunity(session.communities(), id);
    Json chats = Json::array();
    Json messages = Json::array();
    for (const auto& user : users) {
      if (!user.is_string() || user.get<std::string>().empty())
        throw RpcFailure(-32602, "invalid params: a user key expected");
      const std::string key = user.get<std::string>();
      // The reference is to the message in the session, so the community id set next belongs to it
      // and not just to the copy placed in the answer. A user listed twice is sent two
      // invitations.
      Json& message = session.addMessage(
          key, session.ownKey(), stringMember(request, "inviteMessage"), kContentTypeCommunity);
      message["communityId"] = id;
      messages.push_back(message);
      chats.push_back(session.chat(key));
    }
    return Json{{"chats", chats}, {"messages", messages}};
  });
}

// Message timestamps (type 0) or counts (type 1) of the community's channels per interval,
// from the messages stored for them; a member's request only.
Json collectMetrics(const Json& params) {
  const Json& request = objectParam(params, 0);
  const Json type = request.value("type", Json());
  if (!type.is_number_integer() || type.get<int>() < 0 || type.get<int>() > 1)
    throw RpcFailure(-32602, "invalid params: metrics of type 0 or 1 expected");
  const Json intervals = request.value("intervals", Json());
  if (!intervals.is_array()) throw RpcFailure(-32602, "invalid params: intervals expected");
  const std::string id = stringMember(request, "communityId");
  return withStore([&](Session& session) {
    Json& record = joinedCommunity(session.communities(), id);
    // The timestamps of all channels are gathered once and then tested against each interval. They
    // are not sorted, so those in an answer follow the order of channels and their messages.
    std::vector<std::int64_t> stamps;
    for (const auto& [key, channel] : objectOf(record, "chats").items())
      for (const auto& message : session.peekMessages(fullChatId(id, key)))
        stamps.push_back(message.value("timestamp", std::int64_t{0}));
    Json out = Json::array();
    for (const auto& interval : intervals) {
      if (!interval.is_object()) throw RpcFailure(-32602, "invalid params: intervals expected");
      // A missing bound counts as 0, so an interval without an end takes in nothing later than 0.
      const auto start = interval.value("startTimestamp", std::int64_t{0});
      const auto end = interval.value("endTimestamp", std::int64_t{0});
      Json inside = Json::array();
      for (auto stamp : stamps)
        if (stamp >= start && stamp <= end) inside.push_back(stamp);
      Json entry = {{"startTimestamp", start}, {"endTimestamp", end}, {"count", inside.size()}};
      // The count is given for either type; type 0 adds the timestamps behind it.
      if (type.get<int>() == 0) entry["timestamps"] = inside;
      out.push_back(entry);
    }
    return Json{{"communityId", id}, {"type", type}, {"intervals", out}};
  });
}

}  // namespace

void addCommunityAdminMethods(MethodTable& table) {
  table["tevuext_createCommunity"] = createCommunity;
  table["tevuext_editCommunity"] = editCommunity;
  table["tevuext_leaveCommunity"] = leaveCommunity;
  table["tevuext_setCommunityMuted"] = setCommunityMuted;
  table["tevuext_markAllReadInCommunity"] = markAllRead;
  table["tevuext_exportCommunity"] = exportCommunity;
  table["tevuext_getCommunityPublicKeyFromPrivateKey"] = publicKeyFromPrivateKey;
  table["tevuext_promoteSelfToControlNode"] = promoteSelf;
  table["tevuext_isDisplayNameDupeOfCommunityMember"] = displayNameDupe;
  table["tevuext_shareCommunity"] = shareCommunity;
  table["tevuext_collectCommunityMetrics"] = collectMetrics;
}

}  // namespace standin
