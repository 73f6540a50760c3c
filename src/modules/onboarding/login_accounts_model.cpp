#include "modules/onboarding/login_accounts_model.h"

#include <algorithm>

#include "dispatch/class_builder.h"
#include "dispatch/role_table.h"

namespace modules::onboarding {

namespace {

constexpr std::string_view kRoleNames[] = {
    "order",  "username", "icon",           "thumbnailImage",        "largeImage",
    "keyUid", "colorId",  "quenletPairing", "quenletCreatedAccount",
};
constexpr dispatch::RoleTable kRoles{"Model", 257, kRoleNames};

}  // namespace

std::vector<LoginAccountItem> loginAccountItems(
    const std::vector<services::accounts::AccountDto>& accounts) {
  std::vector<LoginAccountItem> items;
  items.reserve(accounts.size());
  for (const auto& account : accounts) {
    LoginAccountItem item;
    item.order = static_cast<std::int64_t>(items.size());
    item.name = account.name;
    item.thumbnailImage = account.images.thumbnail;
    item.largeImage = account.images.large;
    item.keyUid = account.keyUid;
    item.colorId = account.colorId;
    item.quenletPairing = account.quenletPairing;
    items.push_back(std::move(item));
  }
  return items;
}

const dispatch::ClassInfo& LoginAccountsModel::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<LoginAccountsModel>("Model")
          .signal("countChanged")
          .slot("getCount", &LoginAccountsModel::getCount)
          .property({"count", dispatch::MetaType::Int, "getCount", "", "countChanged"})
          .roles(kRoles)
          .build();
  return info;
}

std::optional<dispatch::QVariant> LoginAccountsModel::data(const dispatch::ModelIndex& index,
                                                           int role) const {
  using dispatch::QVariant;
  const int row = rowForRole(index, role);
  if (row < 0) return std::nullopt;
  const LoginAccountItem& item = items_[row];
  switch (role - kRoles.first) {
    case 0:
      return QVariant(item.order);
    case 1:
      return QVariant(item.name);
    case 2:
      return QVariant(item.icon);
    case 3:
      return QVariant(item.thumbnailImage);
    case 4:
      return QVariant(item.largeImage);
    case 5:
      return QVariant(item.keyUid);
    case 6:
      return QVariant(item.colorId);
    case 7:
      return QVariant(item.quenletPairing);
    case 8:
      return QVariant(!item.quenletPairing.empty());
    default:
      return std::nullopt;
  }
}

void LoginAccountsModel::removeItem(std::string_view keyUid) {
  const auto found = std::find_if(items_.begin(), items_.end(), [&](const LoginAccountItem& item) {
    return item.keyUid == keyUid;
  });
  if (found != items_.end()) removeRow(static_cast<int>(found - items_.begin()));
}

}  // namespace modules::onboarding
