/*
 * Keeps a list of shared user items in step with an index from public key to row, and tells views
 * which rows and roles changed. Adding and removing alter the list and the index together, then
 * signal the count. Updates look the row up by key, write into the shared item, gather the touched
 * roles in a vector and hand it to `reportRow` for a single notification. Names computed from
 * several fields are handled by a snapshot taken before the writes and compared afterwards. An
 * update for an unknown key does nothing.
 */
#include "modules/shared/user_model.h"

#include <string>
#include <utility>

#include "core/error.h"
#include "dispatch/class_builder.h"
#include "modules/shared/changed_roles.h"

namespace modules::shared::user_model {

namespace {

// These numbers come at compile time from the same table that `staticClassInfo` registers, so a
// change is announced under the role a view reads. Each string must match its spelling in the role
// list.
constexpr int kDisplayName = chatMembers.role("displayName");
constexpr int kPreferredDisplayName = chatMembers.role("preferredDisplayName");
constexpr int kUsesDefaultName = chatMembers.role("usesDefaultName");
constexpr int kEnsName = chatMembers.role("ensName");
constexpr int kLocalNickname = chatMembers.role("localNickname");
constexpr int kAlias = chatMembers.role("alias");
constexpr int kIcon = chatMembers.role("icon");
constexpr int kOnlineStatus = chatMembers.role("onlineStatus");
constexpr int kIsContact = chatMembers.role("isContact");
constexpr int kIsVerified = chatMembers.role("isVerified");
constexpr int kIsUntrustworthy = chatMembers.role("isUntrustworthy");
constexpr int kIsBlocked = chatMembers.role("isBlocked");
constexpr int kContactRequest = chatMembers.role("contactRequest");
constexpr int kLastUpdated = chatMembers.role("lastUpdated");
constexpr int kLastUpdatedLocally = chatMembers.role("lastUpdatedLocally");
constexpr int kBio = chatMembers.role("bio");
constexpr int kThumbnailImage = chatMembers.role("thumbnailImage");
constexpr int kLargeImage = chatMembers.role("largeImage");
constexpr int kIsContactRequestReceived = chatMembers.role("isContactRequestReceived");
constexpr int kIsContactRequestSent = chatMembers.role("isContactRequestSent");
constexpr int kIsRemoved = chatMembers.role("isRemoved");
constexpr int kTrustStatus = chatMembers.role("trustStatus");

// The stored ENS name compared with what the row shows (the verified name); the verification
// itself is not the caller's to change.
void storeEnsName(UserItem& item, std::string_view ensName, std::vector<int>& noted) {
  // An unverified stored name shows as empty, so an empty argument counts as unchanged here and
  // leaves the stored text in the item.
  if (effectiveEnsName(item) == ensName) return;
  item.ensName = std::string(ensName);
  noted.push_back(kEnsName);
}

// The names the row shows before a change, to tell afterwards whether they moved.
struct ShownNames {
  // An owned copy, because the item's own strings are overwritten before the comparison.
  std::string preferred;
  bool usesDefaultName = false;

