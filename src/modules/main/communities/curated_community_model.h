#pragma once

// The curated communities the communities screen offers for browsing (QML class
// "CuratedCommunityModel"): one row per community, added or refreshed one at a time and never
// removed, so a row's place is the order the communities first came in (its `popularity`). The
// view owns one; read-only for QML. UI thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "dispatch/role_readers.h"
#include "modules/shared/counted_list_model.h"
#include "modules/shared/token_permissions/permissions_model.h"

namespace modules::main::communities {

struct CuratedCommunityItem {
  std::string id;  // the row's key
  std::string name;
  std::string description;
  bool available = false;  // the community's details are known
  std::string icon;
  std::string banner;
  std::string color;
  std::string tags;
  std::int64_t members = 0;
  std::int64_t activeMembers = 0;
  bool featured = false;
  std::shared_ptr<shared::token_permissions::TokenPermissionsModel> permissionModel;
  bool amIBanned = false;
  bool joined = false;
  bool encrypted = false;
};

class CuratedCommunityModel : public shared::CountedListModel<CuratedCommunityItem> {
  MIRVOK_QOBJECT

 public:
  // The row's place, which role `popularity` shows.
  int popularityOf(std::size_t row) const { return static_cast<int>(row); }

  int findIndexById(std::string_view id) const;
  // Replaces the row with the item's id (one notice naming no roles) or appends it (then
  // countChanged).
  void addOrUpdateItem(const CuratedCommunityItem& item);
};

namespace curated_community_roles {
using R = dispatch::RolesOf<CuratedCommunityModel>;
using Item = CuratedCommunityItem;
inline constexpr auto list = dispatch::roleList(
    R::role<&Item::id>("id"), R::role<&Item::available>("available"), R::role<&Item::name>("name"),
    R::role<&Item::description>("description"), R::role<&Item::icon>("icon"),
    R::role<&Item::banner>("banner"), R::role<&Item::featured>("featured"),
    R::role<&Item::members>("members"), R::role<&Item::activeMembers>("activeMembers"),
    R::role<&CuratedCommunityModel::popularityOf>("popularity"), R::role<&Item::color>("color"),
    R::role<&Item::tags>("tags"), R::role<&Item::permissionModel>("permissionsModel"),
    R::role<&Item::amIBanned>("amIBanned"), R::role<&Item::joined>("joined"),
    R::role<&Item::encrypted>("encrypted"));
}  // namespace curated_community_roles

inline constexpr dispatch::RoleTable curatedCommunityRoles{"CuratedCommunityModel", 257,
                                                           curated_community_roles::list.names,
                                                           curated_community_roles::list.readers};

}  // namespace modules::main::communities
