#include "modules/main/profile_section/notifications/model.h"

#include <string>

#include "dispatch/class_builder.h"
#include "dispatch/role_tables.h"
#include "modules/shared/changed_roles.h"

namespace modules::main::profile_section::notifications {

namespace {

constexpr const auto& kRoles = dispatch::roles::notificationExemptions;
constexpr int kNameRole = kRoles.role("name");
constexpr int kImageRole = kRoles.role("image");
constexpr int kColorRole = kRoles.role("color");
constexpr int kCustomizedRole = kRoles.role("customized");
constexpr int kMuteRole = kRoles.role("muteAllMessages");
constexpr int kPersonalRole = kRoles.role("personalMentions");
constexpr int kGlobalRole = kRoles.role("globalMentions");
constexpr int kOtherRole = kRoles.role("otherMessages");

using shared::storeChanged;

}  // namespace

const dispatch::ClassInfo& Model::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<Model>("Model").roles(kRoles).build();
  return info;
}

std::optional<dispatch::QVariant> Model::data(const dispatch::ModelIndex& index, int role) const {
  const int row = rowForRole(index, role);
  if (row < 0) return std::nullopt;
  const ExemptionItem& item = items_[static_cast<std::size_t>(row)];
  switch (role - kRoles.first) {
    case 0:
      return dispatch::QVariant(item.id);
    case 1:
      return dispatch::QVariant(item.name);
    case 2:
      return dispatch::QVariant(item.image);
    case 3:
      return dispatch::QVariant(item.color);
    case 4:
      return dispatch::QVariant(static_cast<std::int64_t>(item.itemType));
    case 5:
      return dispatch::QVariant(item.customized());
    case 6:
      return dispatch::QVariant(item.muteAllMessages);
    case 7:
      return dispatch::QVariant(item.personalMentions);
    case 8:
      return dispatch::QVariant(item.globalMentions);
    case 9:
      return dispatch::QVariant(item.otherMessages);
    default:
      return dispatch::QVariant(item.joinedTimestamp);
  }
}

int Model::findIndexForItemId(std::string_view id) const {
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i].id == id) return static_cast<int>(i);
  return -1;
}

void Model::setItems(std::vector<ExemptionItem> items) {
  beginResetModel();
  items_ = std::move(items);
  endResetModel();
}

void Model::addItem(ExemptionItem item) {
  const int row = static_cast<int>(items_.size());
  beginInsertRows(row, row);
  items_.push_back(std::move(item));
  endInsertRows();
}

void Model::removeItemById(std::string_view id) {
  const int row = findIndexForItemId(id);
  if (row < 0) return;
  beginRemoveRows(row, row);
  items_.erase(items_.begin() + row);
  endRemoveRows();
}

void Model::updateName(std::string_view id, std::string_view name) {
  const int row = findIndexForItemId(id);
  if (row < 0) return;
  std::vector<int> roles;
  storeChanged(items_[static_cast<std::size_t>(row)].name, name, kNameRole, roles);
  if (!roles.empty()) dataChanged(row, row, roles);
}

void Model::updateCommunityDetails(std::string_view id, std::string_view name,
                                   std::string_view image, std::string_view color) {
  const int row = findIndexForItemId(id);
  if (row < 0) return;
  ExemptionItem& item = items_[static_cast<std::size_t>(row)];
  std::vector<int> roles;
  storeChanged(item.name, name, kNameRole, roles);
  storeChanged(item.image, image, kImageRole, roles);
  storeChanged(item.color, color, kColorRole, roles);
  if (!roles.empty()) dataChanged(row, row, roles);
}

void Model::updateExemptions(std::string_view id, bool muteAllMessages,
                             std::string_view personalMentions, std::string_view globalMentions,
                             std::string_view otherMessages) {
  const int row = findIndexForItemId(id);
  if (row < 0) return;
  ExemptionItem& item = items_[static_cast<std::size_t>(row)];
  std::vector<int> roles;
  storeChanged(item.muteAllMessages, muteAllMessages, kMuteRole, roles);
  storeChanged(item.personalMentions, personalMentions, kPersonalRole, roles);
  storeChanged(item.globalMentions, globalMentions, kGlobalRole, roles);
  storeChanged(item.otherMessages, otherMessages, kOtherRole, roles);
  if (roles.empty()) return;
  roles.push_back(kCustomizedRole);
  dataChanged(row, row, roles);
}

}  // namespace modules::main::profile_section::notifications
