#pragma once

// What one activity-center notification shows QML: the row record of the notification list
// (`ActivityCenterNotificationItem`), its chat message and the message it answers (`MessageItem`,
// QML class "MessageItem") and its token data (`TokenDataItem`, QML class "TokenDataItem"). The
// two QObjects never change after they are made, so their properties have no notify signal and
// QML reads each through a slot of the same name. UI thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "dispatch/qobject_base.h"
#include "modules/shared/message_item.h"
#include "services/chat/dto/activity_center_notification.h"
#include "services/chat/dto/chat.h"

namespace modules::main::activity_center {

using services::chat::ActivityCenterMembershipStatus;
using services::chat::ActivityCenterNotificationType;

// One chat message of a notification, wrapping the chat models' record.
class MessageItem : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  explicit MessageItem(shared::message_item::ItemPtr item) : messageItem(std::move(item)) {}

  const shared::message_item::ItemPtr messageItem;
};

class TokenDataItem : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  explicit TokenDataItem(const services::chat::TokenDataDto& token);

  const std::int64_t chainId;
  const std::string txHash;
  const std::string walletAddress;
  const bool isFirst;
  const std::string communiyId;
  const std::string amount;
  const std::string name;
  const std::string symbol;
  const std::string imageUrl;
  const std::int64_t tokenType;
};

// One row of the notification list. The model changes `read`, `dismissed`, `accepted` and
// `membershipStatus`; an update from the backend replaces the whole item. It owns its message
// items and its token data item.
struct ActivityCenterNotificationItem {
  std::string id;
  std::string chatId;
  std::string communityId;
  ActivityCenterMembershipStatus membershipStatus = ActivityCenterMembershipStatus::Idle;
  std::string sectionId;
  std::string name;
  std::string newsTitle;
  std::string newsDescription;
  std::string newsContent;
  std::string newsImageUrl;
  std::string newsLink;
  std::string newsLinkLabel;
  std::string author;
  ActivityCenterNotificationType notificationType = ActivityCenterNotificationType::NoType;
  std::int64_t timestamp = 0;
  bool read = false;
  bool dismissed = false;
  bool accepted = false;
  std::shared_ptr<MessageItem> messageItem;
  std::shared_ptr<MessageItem> repliedMessageItem;
  services::chat::ChatType chatType = services::chat::ChatType::Unknown;
  std::shared_ptr<TokenDataItem> tokenDataItem;
  std::string installationId;
};

using NotificationItemPtr = std::shared_ptr<ActivityCenterNotificationItem>;

}  // namespace modules::main::activity_center