  explicit ShownNames(const UserItem& item)
      : preferred(preferredDisplayName(item)), usesDefaultName(usesDefaultNameOf(item)) {}
  bool movedIn(const UserItem& item) const {
    return preferred != preferredDisplayName(item) || usesDefaultName != usesDefaultNameOf(item);
  }
};

}  // namespace

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid.
const dispatch::ClassInfo& Model::staticClassInfo() {
  static const dispatch::ClassInfo info = dispatch::ClassBuilder<Model>("Model")
                                              .signal("countChanged")
                                              .property("count", &Model::getCount, "countChanged")
                                              .slot("hasUser", &Model::hasUser, {"pubKey"})
                                              .roles(chatMembers)
                                              .build();
  return info;
}

// The alias is not consulted: a user who has nothing but an alias still counts as using the
// default name.
bool usesDefaultNameOf(const UserItem& item) {
  return item.displayName.empty() && item.localNickname.empty() && effectiveEnsName(item).empty();
}

// Valid only while the index and `items_` hold the same users in the same order, which is why
// every insertion and removal here touches both.
int Model::rowOf(std::string_view pubKey) const {
  const auto row = pubKeyIndex_.rowOf(pubKey);
  return row ? static_cast<int>(*row) : -1;
}

void Model::addItems(const std::vector<ItemPtr>& items) {
  if (items.empty()) return;
  // Taken before anything is appended, this is the row the first accepted item will get.
  const std::size_t first = items_.size();
  std::vector<ItemPtr> accepted;
  // The call both tests and records the key, so a repeat later in the batch is refused. With 3
  // rows present and a batch of new keys A, B, A, the accepted items are A and B, at rows 3 and 4.
  // Items must not be null.
  for (const ItemPtr& item : items)
    if (pubKeyIndex_.appendRowIfNew(item->pubKey)) accepted.push_back(item);
  if (accepted.empty()) return;
  // The last row is inclusive, hence the minus one: 3 existing and 2 accepted announce rows 3 to
  // 4. An empty batch has to return earlier, or the range would end before it starts.
  beginInsertRows(static_cast<int>(first), static_cast<int>(first + accepted.size() - 1));
  items_.insert(items_.end(), accepted.begin(), accepted.end());
  endInsertRows();
  emitSignal("countChanged");
}

void Model::addItem(ItemPtr item) {
  // Checked before the insertion is announced, since an announced row must really be added.
  if (pubKeyIndex_.contains(item->pubKey)) return;
  const int row = static_cast<int>(items_.size());
  beginInsertRows(row, row);
  // The key is read here because the next line moves the pointer away.
  pubKeyIndex_.appendRowIfNew(item->pubKey);
  items_.push_back(std::move(item));
  endInsertRows();
  emitSignal("countChanged");
}

void Model::removeItemWithIndex(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= items_.size())
    throw core::RangeError("row " + std::to_string(row) + " is outside the " +
                           std::to_string(items_.size()) + " users");
  const auto removed = static_cast<std::size_t>(row);
  beginRemoveRows(row, row);
  // The index entry goes first, while the item that supplies its key is still in the list.
  pubKeyIndex_.removeRow(removed, items_[removed]->pubKey);
  items_.erase(items_.begin() + row);
  endRemoveRows();
  emitSignal("countChanged");
}

void Model::reportRow(int row, const std::vector<int>& roles) {
  // In Qt an empty role list means that all roles changed, so calling through with nothing noted
  // would refresh the whole row.
  if (!roles.empty()) dataChanged(row, row, roles);
}

void Model::updateItem(std::string_view pubKey, std::string_view displayName,
                       std::string_view ensName, std::string_view localNickname,
                       std::string_view alias, std::string_view icon, TrustStatus trustStatus,
                       OnlineStatus onlineStatus, bool isContact, bool isBlocked,
                       ContactRequestState contactRequest, std::int64_t lastUpdated,
                       std::int64_t lastUpdatedLocally, std::string_view bio,
                       std::string_view thumbnailImage, std::string_view largeImage,
                       bool isContactRequestReceived, bool isContactRequestSent, bool isRemoved) {
  const int row = rowOf(pubKey);
  if (row < 0) return;
  // The object is shared with whoever else holds its pointer, so these writes are visible there
  // too, without a signal from this model reaching them.
  UserItem& item = *items_[static_cast<std::size_t>(row)];
  // The snapshot and the old trust status have to be taken before the first store below overwrites
  // their sources.
  const ShownNames shown(item);
  const TrustStatus oldTrustStatus = item.trustStatus;
  // The new name as the caller's values give it, the empty alias included.
  const bool namedAnew = shown.preferred != resolvePreferredDisplayNameView(localNickname, ensName,
                                                                            displayName, alias);
  std::vector<int> noted;
  storeChanged(item.displayName, displayName, kDisplayName, noted);
  storeEnsName(item, ensName, noted);
  storeChanged(item.localNickname, localNickname, kLocalNickname, noted);
  // Skipping the empty alias keeps the one already known.
  if (!alias.empty()) storeChanged(item.alias, alias, kAlias, noted);
  storeChanged(item.icon, icon, kIcon, noted);
  storeChanged(item.trustStatus, trustStatus, kTrustStatus, noted);
  storeChanged(item.onlineStatus, onlineStatus, kOnlineStatus, noted);
  storeChanged(item.isContact, isContact, kIsContact, noted);
  storeChanged(item.isBlocked, isBlocked, kIsBlocked, noted);
  storeChanged(item.contactRequest, contactRequest, kContactRequest, noted);
  storeChanged(item.lastUpdated, lastUpdated, kLastUpdated, noted);
  storeChanged(item.lastUpdatedLocally, lastUpdatedLocally, kLastUpdatedLocally, noted);
  storeChanged(item.bio, bio, kBio, noted);
  storeChanged(item.thumbnailImage, thumbnailImage, kThumbnailImage, noted);
  storeChanged(item.largeImage, largeImage, kLargeImage, noted);
  storeChanged(item.isContactRequestReceived, isContactRequestReceived, kIsContactRequestReceived,
               noted);
  storeChanged(item.isContactRequestSent, isContactRequestSent, kIsContactRequestSent, noted);
  storeChanged(item.isRemoved, isRemoved, kIsRemoved, noted);
  // Also when only what the row shows moved (an unverified ENS name, a kept alias).
  if (namedAnew || shown.movedIn(item)) {
    // Both name roles are reported together, even if only one of them moved.
    noted.push_back(kPreferredDisplayName);
    noted.push_back(kUsesDefaultName);
  }
  // These two roles have no field of their own; they are read through functions, so a trust change
  // must name them explicitly.
  if (item.trustStatus != oldTrustStatus) {
    noted.push_back(kIsUntrustworthy);
    noted.push_back(kIsVerified);
  }
  reportRow(row, noted);
}

