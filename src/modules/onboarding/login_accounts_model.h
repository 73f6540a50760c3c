#pragma once

// The stored profiles the login screen lists (class "Model"; the profile's name is the role
// "username"). Filled once at load when nobody is logged in; a deleted profile's row goes.
// UI thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dispatch/model_index.h"
#include "dispatch/qvariant.h"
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

// One item per stored profile, in the accounts service's order.
std::vector<LoginAccountItem> loginAccountItems(
    const std::vector<services::accounts::AccountDto>& accounts);

class LoginAccountsModel : public shared::CountedListModel<LoginAccountItem> {
  MIRVOK_QOBJECT

 public:
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override;
  // The first row with this key uid goes (with countChanged); none, nothing happens.
  void removeItem(std::string_view keyUid);
};

}  // namespace modules::onboarding
