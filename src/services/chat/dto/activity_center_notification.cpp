/*
 * Turns the backend's JSON notifications into records, singly or as a page, and lists which
 * notification types each activity center group shows. Field tables say which member fills which
 * field, with custom readers where null, a wrong kind or an unknown enum number needs its own
 * treatment. The single and the page path both end in readNotification, which reads into a
 * NotificationReading, moves its inherited part into a shared record and then settles which
 * message that record gets.
 */
#include "services/chat/dto/activity_center_notification.h"

#include <optional>

#include "backend/collectibles/collectible_records.h"
#include "core/error.h"
#include "core/json/field_table.h"
#include "core/json/kept_list.h"
#include "core/json/lenient_fields.h"
#include "services/activity_center/dto/notification_filters.h"
#include "services/chat/dto/signal_record_readers.h"

namespace services::chat {

namespace json = core::json;
using json::field;
using json::JsonNode;
using json::JsonReader;

namespace {

[[noreturn]] void raiseKind(const char* expected, const char* key, json::JsonValueKind found) {
  throw core::ValueError(std::string(expected) + " expected for \"" + key + "\", got " +
                         std::string(json::documentTypeName(found)));
}

// A message member: null leaves the default.
void readMessage(JsonReader& r, MessageDto& message) {
  if (json::peekValueKind(r) == json::JsonValueKind::Null) {
    json::skipValue(r);
    return;
  }
  readMessageDto(r, message);
}

// True when an array follows; a null is consumed (false), another kind fails naming `key`.
bool arrayOrNull(JsonReader& r, const char* key) {
  const auto kind = json::peekValueKind(r);
  if (kind == json::JsonValueKind::Null) {
    json::skipValue(r);
    return false;
  }
  if (kind != json::JsonValueKind::Array) raiseKind("array", key, kind);
  return true;
}

// Emptied first, so null ends with no messages rather than with what the vector held before. An
// error thrown while reading one message is not caught here, so it ends the whole notification.
void readAlbumMessages(JsonReader& r, std::vector<MessageDto>& messages) {
  messages.clear();
  if (!arrayOrNull(r, "albumMessages")) return;
  json::ArrayWalk walk(r);
  while (walk.next()) readMessageDto(r, messages.emplace_back());
}

// The collectible's id; null gives none.
void readCollectibleId(JsonReader& r,
                       std::shared_ptr<backend::collectibles::CollectibleUniqueID>& id) {
  const JsonNode node = json::readJsonNode(r);
  id.reset();
  if (node.is_null()) return;
  id = std::make_shared<backend::collectibles::CollectibleUniqueID>(
      backend::collectibles::toCollectibleUniqueID(node));
}

}  // namespace

constexpr auto describeRecord(json::RecordTag<TokenDataDto>) {
  using R = TokenDataDto;
  return json::record<R>("TokenDataDto", field("chainId", &R::chainId), field("txHash", &R::txHash),
                         field("walletAddress", &R::walletAddress), field("isFirst", &R::isFirst),
                         field("communiyId", &R::communiyId), field("amount", &R::amount),
                         field("name", &R::name), field("symbol", &R::symbol),
                         field("imageUrl", &R::imageUrl), field("tokenType", &R::tokenType),
                         field("collectibleId", &R::collectibleId, readCollectibleId));
}

namespace {

// Null keeps the token as it is, which means all defaults in a new notification, while a text,
// number or array is refused instead of passing as an empty token.
void readTokenData(JsonReader& r, TokenDataDto& token) {
  const auto kind = json::peekValueKind(r);
  if (kind == json::JsonValueKind::Null) {
    json::skipValue(r);
    return;
  }
  if (kind != json::JsonValueKind::Object) raiseKind("object", "tokenData", kind);
  json::readValue(r, token);
}

}  // namespace

// The enum readers take a first value, a last value and a fallback: a "membershipStatus" of 6 lies
// past DeclinedPending (5) and becomes Idle instead of failing the notification. An enumerator
// added after the last one needs the bound here raised too, or it is read as the fallback.
// "message" has no entry because NotificationReading handles it.
constexpr auto describeRecord(json::RecordTag<ActivityCenterNotificationDto>) {
  using R = ActivityCenterNotificationDto;
  using M = ActivityCenterMembershipStatus;
  using T = ActivityCenterNotificationType;
  return json::record<R>(
      "ActivityCenterNotificationDto", field("id", &R::id), field("chatId", &R::chatId),
      field("communityId", &R::communityId), field("name", &R::name),
      field("newsTitle", &R::newsTitle), field("newsDescription", &R::newsDescription),
      field("newsContent", &R::newsContent), field("newsImageUrl", &R::newsImageUrl),
      field("newsLink", &R::newsLink), field("newsLinkLabel", &R::newsLinkLabel),
      field("membershipStatus", &R::membershipStatus,
            json::readEnumOrFallback<M, M::Idle, M::DeclinedPending, M::Idle>),
      field("author", &R::author), field("installationId", &R::installationId),
      field(
          "type", &R::notificationType,
          json::readEnumOrFallback<T, T::NoType, T::ActivityCenterNotificationTypeNews, T::NoType>),
      field("timestamp", &R::timestamp), field("read", &R::read), field("dismissed", &R::dismissed),
      field("deleted", &R::deleted), field("accepted", &R::accepted),
      field("replyMessage", &R::replyMessage, readMessage),
      field("albumMessages", &R::albumMessages, readAlbumMessages),
      field("tokenData", &R::tokenData, readTokenData));
}

namespace {

// "message" as given (null counts as not given), and "lastMessage", which stands in for it in a
// new one-to-one chat's notification and is read only then.
struct NotificationReading : ActivityCenterNotificationDto {
  std::optional<MessageDto> givenMessage;
  // Kept as an undecoded node because "type" may come later in the object, and only the type tells
  // whether this is needed. For other types it is never decoded as a message, so its contents
  // cannot fail the notification that way.
  std::optional<JsonNode> lastMessage;
};

void readGivenMessage(JsonReader& r, std::optional<MessageDto>& message) {
  if (json::peekValueKind(r) == json::JsonValueKind::Null) {
    json::skipValue(r);
    message.reset();
    return;
  }
  readMessageDto(r, message.emplace());
}

// Names ActivityCenterNotificationDto as the base record, so the table above still fills the
// inherited fields and only the two message members are added.
constexpr auto describeRecord(json::RecordTag<NotificationReading>) {
  using R = NotificationReading;
  return json::record<R, ActivityCenterNotificationDto>(
      "ActivityCenterNotificationDto", field("message", &R::givenMessage, readGivenMessage),
      field("lastMessage", &R::lastMessage));
}

// Picks the message only after the whole object is read and the type is known. With type 1
// (NewOneToOne), no "message" and a "lastMessage", the latter is decoded; with type 3 (Mention) it
// is ignored and the message keeps its defaults. A given "message" wins whatever the type.
void readNotification(JsonReader& r, std::shared_ptr<ActivityCenterNotificationDto>& notification) {
  if (const auto kind = json::peekValueKind(r); kind != json::JsonValueKind::Object)
    raiseKind("object", "a notification", kind);
  NotificationReading reading;
  json::readValue(r, reading);
  // The cast moves only the inherited part, so givenMessage and lastMessage, which belong to
  // NotificationReading, are still intact for the choice below.
  notification = std::make_shared<ActivityCenterNotificationDto>(
      static_cast<ActivityCenterNotificationDto&&>(reading));
  if (reading.givenMessage) {
    notification->message = std::move(*reading.givenMessage);
  } else if (notification->notificationType == ActivityCenterNotificationType::NewOneToOne &&
             reading.lastMessage) {
    notification->message = toMessageDto(*reading.lastMessage);
  }
}

// A notification that cannot be read is left out; the page keeps the others and its cursor.
void readNotifications(JsonReader& r,
                       std::vector<std::shared_ptr<ActivityCenterNotificationDto>>& notifications) {
  notifications.clear();
  // A wrong kind throws here, outside the handling of single entries, so it fails the whole page;
  // null gives an empty page.
  if (!arrayOrNull(r, "notifications")) return;
  json::readKeptList(r, notifications,
                     {core::logging::topics::activityCenterService, "activityCenterNotifications",
                      "notifications"},
                     readNotification);
}

}  // namespace

constexpr auto describeRecord(json::RecordTag<ActivityCenterNotificationsResponse>) {
  using R = ActivityCenterNotificationsResponse;
  return json::record<R>("ActivityCenterNotificationsResponse",
                         field("notifications", &R::notifications, readNotifications),
                         field("cursor", &R::cursor));
}

void readActivityCenterNotificationDto(
    JsonReader& r, std::shared_ptr<ActivityCenterNotificationDto>& notification) {
  readNotification(r, notification);
}

// Runs the same reader over a parsed node, so a notification read alone and one inside a page
// follow the same rules.
std::shared_ptr<ActivityCenterNotificationDto> toActivityCenterNotificationDto(
    const JsonNode& json) {
  return json::decodeNode<std::shared_ptr<ActivityCenterNotificationDto>>(
      json, json::DecodeSetting::lenientKinds, readNotification);
}

ActivityCenterNotificationsResponse toActivityCenterNotificationsResponse(const JsonNode& json) {
  return json::readLeniently<ActivityCenterNotificationsResponse>(json);
}

// Groups overlap: CommunityMembershipRequest is in both Membership and Admin, and All holds what
// the other groups hold plus types found in no other, such as ShareAccounts. NoType, NewOneToOne
// and the four backup syncing types are in no group. A new enumerator stays hidden until it is
// added here, to All as well as to its own group.
std::vector<ActivityCenterNotificationType> activityCenterNotificationTypesByGroup(
    activity_center::ActivityCenterGroup group) {
  using G = activity_center::ActivityCenterGroup;
  using T = ActivityCenterNotificationType;
  switch (group) {
    case G::All:
      return {T::NewPrivateGroupChat,
              T::Mention,
              T::Reply,
              T::ContactRequest,
              T::CommunityInvitation,
              T::CommunityRequest,
              T::CommunityMembershipRequest,
              T::CommunityKicked,
              T::ContactVerification,
              T::ContactRemoved,
              T::NewKeypairAddedToPairedDevice,
              T::OwnerTokenReceived,
              T::OwnershipReceived,
              T::SetSignerFailed,
              T::SetSignerDeclined,
              T::OwnershipLost,
              T::ShareAccounts,
              T::CommunityTokenReceived,
              T::FirstCommunityTokenReceived,
              T::CommunityBanned,
              T::CommunityUnbanned,
              T::NewInstallationReceived,
              T::NewInstallationCreated,
              T::ActivityCenterNotificationTypeNews};
    case G::Mentions:
      return {T::Mention};
    case G::Replies:
      return {T::Reply};
    case G::Membership:
      return {T::NewPrivateGroupChat,        T::CommunityInvitation, T::CommunityRequest,
              T::CommunityMembershipRequest, T::CommunityKicked,     T::CommunityBanned,
              T::CommunityUnbanned};
    case G::Admin:
      return {T::CommunityMembershipRequest};
    case G::ContactRequests:
      return {T::ContactRequest, T::ContactRemoved};
    case G::IdentityVerification:
      return {T::ContactVerification};
    case G::Transactions:
      // The same empty answer that a value outside the enum gets, so a caller cannot tell the two
      // apart by the result.
      return {};
    case G::System:
      return {T::NewInstallationReceived, T::NewInstallationCreated};
    case G::News:
      return {T::ActivityCenterNotificationTypeNews};
  }
  // Reached only by a value that matches no case. Leaving out a default label lets compilers warn
  // when a new group has no case.
  return {};
}

}  // namespace services::chat
