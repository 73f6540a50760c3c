// The administrator's operations on a whole community: creating, editing, leaving, muting,
// exporting, promoting this device to control node, sharing it and its links.
#include <cmath>
#include <exception>
#include <memory>
#include <utility>

#include "backend/backend_calls.h"
#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/error.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "core/types/image_crop.h"
#include "global/text_helpers.h"
#include "global/utils.h"
#include "services/chat/event_args.h"
#include "services/chat/service.h"
#include "services/community/community_request.h"
#include "services/community/service.h"
#include "services/message/service.h"

namespace services::community {

namespace topics = core::logging::topics;
using core::json::JsonNode;
using core::json::member;
using core::json::required;

namespace {

// The result of the reply when it is present and not null.
const JsonNode* resultOf(const backend::RpcResponse& reply) {
  // The pointer looks into the reply, so the reply must outlive it; the callers keep both in the
  // same scope.
  return reply.result.is_null() ? nullptr : &reply.result;
}

// Element 0 of the result's "communities".
const JsonNode& firstCommunity(const JsonNode& result) {
  const JsonNode& communities = core::json::arrayOf(required(result, "communities"), "communities");
  // Checked before front(), which needs an element to refer to. The throw leaves the caller's
  // guarded body, so nothing is stored or emitted for such a reply.
  if (communities.empty()) throw core::ValueError("`communities` array is empty in the response");
  return communities.front();
}

// The community and its settings from element 0 of "communities" and "communitiesSettings".
CommunityDto communityWithSettings(const JsonNode& result) {
  // The two arrays are paired by position alone: element 0 of one goes with element 0 of the
  // other, and no ids are compared.
  CommunityDto community = toCommunityDto(firstCommunity(result));
  const JsonNode& settings =
      core::json::arrayOf(required(result, "communitiesSettings"), "communitiesSettings");
  if (settings.empty()) throw core::ValueError("`communitiesSettings` array is empty");
  community.settings = toCommunitySettingsDto(settings.front());
  return community;
}

// The banner object {"imagePath", "x", "y", "width", "height"} from the screen's JSON text, its
// file URI made a local path.
JsonNode bannerOf(std::string_view bannerJsonStr) {
  JsonNode banner = backend::readJsonValue(bannerJsonStr);
  core::json::objectOf(banner, "banner");
  // The path is rewritten inside the object before it is dumped, because parseImageCrop reads text
  // and has to see the local path.
  banner["imagePath"] = global::fileUriToPath(core::json::reqText(banner, "imagePath"));
  // The answer is written from the parsed crop, not from the screen's object, so what goes out is
  // what imageCropToJson produces.
  auto crop = std::make_shared<core::types::ImageCrop>(core::types::parseImageCrop(banner.dump()));
  return core::types::imageCropToJson(crop);
}

// An empty text is read as "[]", so the request carries an empty list when no tags were given.
JsonNode tagsOf(std::string_view tags) {
  return backend::readJsonValue(tags.empty() ? std::string_view("[]") : tags);
}

// A number of the crop rectangle; anything else (or nothing) counts as 0.
double cropNumber(const JsonNode& rect, std::string_view key) {
  // Covers both a missing key and a value of another type: {"x": "12"} gives 0 for "x", since the
  // text is not converted.
  const JsonNode* value = member(rect, key);
  return value != nullptr && value->is_number() ? value->get<double>() : 0.0;
}

// Wraps one text as a positional parameter list: "abc" becomes ["abc"]. The text is copied into a
// std::string, so the list does not depend on the caller's buffer.
JsonNode oneParam(std::string_view text) {
  return JsonNode::array({std::string(text)});
}

// Calls the method and answers its result as text: empty when absent or not a string.
std::string textCall(std::string_view method, const JsonNode& params) {
  // A reply of another type is not an error here. Used inside guarded, an empty answer can
  // therefore mean either a failed call or a reply without text.
  const auto reply = backend::callPrivateRPC(method, params);
  return reply.result.is_string() ? reply.result.get<std::string>() : std::string();
}

// Runs the body and, when it fails, logs the message with the error text and answers a default
// value of the body's own return type. A body returning std::string yields "" on failure, and a
// void body simply ends. Operations that need more fields in the log, or another fallback, call
// backend::guarded directly.
template <class Body>
auto guarded(std::string_view message, Body&& body) -> decltype(body()) {
  return backend::guarded([&] { return body(); },
                          [&](const std::string& text) {
                            LOG_ERROR(topics::communityService, message, "msg", text);
                            // This form also compiles when the body returns void, where it is an
                            // expression without a value, so one template serves both kinds of
                            // operation.
                            return decltype(body())();
                          });
}

// Returns void so that a void body can log and leave in one statement, as leaveCommunity and
// promoteSelfToControlNode do.
void resultIsNil(std::string_view procName) {
  LOG_ERROR(topics::communityService, "error: ", "procName", procName, "errDesription",
            "result is nil");
}

}  // namespace

// Fills in all of the creation request except "banner", which createCommunity adds afterwards. The
// crop is passed on as two corners, (aX, aY) and (bX, bY), exactly as received; editCommunity has
// to compute its corners from a rectangle.
JsonNode newCommunityRequest(std::string_view name, std::string_view description,
                             std::string_view introMessage, std::string_view outroMessage,
                             int access, std::string_view color, std::string_view tags,
                             std::string_view imageUrl, int aX, int aY, int bX, int bY,
                             bool historyArchiveSupportEnabled, bool pinMessageAllMembersEnabled) {
  JsonNode request = JsonNode::object();
  request["Membership"] = access;
  request["name"] = std::string(name);
  request["description"] = std::string(description);
  request["introMessage"] = std::string(introMessage);
  request["outroMessage"] = std::string(outroMessage);
  request["ensOnly"] = false;
  request["color"] = std::string(color);
  request["tags"] = tagsOf(tags);
  request["image"] = global::fileUriToPath(imageUrl);
  request["imageAx"] = aX;
  request["imageAy"] = aY;
  request["imageBx"] = bX;
  request["imageBy"] = bY;
  request["historyArchiveSupportEnabled"] = historyArchiveSupportEnabled;
  request["pinMessageAllMembersEnabled"] = pinMessageAllMembersEnabled;
  return request;
}

// Sends the request, then takes the new community from the reply rather than from the arguments.
// The cache and the chat service are brought up to date before communityCreated is emitted, so
// handlers of the event can rely on both.
void Service::createCommunity(std::string_view name, std::string_view description,
                              std::string_view introMessage, std::string_view outroMessage,
                              int access, std::string_view color, std::string_view tags,
                              std::string_view imageUrl, int aX, int aY, int bX, int bY,
                              bool historyArchiveSupportEnabled, bool pinMessageAllMembersEnabled,
                              std::string_view bannerJsonStr) {
  guarded("Error creating community", [&] {
    // Parsed ahead of the call, so a banner that cannot be read stops the operation before
    // anything reaches the backend.
    JsonNode banner = bannerOf(bannerJsonStr);
    JsonNode request = newCommunityRequest(
        name, description, introMessage, outroMessage, access, color, tags, imageUrl, aX, aY, bX,
        bY, historyArchiveSupportEnabled, pinMessageAllMembersEnabled);
    request["banner"] = std::move(banner);
    const auto reply = backend::callPrivateRPC(global::tevuextMethod("createCommunity"),
                                               JsonNode::array({request}));
    const JsonNode* result = resultOf(reply);
    // A null result ends the operation quietly: no community is stored, no event goes out and
    // nothing is logged here.
    if (result == nullptr) return;
    CommunityDto community = communityWithSettings(*result);
    store(community);
    // The chat service is optional; without it the community is still stored and announced.
    if (chatService_)
      for (const auto& chat : community.chats) chatService_->updateOrAddChat(chat);
    auto args = std::make_shared<CommunityArgs>();
    // The move comes last because it empties the local community, whose chats the loop above still
    // reads.
    args->community = std::move(community);
    backend::emit(*events_, communityCreated, args);
  });
}

// Works like createCommunity, with three differences: the logo arrives as JSON with its own crop
// rectangle, the request names an existing community, and the reply goes through
// updatePendingRequestsToJoin instead of a direct store.
void Service::editCommunity(std::string_view id, std::string_view name,
                            std::string_view description, std::string_view introMessage,
                            std::string_view outroMessage, int access, std::string_view color,
                            std::string_view tags, std::string_view logoJsonStr,
                            std::string_view bannerJsonStr, bool historyArchiveSupportEnabled,
                            bool pinMessageAllMembersEnabled) {
  guarded("Error editing community", [&] {
    const JsonNode logo = backend::readJsonValue(logoJsonStr);
    core::json::objectOf(logo, "logo");
    // A reference into logo, so logo must stay alive while the rectangle is read. The "cropRect"
    // object itself is required, but a coordinate missing from it counts as 0.
    const JsonNode& rect = core::json::objectOf(required(logo, "cropRect"), "cropRect");
    JsonNode banner = bannerOf(bannerJsonStr);
    const double x = cropNumber(rect, "x");
    const double y = cropNumber(rect, "y");
    const double width = cropNumber(rect, "width");
    const double height = cropNumber(rect, "height");
    JsonNode request = JsonNode::object();
    request["CommunityID"] = std::string(id);
    request["membership"] = access;
    request["name"] = std::string(name);
    request["description"] = std::string(description);
    request["introMessage"] = std::string(introMessage);
    request["outroMessage"] = std::string(outroMessage);
    request["ensOnly"] = false;
    request["color"] = std::string(color);
    request["tags"] = tagsOf(tags);
    request["image"] = global::fileUriToPath(core::json::optText(logo, "imagePath"));
    // The request wants two corners while the screen gives a corner and a size. The sum is
    // truncated as a whole, not part by part: x = 10.6 and width = 20.7 give 10 for the first
    // corner and trunc(31.3) = 31 for the second, where separate truncation would give 30.
    request["imageAx"] = static_cast<std::int64_t>(std::trunc(x));
    request["imageAy"] = static_cast<std::int64_t>(std::trunc(y));
    request["imageBx"] = static_cast<std::int64_t>(std::trunc(x + width));
    request["imageBy"] = static_cast<std::int64_t>(std::trunc(y + height));
    request["banner"] = std::move(banner);
    request["historyArchiveSupportEnabled"] = historyArchiveSupportEnabled;
    request["pinMessageAllMembersEnabled"] = pinMessageAllMembersEnabled;
    const auto reply =
        backend::callPrivateRPC(global::tevuextMethod("editCommunity"), JsonNode::array({request}));
    const JsonNode* result = resultOf(reply);
    if (result == nullptr) return;
    CommunityDto community = communityWithSettings(*result);
    // Has to run before the move below, which leaves the local community empty.
    updatePendingRequestsToJoin(community);
    auto args = std::make_shared<CommunityArgs>();
    args->community = std::move(community);
    backend::emit(*events_, communityEdited, args);
  });
}

// Announces the departure in a fixed order: the cache is replaced, communityUpdated goes out, the
// message cursors of the chats are dropped, then communityLeft follows, and the activity center
// notifications come last. It calls backend::guarded directly so that the log also names the
// community.
void Service::leaveCommunity(std::string_view communityId) {
  backend::guarded(
      [&] {
        const auto reply =
            backend::callPrivateRPC(global::tevuextMethod("leaveCommunity"), oneParam(communityId));
        const JsonNode* result = resultOf(reply);
        if (result == nullptr) return resultIsNil("leaveCommunity");
        CommunityDto community = toCommunityDto(firstCommunity(*result));
        // The id the caller asked about wins over the one in the reply, so the cached entry and
        // the events below all carry the same id.
        community.id = std::string(communityId);
        store(community);
        auto updated = std::make_shared<CommunitiesArgs>();
        // Copied, not moved, because the chats are still needed below to drop their cursors.
        updated->communities.push_back(community);
        backend::emit(*events_, communityUpdated, updated);
        if (messageService_)
          for (const auto& chat : community.chats) messageService_->dropMessageCursor(chat.id);
        auto left = std::make_shared<CommunityIdArgs>();
        left->communityId = std::string(communityId);
        backend::emit(*events_, communityLeft, left);
        // The pointer is null when the reply has no such key; otherwise it looks into the reply,
        // which lives until the end of this body.
        backend::checkAndEmitActivityCenterNotifications(
            *events_, member(*result, "activityCenterNotifications"));
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::communityService, "Error leaving community", "msg", text, "communityId",
                  communityId);
      });
}