// The alias is left alone, and the stored one takes part in working out the new preferred name.
void Model::setName(std::string_view pubKey, std::string_view displayName, std::string_view ensName,
                    std::string_view localNickname) {
  const int row = rowOf(pubKey);
  if (row < 0) return;
  UserItem& item = *items_[static_cast<std::size_t>(row)];
  const ShownNames shown(item);
  // Compares the name shown so far with the one the arguments resolve to. The later `movedIn`
  // check looks at the item itself, whose verification state can make the two answers differ.
  const bool namedAnew = shown.preferred != resolvePreferredDisplayNameView(
                                                localNickname, ensName, displayName, item.alias);
  std::vector<int> noted;
  storeChanged(item.displayName, displayName, kDisplayName, noted);
  storeEnsName(item, ensName, noted);
  storeChanged(item.localNickname, localNickname, kLocalNickname, noted);
  if (namedAnew || shown.movedIn(item)) {
    noted.push_back(kPreferredDisplayName);
    noted.push_back(kUsesDefaultName);
  }
  reportRow(row, noted);
}

void Model::setOnlineStatus(std::string_view pubKey, OnlineStatus onlineStatus) {
  const int row = rowOf(pubKey);
  if (row < 0) return;
  UserItem& item = *items_[static_cast<std::size_t>(row)];
  if (item.onlineStatus == onlineStatus) return;
  item.onlineStatus = onlineStatus;
  reportRow(row, {kOnlineStatus});
}

void Model::updateTrustStatus(std::string_view pubKey, TrustStatus trustStatus) {
  const int row = rowOf(pubKey);
  if (row < 0) return;
  UserItem& item = *items_[static_cast<std::size_t>(row)];
  if (item.trustStatus == trustStatus) return;
  item.trustStatus = trustStatus;
  // The stored status and the two roles derived from it change as one.
  reportRow(row, {kTrustStatus, kIsUntrustworthy, kIsVerified});
}

// For a new key the model keeps the caller's object itself; for a known key it only copies values
// out of it. Pass a separate object in that case: a row's own item, edited in place, already
// equals its values and no change would be found.
void addOrUpdateContactItem(Model& model, Model::ItemPtr item) {
  if (!model.pubKeyIndex().contains(item->pubKey)) {
    model.addItem(std::move(item));
    return;
  }
  const UserItem& u = *item;
  // The temporary string made for the ENS name lives until the call returns, so the view taken of
  // it stays valid throughout `updateItem`.
  model.updateItem(u.pubKey, u.displayName, u.isEnsVerified ? u.ensName : std::string(),
                   u.localNickname, u.alias, u.icon, u.trustStatus, u.onlineStatus, u.isContact,
                   u.isBlocked, u.contactRequest, u.lastUpdated, u.lastUpdatedLocally, u.bio,
                   u.thumbnailImage, u.largeImage, u.isContactRequestReceived,
                   u.isContactRequestSent, u.isRemoved);
}

}  // namespace modules::shared::user_model
