#pragma once

// The chats the search can point at (QML class "Model", the app search view's
// "chatSearchModel"): one row per stored chat the user may see. The rows are built the first
// time QML counts them, through the app search module, and kept for the model's life. UI
// thread only.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dispatch/list_model_base.h"
#include "dispatch/role_readers.h"
#include "modules/main/app_search/io_interface.h"

namespace modules::main::app_search {

struct ChatSearchItem {
  std::string chatId;
  std::string name;
  std::string color;
  std::int64_t colorId = 0;
  std::string icon;
  std::string sectionId;
  std::string sectionName;
  std::string emoji;
  std::int64_t chatType = 0;  // the chat type's ordinal
  std::string lastMessageText;
};

class ChatSearchModel : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  // Without a delegate the first count builds nothing.
  explicit ChatSearchModel(ModuleInterface* delegate = nullptr) : delegate_(delegate) {}

  // The first request has the delegate build the rows; later ones only count.
  std::size_t rowCount() const override;
  const ChatSearchItem& roleItem(std::size_t row) const { return items_[row]; }

  // Takes the rows as they are, without notices: QML is counting them and has read none.
  void setItemsSilently(std::vector<ChatSearchItem> items);
  const std::vector<ChatSearchItem>& items() const { return items_; }
  bool built() const { return built_; }

  // The first row of the chat, through the index; -1 for none.
  int findChatIndex(std::string_view chatId) const;
  // Appends a row for a chat not listed yet.
  void addChatItem(ChatSearchItem item);
  // A row outside the list does nothing.
  void removeChatItemAt(int row);
  // Each writes only what differs and names the changed roles in one notice.
  void updateChatSectionName(std::string_view chatId, std::string_view sectionName);
  void updateChatItemDetails(std::string_view chatId, std::string_view name, std::string_view color,
                             std::string_view icon, std::string_view emoji);
  void updateChatLastMessageText(std::string_view chatId, std::string_view text);

 private:
  void rebuildIndex();

  ModuleInterface* delegate_;
  std::vector<ChatSearchItem> items_;
  // Chat id -> its first row.
  std::unordered_map<std::string, std::size_t> rowOf_;
  // Set by the first count, which QML may make through a const request.
  mutable bool built_ = false;
};

namespace chat_search_roles {
using R = dispatch::RolesOf<ChatSearchModel>;
inline constexpr auto list = dispatch::roleList(
    R::role<&ChatSearchItem::chatId>("chatId"), R::role<&ChatSearchItem::name>("name"),
    R::role<&ChatSearchItem::color>("color"), R::role<&ChatSearchItem::colorId>("colorId"),
    R::role<&ChatSearchItem::icon>("icon"), R::role<&ChatSearchItem::sectionId>("sectionId"),
    R::role<&ChatSearchItem::sectionName>("sectionName"), R::role<&ChatSearchItem::emoji>("emoji"),
    R::role<&ChatSearchItem::chatType>("chatType"),
    R::role<&ChatSearchItem::lastMessageText>("lastMessageText"));
}  // namespace chat_search_roles

inline constexpr dispatch::RoleTable chatSearchRoles{"Model", 257, chat_search_roles::list.names,
                                                     chat_search_roles::list.readers};

}  // namespace modules::main::app_search