// Mutes or unmutes through a single type value: 1 to 6 mute the community and 7 unmutes it.
void Service::setCommunityMuted(std::string_view communityId, int mutedType) {
  guarded("Error setting community un/muted", [&] {
    // Checked before the call, so that backend and cache never disagree on a refused type.
    if (mutedType < 1 || mutedType > 7)
      throw core::RangeError("mute type " + std::to_string(mutedType) + " out of range 1..7");
    JsonNode request = {{"communityId", std::string(communityId)}, {"mutedType", mutedType}};
    backend::callPrivateRPC(global::tevuextMethod("setCommunityMuted"), JsonNode::array({request}));
    CommunityDto* cached = find(communityId);
    // Reached only once the backend has accepted the call. For a community that is not cached the
    // operation ends in the log, and communityMuted is not emitted.
    if (cached == nullptr) throw core::KeyError("key not found: " + std::string(communityId));
    // Type 3 sets the flag to true, type 7 to false. The event then repeats the cached flag, so
    // the two agree.
    cached->muted = mutedType != 7;
    auto args = std::make_shared<CommunityMutedArgs>();
    args->communityId = std::string(communityId);
    args->muted = cached->muted;
    backend::emit(*events_, communityMuted, args);
  });
}

void Service::markAllReadInCommunity(std::string_view communityId) {
  guarded("error marking all read in community", [&] {
    const auto reply = backend::callPrivateRPC(global::tevuextMethod("markAllReadInCommunity"),
                                               oneParam(communityId));
    auto args = std::make_shared<chat::ChatUpdateArgs>();
    // The chats to refresh are read from the reply by the chat service. Without that service the
    // event still goes out, with an empty list.
    if (chatService_) args->chats = chatService_->parseGroupChatResponse(reply).chats;
    backend::emit(*events_, chat::chatUpdate, args);
  });
}

