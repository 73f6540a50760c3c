#pragma once

// The header data of one open chat as QML sees it (QML class "ChatDetails"): its id and type,
// its name, icon and colours, its unread state, mute and permission flags, whether it is the
// active chat of its section and whether the other party is a mutual contact. The chat content
// view owns it. UI thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "dispatch/qobject_base.h"

namespace modules::main::chat_section::chat_content {

class ChatDetails : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  const std::string& getId() const { return id_; }
  // The chat type's ordinal.
  std::int64_t getType() const { return type_; }
  const std::string& getName() const { return name_; }
  const std::string& getIcon() const { return icon_; }
  const std::string& getColor() const { return color_; }
  const std::string& getEmoji() const { return emoji_; }
  const std::string& getDescription() const { return description_; }
  bool getHasUnreadMessages() const { return hasUnreadMessages_; }
  std::int64_t getNotificationCount() const { return notificationsCount_; }
  bool getHighlight() const { return highlight_; }
  bool getMuted() const { return muted_; }
  bool getActive() const { return active_; }
  // The other party of a one-to-one chat is a mutual contact.
  bool getIsContact() const { return isContact_; }
  bool getCanPost() const { return canPost_; }
  bool getCanView() const { return canView_; }
  bool getCanPostReactions() const { return canPostReactions_; }
  bool getHideIfPermissionsNotMet() const { return hideIfPermissionsNotMet_; }
  bool getMissingEncryptionKey() const { return missingEncryptionKey_; }
  bool getRequiresPermissions() const { return requiresPermissions_; }

  // Set once, at load.
  void setIdentity(std::string_view id, std::int64_t type);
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
  void setCanPost(bool value);
  void setCanView(bool value);
  void setCanPostReactions(bool value);
  void setHideIfPermissionsNotMet(bool value);
  void setMissingEncryptionKey(bool value);
  void setRequiresPermissions(bool value);
  // Set at load without a signal.
  void setIsContactSilently(bool isContact) { isContact_ = isContact; }
  // "isMutualContactChanged" only when the flag changes.
  void setIsContact(bool isContact);

 private:
  std::string id_;
  std::int64_t type_ = 0;
  std::string name_;
  std::string icon_;
  std::string color_;
  std::string emoji_;
  std::string description_;
  bool hasUnreadMessages_ = false;
  std::int64_t notificationsCount_ = 0;
  bool highlight_ = false;
  bool muted_ = false;
  bool isContact_ = false;
  bool active_ = false;
  bool canPost_ = false;
  bool canView_ = false;
  bool canPostReactions_ = false;
  bool hideIfPermissionsNotMet_ = false;
  bool missingEncryptionKey_ = false;
  bool requiresPermissions_ = false;
};

}  // namespace modules::main::chat_section::chat_content
