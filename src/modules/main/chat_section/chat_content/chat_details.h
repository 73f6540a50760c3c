#pragma once

// The header data of one open chat as QML sees it (QML class "ChatDetails"): its id, its type,
// whether it is the active chat of its section and whether the other party is a mutual
// contact. The chat content view owns it. UI thread only.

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
  bool getActive() const { return active_; }
  // The other party of a one-to-one chat is a mutual contact.
  bool getIsContact() const { return isContact_; }

  // Set once, at load.
  void setIdentity(std::string_view id, std::int64_t type);
  // "activeChanged" only when the flag changes.
  void setActive(bool active);
  // Set at load without a signal.
  void setIsContactSilently(bool isContact) { isContact_ = isContact; }
  // "isMutualContactChanged" only when the flag changes.
  void setIsContact(bool isContact);

 private:
  std::string id_;
  std::int64_t type_ = 0;
  bool active_ = false;
  bool isContact_ = false;
};

}  // namespace modules::main::chat_section::chat_content
