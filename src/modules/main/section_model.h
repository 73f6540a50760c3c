#pragma once

// The sections of the main window as QML lists them (QML class "SectionModel"): the fixed
// sections and one row per community section. The communities screen keeps a second instance
// for its list of communities, so nothing here assumes main-window rows. Rows are values: the
// model keeps its own copies and every lookup hands out a copy, which shares the row's member
// list and token model. Lookups scan the rows in order and the first match wins; ids compare
// exactly, and the empty id is an ordinary key. UI thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dispatch/role_readers.h"
#include "modules/shared/counted_list_model.h"
#include "modules/shared/section_item.h"

namespace modules::main {

using shared::SectionItem;
using shared::SectionType;

// Member public key and airdrop address, in the caller's order.
using AirdropAddresses = std::vector<std::pair<std::string, std::string>>;

class SectionModel : public shared::CountedListModel<SectionItem> {
  MIRVOK_QOBJECT

 public:
  // QML face.
  // The `enabled` flag of the first row of that type; false when there is none, also for a
  // value that is no section type.
  bool getItemEnabledBySectionType(std::int64_t sectionType) const;
  std::string getSectionNameById(std::string_view sectionId) const;
  // The row as one compact JSON object of 27 members; empty text for an unknown id.
  std::string getSectionByIdJson(std::string_view sectionId) const;

  // An empty item (empty id) when nothing matches.
  SectionItem getItemById(std::string_view id) const;
  SectionItem getItemBySectionType(SectionType sectionType) const;
  bool hasItem(std::string_view id) const;
  // -1 when no row has the id.
  std::int64_t getItemIndex(std::string_view id) const;

  // Appends one row unless its id is present (then nothing at all).
  void addItem(const SectionItem& item);
  // Appends every item as one insertion, without checking ids; nothing for an empty list.
  void addItems(const std::vector<SectionItem>& items);
  // Inserts one row at a position from 0 to the row count (a position outside is taken as the
  // nearest end) unless its id is present.
  void insertItem(const SectionItem& item, int position);
  void removeItem(std::string_view sectionId);

  // The changes below announce, for the one row concerned, exactly the roles of the fields that
  // changed; an unknown id or an unchanged value announces nothing.

  // Takes the editable content of the row with the item's id and brings the row's member list
  // to the item's members (removals, then in-place updates, then additions; an empty list
  // clears it in one reset). Never writes id, type, the banned flag, the two loading flags or
  // the model references.
  void updateItem(const SectionItem& item);
  // Makes every active row inactive and the row with the id active; the scan does not stop,
  // so an already active row is announced twice and an unknown id leaves none active.
  void setActive(std::string_view sectionId);
  void setMuted(std::string_view sectionId, bool muted);
  void setTokensLoading(std::string_view sectionId, bool loading);
  void setIsPendingOwnershipRequest(std::string_view sectionId, bool pending);
  void setAmIBanned(std::string_view sectionId, bool banned);
  // Ends with sectionVisibilityUpdated, whatever changed.
  void setEnabledBySectionType(SectionType sectionType, bool enabled);
  // Ends with notificationsCountChanged only when a value changed.
  void updateNotifications(std::string_view sectionId, bool hasNotification,
                           std::int64_t notificationsCount);
  // Replaces the row's members and marks them loaded, announcing that every time.
  void setMembers(std::string_view sectionId,
                  std::vector<std::shared_ptr<shared::MemberItem>> members);
  // The member list announces what it changes; the section row nothing.
  void setMembersAirdropAddress(std::string_view sectionId, const AirdropAddresses& addresses);

 private:
  // One data-changed notice for a row, one index as both corners.
  void announceRow(int row, std::span<const int> roles);
  template <class Field>
  void setFlag(std::string_view sectionId, Field field, bool value, int role);
};

// A row's member list and token model; nothing for a row without one.
std::optional<dispatch::QVariant> allMembersOf(const SectionItem& item);
std::optional<dispatch::QVariant> communityTokensOf(const SectionItem& item);

namespace section_roles {
using R = dispatch::RolesOf<SectionModel>;
inline constexpr auto list = dispatch::roleList(
    R::role<&SectionItem::id>("id"), R::role<&SectionItem::sectionType>("sectionType"),
    R::role<&SectionItem::name>("name"), R::role<&SectionItem::memberRole>("memberRole"),
    R::role<&SectionItem::isControlNode>("isControlNode"),
    R::role<&SectionItem::description>("description"),
    R::role<&SectionItem::introMessage>("introMessage"),
    R::role<&SectionItem::outroMessage>("outroMessage"), R::role<&SectionItem::image>("image"),
    R::role<&SectionItem::bannerImageData>("bannerImageData"), R::role<&SectionItem::icon>("icon"),
    R::role<&SectionItem::color>("color"), R::role<&SectionItem::tags>("tags"),
    R::role<&SectionItem::hasNotification>("hasNotification"),
    R::role<&SectionItem::notificationsCount>("notificationsCount"),
    R::role<&SectionItem::active>("active"), R::role<&SectionItem::enabled>("enabled"),
    R::role<&SectionItem::joined>("joined"), R::role<&SectionItem::spectated>("spectated"),
    R::role<&SectionItem::isMember>("isMember"), R::role<&SectionItem::canJoin>("canJoin"),
    R::role<&SectionItem::canManageUsers>("canManageUsers"),
    R::role<&SectionItem::canRequestAccess>("canRequestAccess"),
    R::role<&SectionItem::access>("access"), R::role<&SectionItem::ensOnly>("ensOnly"),
    R::role<&SectionItem::muted>("muted"), R::role<&allMembersOf>("allMembers"),
    R::role<&SectionItem::joinedMembersCount>("joinedMembersCount"),
    R::role<&SectionItem::historyArchiveSupportEnabled>("historyArchiveSupportEnabled"),
    R::role<&SectionItem::pinMessageAllMembersEnabled>("pinMessageAllMembersEnabled"),
    R::role<&SectionItem::encrypted>("encrypted"), R::role<&communityTokensOf>("communityTokens"),
    R::role<&SectionItem::isBanned>("amIBanned"),
    R::role<&SectionItem::isPendingOwnershipRequest>("isPendingOwnershipRequest"),
    R::role<&SectionItem::activeMembersCount>("activeMembersCount"),
    R::role<&SectionItem::membersLoaded>("membersLoaded"),
    R::role<&SectionItem::tokensLoading>("tokensLoading"));
}  // namespace section_roles

// The roles of the main window's sections.
inline constexpr dispatch::RoleTable sectionRoles{"SectionModel", 257, section_roles::list.names,
                                                  section_roles::list.readers};

}  // namespace modules::main
