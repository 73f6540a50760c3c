#pragma once

// The user's own showcase as the profile screen shows it: four generic models (communities,
// accounts, collectibles, assets) whose rows are keyed by a text, and the social links. Rows
// change only as a whole (`setItems`, `clear`). Roles number from 0. UI thread only.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/json/records/profile_showcase.h"
#include "dispatch/list_model_base.h"
#include "dispatch/role_readers.h"

namespace modules::main::profile_section::profile {

using core::json::records::ProfileShowcaseVisibility;

struct ShowcasePreferencesGenericItem {
  std::string showcaseKey;
  ProfileShowcaseVisibility showcaseVisibility = ProfileShowcaseVisibility::ToNoOne;
  std::int64_t showcasePosition = 0;
};

struct ShowcasePreferencesSocialLinkItem {
  std::string url;
  std::string text;
  std::int64_t showcasePosition = 0;
};

// A social link as QML sends it to be saved: unlike a row, it carries its visibility.
struct ShowcaseSocialLinkInput {
  std::string url;
  std::string text;
  ProfileShowcaseVisibility showcaseVisibility = ProfileShowcaseVisibility::ToNoOne;
  std::int64_t showcasePosition = 0;
};

// One class for both row kinds; the class name and roles come from the item.
template <class Item>
class ShowcaseModel : public dispatch::QAbstractListModelBase {
 public:
  std::size_t rowCount() const override { return items_.size(); }
  const Item& roleItem(std::size_t row) const { return items_[row]; }
  const std::vector<Item>& items() const { return items_; }

  void setItems(std::vector<Item> items) {
    beginResetModel();
    items_ = std::move(items);
    endResetModel();
  }
  // A reset also on an empty model.
  void clear() { setItems({}); }

 private:
  std::vector<Item> items_;
};

class ShowcasePreferencesGenericModel : public ShowcaseModel<ShowcasePreferencesGenericItem> {
  MIRVOK_QOBJECT
};

class ShowcasePreferencesSocialLinkModel : public ShowcaseModel<ShowcasePreferencesSocialLinkItem> {
  MIRVOK_QOBJECT
};

inline std::int64_t visibilityOrdinal(const ShowcasePreferencesGenericItem& item) {
  return static_cast<std::int64_t>(item.showcaseVisibility);
}

namespace roles {
using G = dispatch::RolesOf<ShowcasePreferencesGenericModel>;
inline constexpr auto generic = dispatch::roleList(
    G::role<&ShowcasePreferencesGenericItem::showcaseKey>("showcaseKey"),
    G::role<&visibilityOrdinal>("showcaseVisibility"),
    G::role<&ShowcasePreferencesGenericItem::showcasePosition>("showcasePosition"));
using S = dispatch::RolesOf<ShowcasePreferencesSocialLinkModel>;
inline constexpr auto socialLinks = dispatch::roleList(
    S::role<&ShowcasePreferencesSocialLinkItem::url>("url"),
    S::role<&ShowcasePreferencesSocialLinkItem::text>("text"),
    S::role<&ShowcasePreferencesSocialLinkItem::showcasePosition>("showcasePosition"));
}  // namespace roles

inline constexpr dispatch::RoleTable genericRoleTable{"ShowcasePreferencesGenericModel", 0,
                                                      roles::generic.names, roles::generic.readers};
inline constexpr dispatch::RoleTable socialLinkRoleTable{
    "ShowcasePreferencesSocialLinkModel", 0, roles::socialLinks.names, roles::socialLinks.readers};

}  // namespace modules::main::profile_section::profile