// An empty answer is the only sign of failure the caller gets; the reason is in the log.
std::string Service::exportCommunity(std::string_view communityId) {
  return guarded("Error exporting community", [&] {
    return textCall(global::tevuextMethod("exportCommunity"), oneParam(communityId));
  });
}

// Replaces the cached community with the one in the reply and announces it as an ordinary update;
// there is no separate event for the promotion.
void Service::promoteSelfToControlNode(std::string_view communityId) {
  guarded("error promoting self to control node", [&] {
    const auto reply =
        backend::callPrivateRPC("tevuext_promoteSelfToControlNode", oneParam(communityId));
    const JsonNode* result = resultOf(reply);
    // Looks the array up with member instead of firstCommunity, so a null result, a missing key, a
    // value that is no array and an empty array all end in the same log entry rather than in an
    // exception.
    const JsonNode* communities = result != nullptr ? member(*result, "communities") : nullptr;
    if (communities == nullptr || !communities->is_array() || communities->empty())
      return resultIsNil("promoteSelfToControlNode");
    CommunityDto community = toCommunityDto(communities->front());
    community.id = std::string(communityId);
    store(community);
    auto updated = std::make_shared<CommunitiesArgs>();
    // Moved after the store, since nothing below reads the community again.
    updated->communities.push_back(std::move(community));
    backend::emit(*events_, communityUpdated, updated);
  });
}

