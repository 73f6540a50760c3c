/*
 * Builds the rows of the login screen from the stored profiles and describes the list model, with
 * its count and roles, to QML. The module hands the result of loginAccountItems to the model, and
 * removeItem later takes out the row of a deleted profile.
 */
#include "modules/onboarding/login_accounts_model.h"

#include <algorithm>

#include "dispatch/class_builder.h"

namespace modules::onboarding {

bool quenletCreatedAccountOf(const LoginAccountItem& item) {
  // Worked out from the pairing text when the role is read, so there is no separate flag to keep
  // in step.
  return !item.quenletPairing.empty();
}

std::vector<LoginAccountItem> loginAccountItems(
    const std::vector<services::accounts::AccountDto>& accounts) {
  std::vector<LoginAccountItem> items;
  items.reserve(accounts.size());
  for (const auto& account : accounts) {
    LoginAccountItem item;
    // Taken before the push, so three profiles get 0, 1 and 2. removeItem does not renumber:
    // without the middle one, 0 and 2 remain.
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
          .roles(loginAccountRoles)
          .build();
  return info;
}

void LoginAccountsModel::removeItem(std::string_view keyUid) {
  const auto found = std::find_if(items_.begin(), items_.end(), [&](const LoginAccountItem& item) {
    return item.keyUid == keyUid;
  });
  // The distance from the start is the row number, so a match in the third item removes row 2.
  if (found != items_.end()) removeRow(static_cast<int>(found - items_.begin()));
}

}  // namespace modules::onboarding
