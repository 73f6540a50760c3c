#pragma once

// The header data of one open chat as QML sees it (QML class "ChatDetails"): its id and type,
// its name, icon and colours, its unread state, mute, trust and permission flags, whether it is
// the active chat of its section and whether the other party is a mutual contact. The chat
// content view owns it. UI thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/types/shared_enums.h"
#include "dispatch/qobject_base.h"

namespace modules::main::chat_section::chat_content {

// Every field of the header, as the module fills it at load.
struct ChatDetailsFields {
  std::string id;
  std::int64_t type = 0;  // the chat type's ordinal
  bool belongsToCommunity = false;
  bool isUsersListAvailable = false;
  std::string name;
  std::string icon;
  std::string color;
  std::string description;
  std::string emoji;
  bool hasUnreadMessages = false;
  std::int64_t notificationsCount = 0;
  bool highlight = false;
  bool muted = false;
  std::int64_t position = 0;
  core::types::TrustStatus trustStatus = core::types::TrustStatus::Unknown;
  bool isContact = false;
  bool active = false;
  bool blocked = false;
  bool canPost = false;
  bool canView = false;
  bool canPostReactions = false;
  bool hideIfPermissionsNotMet = false;
  bool missingEncryptionKey = false;
  bool requiresPermissions = false;
};

class ChatDetails : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  const ChatDetailsFields& fields() const { return d_; }
  const std::string& getId() const { return d_.id; }
  std::int64_t getType() const { return d_.type; }
  bool getBelongsToCommunity() const { return d_.belongsToCommunity; }
  bool getIsUsersListAvailable() const { return d_.isUsersListAvailable; }
  const std::string& getName() const { return d_.name; }
  const std::string& getIcon() const { return d_.icon; }
  const std::string& getColor() const { return d_.color; }
  const std::string& getEmoji() const { return d_.emoji; }
  const std::string& getDescription() const { return d_.description; }
  bool getHasUnreadMessages() const { return d_.hasUnreadMessages; }
  std::int64_t getNotificationCount() const { return d_.notificationsCount; }
  bool getHighlight() const { return d_.highlight; }
  bool getMuted() const { return d_.muted; }
  std::int64_t getPosition() const { return d_.position; }
  // The other party of a one-to-one chat is a mutual contact.
  bool getIsMutualContact() const { return d_.isContact; }
  bool getIsContact() const { return d_.isContact; }
  // Worked out from the trust status on every read.
  bool getIsUntrustworthy() const {
    return d_.trustStatus == core::types::TrustStatus::Untrustworthy;
  }
  std::int64_t getTrustStatus() const { return static_cast<std::int64_t>(d_.trustStatus); }
  bool isActive() const { return d_.active; }
  bool getActive() const { return d_.active; }
  bool getBlocked() const { return d_.blocked; }
  bool getCanPost() const { return d_.canPost; }
  bool getCanView() const { return d_.canView; }
  bool getCanPostReactions() const { return d_.canPostReactions; }
  bool getHideIfPermissionsNotMet() const { return d_.hideIfPermissionsNotMet; }
  bool getMissingEncryptionKey() const { return d_.missingEncryptionKey; }
  bool getRequiresPermissions() const { return d_.requiresPermissions; }

  // Writes every field at once and emits none of the field signals.
  void setChatDetails(ChatDetailsFields fields) { d_ = std::move(fields); }
  // Each setter emits its field's signal only when the value changes.
  void setName(std::string_view name);
  void setIcon(std::string_view icon);
  void setColor(std::string_view color);
  void setEmoji(std::string_view emoji);
  void setDescription(std::string_view description);
  void setHasUnreadMessages(bool value);
  void setNotificationCount(std::int64_t value);
  void setHighlight(bool value);
  void setMuted(bool value);
  void setActive(bool active);
  void setBlocked(bool value);
  // "trustStatusChanged", then "isUntrustworthyChanged".
  void setTrustStatus(core::types::TrustStatus value);
  void setCanPost(bool value);
  void setCanView(bool value);
  void setCanPostReactions(bool value);
  void setHideIfPermissionsNotMet(bool value);
  void setMissingEncryptionKey(bool value);
  void setRequiresPermissions(bool value);
  // "isMutualContactChanged" only when the flag changes.
  void setIsContact(bool isContact);

 private:
  ChatDetailsFields d_;
};

}  // namespace modules::main::chat_section::chat_content