// The private key is sent as the only parameter and the reply's text is the public key; an empty
// string means that none was obtained.
std::string Service::getCommunityPublicKeyFromPrivateKey(std::string_view communityPrivateKey) {
  return guarded("error while getting community public key", [&] {
    return textCall(global::tevuextMethod("getCommunityPublicKeyFromPrivateKey"),
                    oneParam(communityPrivateKey));
  });
}

// Answers true only for a boolean true in the reply. A failed call or a reply of another type
// gives false, so false does not prove that the name is unused.
bool Service::isDisplayNameDupeOfCommunityMember(std::string_view displayName) {
  return backend::guarded(
      [&] {
        const auto reply = backend::callPrivateRPC(
            global::tevuextMethod("isDisplayNameDupeOfCommunityMember"), oneParam(displayName));
        return reply.result.is_boolean() && reply.result.get<bool>();
      },
      [&](const std::string& text) {
        LOG_ERROR(topics::communityService,
                  "error scanning communities for member name: ", "errMsg", text);
        return false;
      });
}

// The returned text is an error message, so here an empty string means success, the reverse of the
// other methods in this file that return text.
std::string Service::shareCommunityToUsers(std::string_view communityId,
                                           std::string_view pubKeysJson,
                                           std::string_view inviteMessage) {
  return backend::guarded(
      [&]() -> std::string {
        const JsonNode keys = backend::readJsonValue(pubKeysJson);
        JsonNode users = JsonNode::array();
        // An entry that is not a string becomes an empty one instead of being dropped, so the list
        // keeps its length and order: ["k1", 5] is sent as ["k1", ""].
        for (const JsonNode& key : core::json::arrayOf(keys, "public keys"))
          users.push_back(key.is_string() ? key.get<std::string>() : std::string());
        JsonNode request = {{"communityId", std::string(communityId)},
                            {"users", std::move(users)},
                            {"inviteMessage", std::string(inviteMessage)}};
        const auto reply = backend::callPrivateRPC(global::tevuextMethod("shareCommunity"),
                                                   JsonNode::array({request}));
        // The reply is handed to the chat service for the messages that sharing produced; without
        // that service the call still counts as successful.
        if (chatService_) chatService_->processMessageUpdateAfterSend(reply);
        return {};
      },
      [&](const std::string& text) -> std::string {
        LOG_ERROR(topics::communityService, "Error sharing community", "msg", text);
        return "Error sharing community: " + text;
      });
}

