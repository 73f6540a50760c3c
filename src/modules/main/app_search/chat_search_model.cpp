/*
 * Holds the searchable chats as rows plus an index from chat id to row, and builds them through
 * the delegate when they are first counted. Edits find their row through the index, change it and
 * then notify QML. Code that moves, adds or removes rows has to bring rowOf_ up to date as well,
 * or later edits hit the wrong chat.
 */
#include "modules/main/app_search/chat_search_model.h"

#include <utility>
#include <vector>

#include "dispatch/class_builder.h"
#include "modules/shared/changed_roles.h"

namespace modules::main::app_search {

const dispatch::ClassInfo& ChatSearchModel::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<ChatSearchModel>("Model").roles(chatSearchRoles).build();
  return info;
}

std::size_t ChatSearchModel::rowCount() const {
  if (!built_) {
    if (delegate_ != nullptr) delegate_->buildChatSearchModel();
    // Set only after the build, so the build must not call rowCount or it would start itself
    // again. Without a delegate it is set too, and the list stays empty until rows are added.
    built_ = true;
  }
  return items_.size();
}

void ChatSearchModel::setItemsSilently(std::vector<ChatSearchItem> items) {
  items_ = std::move(items);
  rebuildIndex();
}

void ChatSearchModel::rebuildIndex() {
  rowOf_.clear();
  // emplace keeps the first entry for a repeated id: chats a, b, a give a -> 0 and b -> 1.
  for (std::size_t row = 0; row < items_.size(); ++row) rowOf_.emplace(items_[row].chatId, row);
}

int ChatSearchModel::findChatIndex(std::string_view chatId) const {
  const auto found = rowOf_.find(std::string(chatId));
  return found == rowOf_.end() ? -1 : static_cast<int>(found->second);
}

void ChatSearchModel::addChatItem(ChatSearchItem item) {
  if (findChatIndex(item.chatId) != -1) return;
  const int row = static_cast<int>(items_.size());
  beginInsertRows(row, row);
  // Done before push_back, while size() is still the new row's number and the id has not been
  // moved away.
  rowOf_.emplace(item.chatId, items_.size());
  items_.push_back(std::move(item));
  endInsertRows();
}

void ChatSearchModel::removeChatItemAt(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= items_.size()) return;
  beginRemoveRows(row, row);
  items_.erase(items_.begin() + row);
  // Rows after the removed one shift down: taking row 0 from a, b, c leaves b at 0 and c at 1. The
  // index is right again before QML hears that the removal is finished.
  rebuildIndex();
  endRemoveRows();
}

void ChatSearchModel::updateChatSectionName(std::string_view chatId, std::string_view sectionName) {
  const int row = findChatIndex(chatId);
  if (row < 0) return;
  std::vector<int> roles;
  shared::storeChanged(items_[static_cast<std::size_t>(row)].sectionName, sectionName,
                       chatSearchRoles.role("sectionName"), roles);
  // An empty role list means the name was already the same, so QML gets no needless refresh.
  if (!roles.empty()) dataChanged(row, row, roles);
}

void ChatSearchModel::updateChatItemDetails(std::string_view chatId, std::string_view name,
                                            std::string_view color, std::string_view icon,
                                            std::string_view emoji) {
  const int row = findChatIndex(chatId);
  if (row < 0) return;
  auto& item = items_[static_cast<std::size_t>(row)];
  // The four fields collect their roles in one list, so a new name and colour together cause one
  // notice.
  std::vector<int> roles;
  shared::storeChanged(item.name, name, chatSearchRoles.role("name"), roles);
  shared::storeChanged(item.color, color, chatSearchRoles.role("color"), roles);
  shared::storeChanged(item.icon, icon, chatSearchRoles.role("icon"), roles);
  shared::storeChanged(item.emoji, emoji, chatSearchRoles.role("emoji"), roles);
  if (!roles.empty()) dataChanged(row, row, roles);
}

void ChatSearchModel::updateChatLastMessageText(std::string_view chatId, std::string_view text) {
  const int row = findChatIndex(chatId);
  if (row < 0) return;
  std::vector<int> roles;
  shared::storeChanged(items_[static_cast<std::size_t>(row)].lastMessageText, text,
                       chatSearchRoles.role("lastMessageText"), roles);
  if (!roles.empty()) dataChanged(row, row, roles);
}

}  // namespace modules::main::app_search
