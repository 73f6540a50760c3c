#pragma once

// The chat open in a chat section, as QML sees it (QML class "ActiveItem"): a window on the
// very row the section's chat list holds, so what the list changes on that row reads here at
// once. It holds the row by shared ownership: a row the list drops stays readable here until
// the next row is set. Only `id` is notified. The section's view owns it. UI thread only.

#include <cstdint>
#include <string>

#include "dispatch/qobject_base.h"
#include "modules/main/chat_section/item.h"

namespace modules::main::chat_section {

class ActiveItem : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  // Emits nothing (the view announces the change).
  void setItem(ItemPtr item) { item_ = std::move(item); }
  // A blank row, then idChanged.
  void resetItem();
  const ItemPtr& item() const { return item_; }

  std::string getId() const { return read(&Item::id); }
  std::string getName() const { return read(&Item::name); }
  std::int64_t getMemberRole() const { return static_cast<std::int64_t>(read(&Item::memberRole)); }
  std::string getIcon() const { return read(&Item::icon); }
  std::string getColor() const { return read(&Item::color); }
  std::string getDescription() const { return read(&Item::description); }
  std::int64_t getType() const { return read(&Item::type); }
  bool getHasUnreadMessages() const { return read(&Item::hasUnreadMessages); }
  std::int64_t getNotificationCount() const { return read(&Item::notificationsCount); }
  bool getMuted() const { return read(&Item::muted); }
  bool getBlocked() const { return read(&Item::blocked); }
  std::int64_t getPosition() const { return read(&Item::position); }
  bool getPermissionsCheckOngoing() const { return read(&Item::permissionsCheckOngoing); }

 private:
  // The field of the row, or its empty value while there is none.
  template <class T>
  T read(T Item::*field) const {
    return item_ ? (*item_).*field : T{};
  }

  ItemPtr item_;
};

}  // namespace modules::main::chat_section
