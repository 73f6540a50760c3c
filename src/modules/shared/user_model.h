#pragma once

// The list model of users (QML class "Model"): the chat section's contact requests and the
// profile's contacts list. Rows are the shared UserItem objects the owner passes in; an index
// from public key to row finds a user, and owners read it directly before they add or remove a
// row. The owning module calls the operations; QML reads rows, `count` and `hasUser`. UI
// thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dispatch/list_model_base.h"
#include "dispatch/role_readers.h"
#include "modules/shared/pub_key_index.h"
#include "modules/shared/user_item.h"

namespace modules::shared::user_model {

using member_model::PubKeyIndex;

class Model : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  using ItemPtr = std::shared_ptr<UserItem>;

  // QML face.
  int getCount() const { return static_cast<int>(items_.size()); }
  bool hasUser(const std::string& pubKey) const { return pubKeyIndex_.contains(pubKey); }
  std::size_t rowCount() const override { return items_.size(); }
  const UserItem& roleItem(std::size_t row) const { return *items_[row]; }

  const std::vector<ItemPtr>& items() const { return items_; }
  const PubKeyIndex& pubKeyIndex() const { return pubKeyIndex_; }
  // The row of a user, -1 when absent.
  int rowOf(std::string_view pubKey) const;

  // Appends, in order, the items whose keys are not here yet (a key repeated in the batch
  // once), announced as one insertion.
  void addItems(const std::vector<ItemPtr>& items);
  // Appends unless the key is here.
  void addItem(ItemPtr item);
  // Raises core::RangeError for a row outside the list, changing nothing.
  void removeItemWithIndex(int row);

  // The caller gives the verified ENS name (empty unless verified); an empty alias keeps the
  // stored one. The key, short key, emoji hash, colour, verification and current-user flag
  // stay.
  void updateItem(std::string_view pubKey, std::string_view displayName, std::string_view ensName,
                  std::string_view localNickname, std::string_view alias, std::string_view icon,
                  TrustStatus trustStatus, OnlineStatus onlineStatus, bool isContact,
                  bool isBlocked, ContactRequestState contactRequest, std::int64_t lastUpdated,
                  std::int64_t lastUpdatedLocally, std::string_view bio,
                  std::string_view thumbnailImage, std::string_view largeImage,
                  bool isContactRequestReceived, bool isContactRequestSent, bool isRemoved);
  void setName(std::string_view pubKey, std::string_view displayName, std::string_view ensName,
               std::string_view localNickname);
  void setOnlineStatus(std::string_view pubKey, OnlineStatus onlineStatus);
  void updateTrustStatus(std::string_view pubKey, TrustStatus trustStatus);

 private:
  void reportRow(int row, const std::vector<int>& roles);

  std::vector<ItemPtr> items_;
  PubKeyIndex pubKeyIndex_;
};

// Keeps the model current for one user: the item's row is added when its key is not there,
// else the existing row takes the item's values through `updateItem` (the ENS name only when
// verified; the key, short key, emoji hash, colour, default-name and current-user flags stay).
void addOrUpdateContactItem(Model& model, Model::ItemPtr item);

// What role `usesDefaultName` shows: no display name, nickname or verified ENS name.
bool usesDefaultNameOf(const UserItem& item);

namespace roles {
using R = dispatch::RolesOf<Model>;
inline constexpr auto list = dispatch::roleList(
    R::role<&UserItem::pubKey>("pubKey"), R::role<&UserItem::compressedPubKey>("compressedPubKey"),
    R::role<&UserItem::displayName>("displayName"),
    R::role<&preferredDisplayName>("preferredDisplayName"),
    R::role<&usesDefaultNameOf>("usesDefaultName"), R::role<&effectiveEnsName>("ensName"),
    R::role<&UserItem::isEnsVerified>("isEnsVerified"),
    R::role<&UserItem::localNickname>("localNickname"), R::role<&UserItem::alias>("alias"),
    R::role<&UserItem::icon>("icon"), R::role<&UserItem::colorId>("colorId"),
    R::role<&UserItem::onlineStatus>("onlineStatus"), R::role<&UserItem::isContact>("isContact"),
    R::role<&isVerifiedOf>("isVerified"), R::role<&isUntrustworthyOf>("isUntrustworthy"),
    R::role<&UserItem::isBlocked>("isBlocked"),
    R::role<&UserItem::contactRequest>("contactRequest"),
    R::role<&UserItem::isCurrentUser>("isCurrentUser"),
    R::role<&UserItem::lastUpdated>("lastUpdated"),
    R::role<&UserItem::lastUpdatedLocally>("lastUpdatedLocally"), R::role<&UserItem::bio>("bio"),
    R::role<&UserItem::thumbnailImage>("thumbnailImage"),
    R::role<&UserItem::largeImage>("largeImage"),
    R::role<&UserItem::isContactRequestReceived>("isContactRequestReceived"),
    R::role<&UserItem::isContactRequestSent>("isContactRequestSent"),
    R::role<&UserItem::isRemoved>("isRemoved"), R::role<&UserItem::trustStatus>("trustStatus"),
    R::role<&UserItem::emojiHash>("emojiHash"));
}  // namespace roles

// Chat members: the roles of a list of users.
inline constexpr dispatch::RoleTable chatMembers{"Model", 257, roles::list.names,
                                                 roles::list.readers};

}  // namespace modules::shared::user_model
