#pragma once

// The stored profiles the login screen lists (class "Model"; the profile's name is the role
// "username"). Filled once at load when nobody is logged in; a deleted profile's row goes.
// UI thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dispatch/role_readers.h"
#include "modules/shared/counted_list_model.h"
#include "services/accounts/dto/account.h"

namespace modules::onboarding {

struct LoginAccountItem {
  std::int64_t order = 0;
  std::string name;
  std::string icon;
  std::string thumbnailImage;
  std::string largeImage;
  std::string keyUid;
  std::int64_t colorId = 0;
  std::string quenletPairing;
};

// Whether the profile was made on a smart card (it keeps a card pairing).
bool quenletCreatedAccountOf(const LoginAccountItem& item);

// One item per stored profile, in the accounts service's order.
std::vector<LoginAccountItem> loginAccountItems(
    const std::vector<services::accounts::AccountDto>& accounts);

class LoginAccountsModel : public shared::CountedListModel<LoginAccountItem> {
  MIRVOK_QOBJECT

 public:
  // The first row with this key uid goes (with countChanged); none, nothing happens.
  void removeItem(std::string_view keyUid);
};

namespace login_account_roles {
using R = dispatch::RolesOf<LoginAccountsModel>;
inline constexpr auto list = dispatch::roleList(
    R::role<&LoginAccountItem::order>("order"), R::role<&LoginAccountItem::name>("username"),
    R::role<&LoginAccountItem::icon>("icon"),
    R::role<&LoginAccountItem::thumbnailImage>("thumbnailImage"),
    R::role<&LoginAccountItem::largeImage>("largeImage"),
    R::role<&LoginAccountItem::keyUid>("keyUid"), R::role<&LoginAccountItem::colorId>("colorId"),
    R::role<&LoginAccountItem::quenletPairing>("quenletPairing"),
    R::role<&quenletCreatedAccountOf>("quenletCreatedAccount"));
}  // namespace login_account_roles

inline constexpr dispatch::RoleTable loginAccountRoles{
    "Model", 257, login_account_roles::list.names, login_account_roles::list.readers};

}  // namespace modules::onboarding
