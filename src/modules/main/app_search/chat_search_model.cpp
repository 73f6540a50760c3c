#include "modules/main/app_search/chat_search_model.h"

#include "dispatch/class_builder.h"
#include "dispatch/role_tables.h"

namespace modules::main::app_search {

namespace {

constexpr const dispatch::RoleTable& roleTable = dispatch::roles::appSearchChats;
constexpr int kChatId = roleTable.role("chatId");
constexpr int kName = roleTable.role("name");
constexpr int kColor = roleTable.role("color");
constexpr int kColorId = roleTable.role("colorId");
constexpr int kIcon = roleTable.role("icon");
constexpr int kSectionId = roleTable.role("sectionId");
constexpr int kSectionName = roleTable.role("sectionName");
constexpr int kEmoji = roleTable.role("emoji");
constexpr int kChatType = roleTable.role("chatType");
constexpr int kLastMessageText = roleTable.role("lastMessageText");

}  // namespace

const dispatch::ClassInfo& ChatSearchModel::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<ChatSearchModel>("Model").roles(roleTable).build();
  return info;
}

std::size_t ChatSearchModel::rowCount() const {
  if (!built_) {
    if (delegate_ != nullptr) delegate_->buildChatSearchModel();
    built_ = true;
  }
  return items_.size();
}

std::optional<dispatch::QVariant> ChatSearchModel::data(const dispatch::ModelIndex& index,
                                                        int role) const {
  using dispatch::QVariant;
  const int row = rowForRole(index, role);
  if (row < 0) return std::nullopt;
  const ChatSearchItem& item = items_[row];
  switch (role) {
    case kChatId:
      return QVariant(item.chatId);
    case kName:
      return QVariant(item.name);
    case kColor:
      return QVariant(item.color);
    case kColorId:
      return QVariant(item.colorId);
    case kIcon:
      return QVariant(item.icon);
    case kSectionId:
      return QVariant(item.sectionId);
    case kSectionName:
      return QVariant(item.sectionName);
    case kEmoji:
      return QVariant(item.emoji);
    case kChatType:
      return QVariant(item.chatType);
    case kLastMessageText:
      return QVariant(item.lastMessageText);
    default:
      return std::nullopt;
  }
}

}  // namespace modules::main::app_search
