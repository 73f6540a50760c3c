#pragma once

// The list model of members (QML class "Model"): the member list of an open chat and the members
// of every section item. Rows are the shared MemberItem objects; a hash from public key to row
// finds a member. The owning module calls the operations; QML reads rows, `count` and
// `hasMember`. UI thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dispatch/list_model_base.h"
#include "dispatch/role_readers.h"
#include "modules/shared/member_item.h"
#include "modules/shared/pub_key_index.h"
#include "modules/shared/row_ranks.h"

namespace modules::shared::member_model {

class Model : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  using ItemPtr = std::shared_ptr<MemberItem>;

  // QML face.
  int getCount() const;
  bool hasMember(const std::string& pubKey) const;
  std::size_t rowCount() const override { return removing_ ? removing_->count() : items_.size(); }
  // The item QML sees at a row (during `removeItems`, the rows still there).
  const MemberItem& roleItem(std::size_t row) const;

  const std::vector<ItemPtr>& items() const { return items_; }
  const PubKeyIndex& pubKeyIndex() const { return pubKeyIndex_; }
  // The row of a member, if there is one.
  std::optional<std::size_t> rowOf(std::string_view pubKey) const;

  // Replaces every row as given (a repeated key: the later row is indexed).
  void setItems(std::vector<ItemPtr> items);
  // Appends without a duplicate check; the key then points at the new row.
  void addItem(ItemPtr item);
  // Appends, in order, the items whose keys are not here yet (a key repeated in the list once).
  void addItems(const std::vector<ItemPtr>& items);
  // A row outside the list does nothing.
  void removeItemByIndex(int row);
  // Removes the members with these keys, in the order given, as `removeItemByIndex` of each
  // one's row would: one row removal and one countChanged each, naming the row as the list
  // stands then. Keys that are not here are skipped. The list is compacted once at the end, so
  // k of n members go in O(n + k log n).
  void removeItems(std::span<const std::string> pubKeys);

  void setName(std::string_view pubKey, std::string_view displayName, std::string_view ensName,
               std::string_view localNickname);
  void setOnlineStatus(std::string_view pubKey, OnlineStatus onlineStatus);
  void setIcon(std::string_view pubKey, std::string_view icon);
  // Returns the roles that changed (in the order they were compared), reported as one
  // dataChanged when `report` is set; an empty alias or a `None` state keeps the stored value.
  std::vector<int> updateItem(std::string_view pubKey, std::string_view displayName,
                              std::string_view ensName, bool isEnsVerified,
                              std::string_view localNickname, std::string_view alias,
                              std::string_view icon, bool isContact, bool isBlocked,
                              MemberRole memberRole, bool joined,
                              MembershipRequestState membershipRequestState,
                              TrustStatus trustStatus, ContactRequestState contactRequest,
                              bool report);
  // The same, keeping the member's role, joined flag and request state, and reporting.
  std::vector<int> updateItem(std::string_view pubKey, std::string_view displayName,
                              std::string_view ensName, bool isEnsVerified,
                              std::string_view localNickname, std::string_view alias,
                              std::string_view icon, bool isContact, bool isBlocked,
                              TrustStatus trustStatus, ContactRequestState contactRequest);
  // Updates every given member that is here and reports one range for all changed rows; the
  // given members that are not here go to `notHere`, in order, when it is given.
  void updateItems(const std::vector<ItemPtr>& items, std::vector<ItemPtr>* notHere = nullptr);
  void setRequestToJoinLoading(std::string_view pubKey, bool loading);
  void setDeclineRequestToJoinLoading(std::string_view pubKey, bool loading);
  void setAirdropAddress(std::string_view pubKey, std::string_view address);
  void setMembershipRequestState(std::string_view pubKey, MembershipRequestState state);

 private:
  struct Update;
  // Applies an update to one row, appends the changed roles to `noted`, answers how many.
  std::size_t applyUpdate(MemberItem& item, const Update& update, std::vector<int>& noted);
  void reportRow(std::size_t row, std::span<const int> roles);
  // Stores one field of a member when it differs and reports its role.
  template <class Field, class Value>
  void setField(std::string_view pubKey, Field field, const Value& value, int role);

  // The row of a given member whose list may follow the rows' order: row `hint` when it holds
  // the key and no key is held twice, else the index's row.
  std::optional<std::size_t> rowOf(std::string_view pubKey, std::size_t hint) const;

  std::vector<ItemPtr> items_;
  PubKeyIndex pubKeyIndex_;
  // While `removeItems` runs: which rows of `items_` are still shown.
  std::optional<RowRanks> removing_;
  bool repeatedKeys_ = false;  // some key was given to setItems or addItem twice
};

namespace roles {
using R = dispatch::RolesOf<Model>;
inline constexpr auto list = dispatch::roleList(
    R::role<&MemberItem::pubKey>("pubKey"),
    R::role<&MemberItem::compressedPubKey>("compressedPubKey"),
    R::role<&MemberItem::isCurrentUser>("isCurrentUser"),
    R::role<&MemberItem::displayName>("displayName"),
    R::role<&preferredDisplayName>("preferredDisplayName"),
    R::role<&MemberItem::usesDefaultName>("usesDefaultName"), R::role<&effectiveEnsName>("ensName"),
    R::role<&MemberItem::isEnsVerified>("isEnsVerified"),
    R::role<&MemberItem::localNickname>("localNickname"), R::role<&MemberItem::alias>("alias"),
    R::role<&MemberItem::icon>("icon"), R::role<&MemberItem::colorId>("colorId"),
    R::role<&MemberItem::onlineStatus>("onlineStatus"),
    R::role<&MemberItem::isContact>("isContact"), R::role<&isVerifiedOf>("isVerified"),
    R::role<&isUntrustworthyOf>("isUntrustworthy"),
    R::role<&MemberItem::trustStatus>("trustStatus"), R::role<&MemberItem::isBlocked>("isBlocked"),
    R::role<&MemberItem::contactRequest>("contactRequest"),
    R::role<&MemberItem::memberRole>("memberRole"), R::role<&MemberItem::joined>("joined"),
    R::role<&MemberItem::requestToJoinId>("requestToJoinId"),
    R::role<&MemberItem::requestToJoinLoading>("requestToJoinLoading"),
    R::role<&MemberItem::declineRequestToJoinLoading>("declineRequestToJoinLoading"),
    R::role<&MemberItem::airdropAddress>("airdropAddress"),
    R::role<&MemberItem::membershipRequestState>("membershipRequestState"),
    R::role<&MemberItem::emojiHash>("emojiHash"));
}  // namespace roles

// The roles of users and members.
inline constexpr dispatch::RoleTable roleTable{"Model", 257, roles::list.names,
                                               roles::list.readers};

}  // namespace modules::shared::member_model