// The four link methods pass their RPC method name as it stands, without tevuextMethod, and answer
// an empty string on failure.
std::string Service::shareCommunityUrlWithChatKey(std::string_view communityId) {
  return guarded("error while getting community url with chat key", [&] {
    return textCall("sharedurls_shareCommunityURLWithChatKey", oneParam(communityId));
  });
}

std::string Service::shareCommunityUrlWithData(std::string_view communityId) {
  return guarded("error while getting community url with data", [&] {
    return textCall("sharedurls_shareCommunityURLWithData", oneParam(communityId));
  });
}

std::string Service::shareCommunityChannelUrlWithChatKey(std::string_view communityId,
                                                         std::string_view chatId) {
  return guarded("error while getting community channel url with chat key ", [&] {
    // The parameters are positional: the community id must come first, then the chat id.
    return textCall("sharedurls_shareCommunityChannelURLWithChatKey",
                    JsonNode::array({std::string(communityId), std::string(chatId)}));
  });
}

std::string Service::shareCommunityChannelUrlWithData(std::string_view communityId,
                                                      std::string_view chatId) {
  return guarded("error while getting community channel url with data ", [&] {
    return textCall("sharedurls_shareCommunityChannelURLWithData",
                    JsonNode::array({std::string(communityId), std::string(chatId)}));
  });
}

}  // namespace services::community
