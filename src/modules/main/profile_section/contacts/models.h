#pragma once

// Another user's showcase as the contacts screen shows it: generic rows keyed by a text (used
// for the communities, the collectibles and the assets), the wallet accounts and the social
// links. The rows carry no visibility: the showcase arrives already cut to what this user may
// see. Rows change only as a whole (`setItems`, `clear`). Roles number from 0. UI thread only.

#include <cstdint>
#include <string>

#include "dispatch/role_readers.h"
#include "modules/main/profile_section/profile/models.h"

namespace modules::main::profile_section::contacts {

struct ShowcaseContactGenericItem {
  std::string showcaseKey;
  std::int64_t showcasePosition = 0;
};

struct ShowcaseContactAccountItem {
  std::string address;
  std::string name;
  std::string emoji;
  std::string colorId;  // text, not a number
  std::int64_t showcasePosition = 0;
};

struct ShowcaseContactSocialLinkItem {
  std::string url;
  std::string text;
  std::int64_t showcasePosition = 0;
};

class ShowcaseContactGenericModel : public profile::ShowcaseModel<ShowcaseContactGenericItem> {
  MIRVOK_QOBJECT
};

class ShowcaseContactAccountModel : public profile::ShowcaseModel<ShowcaseContactAccountItem> {
  MIRVOK_QOBJECT
};

class ShowcaseContactSocialLinkModel
    : public profile::ShowcaseModel<ShowcaseContactSocialLinkItem> {
  MIRVOK_QOBJECT
};

namespace roles {
using G = dispatch::RolesOf<ShowcaseContactGenericModel>;
inline constexpr auto generic =
    dispatch::roleList(G::role<&ShowcaseContactGenericItem::showcaseKey>("showcaseKey"),
                       G::role<&ShowcaseContactGenericItem::showcasePosition>("showcasePosition"));
using A = dispatch::RolesOf<ShowcaseContactAccountModel>;
inline constexpr auto accounts =
    dispatch::roleList(A::role<&ShowcaseContactAccountItem::address>("address"),
                       A::role<&ShowcaseContactAccountItem::name>("name"),
                       A::role<&ShowcaseContactAccountItem::emoji>("emoji"),
                       A::role<&ShowcaseContactAccountItem::colorId>("colorId"),
                       A::role<&ShowcaseContactAccountItem::showcasePosition>("showcasePosition"));
using S = dispatch::RolesOf<ShowcaseContactSocialLinkModel>;
inline constexpr auto socialLinks = dispatch::roleList(
    S::role<&ShowcaseContactSocialLinkItem::url>("url"),
    S::role<&ShowcaseContactSocialLinkItem::text>("text"),
    S::role<&ShowcaseContactSocialLinkItem::showcasePosition>("showcasePosition"));
}  // namespace roles

inline constexpr dispatch::RoleTable genericRoleTable{"ShowcaseContactGenericModel", 0,
                                                      roles::generic.names, roles::generic.readers};
inline constexpr dispatch::RoleTable accountRoleTable{
    "ShowcaseContactAccountModel", 0, roles::accounts.names, roles::accounts.readers};
inline constexpr dispatch::RoleTable socialLinkRoleTable{
    "ShowcaseContactSocialLinkModel", 0, roles::socialLinks.names, roles::socialLinks.readers};

}  // namespace modules::main::profile_section::contacts
