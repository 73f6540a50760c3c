/*
 * Stores the members in row order together with an index from public key to row, and tells QML
 * exactly which roles of which rows moved. Each change of rows has to update both items_ and
 * pubKeyIndex_ between the begin and end calls or just around them, or lookups point at the wrong
 * member. Updates compare the shown names before storing anything, collect the changed roles and
 * report them once. During removeItems the storage keeps its old layout and removing_ translates
 * between stored and shown rows; outside it the two are the same.
 */
#include "modules/shared/member_model.h"

#include <algorithm>
#include <utility>

#include "dispatch/class_builder.h"
#include "modules/shared/changed_roles.h"

namespace modules::shared::member_model {

namespace {

constexpr int kDisplayName = roleTable.role("displayName");
constexpr int kPreferredDisplayName = roleTable.role("preferredDisplayName");
constexpr int kUsesDefaultName = roleTable.role("usesDefaultName");
constexpr int kEnsName = roleTable.role("ensName");
constexpr int kIsEnsVerified = roleTable.role("isEnsVerified");
constexpr int kLocalNickname = roleTable.role("localNickname");
constexpr int kAlias = roleTable.role("alias");
constexpr int kIcon = roleTable.role("icon");
constexpr int kOnlineStatus = roleTable.role("onlineStatus");
constexpr int kIsContact = roleTable.role("isContact");
constexpr int kIsVerified = roleTable.role("isVerified");
constexpr int kIsUntrustworthy = roleTable.role("isUntrustworthy");
constexpr int kTrustStatus = roleTable.role("trustStatus");
constexpr int kIsBlocked = roleTable.role("isBlocked");
constexpr int kContactRequest = roleTable.role("contactRequest");
constexpr int kMemberRole = roleTable.role("memberRole");
constexpr int kJoined = roleTable.role("joined");
constexpr int kRequestToJoinLoading = roleTable.role("requestToJoinLoading");
constexpr int declineRequestToJoinLoading = roleTable.role("declineRequestToJoinLoading");
constexpr int kAirdropAddress = roleTable.role("airdropAddress");
constexpr int kMembershipRequestState = roleTable.role("membershipRequestState");

// True when none of the three names is given; the alias does not count.
bool usesDefaultNameFor(std::string_view displayName, std::string_view localNickname,
                        std::string_view ensName) {
  return displayName.empty() && localNickname.empty() && ensName.empty();
}

// A member's names as an update leaves them, worked out before anything is stored, so that
// the shown values before (read from the item) and after can be compared without copies.
struct NamesAfter {
  std::string_view displayName;
  std::string_view ensName;  // as stored: an empty name that comes unverified keeps the old one
  bool isEnsVerified = false;
  std::string_view localNickname;
  std::string_view alias;  // an empty one keeps the old one

  // An unverified ENS name stays stored but reads as empty, so turning verification on or off can
  // change the shown name without the stored one changing.
  std::string_view shownEnsName() const { return isEnsVerified ? ensName : std::string_view(); }
  std::string_view preferred() const {
    return resolvePreferredDisplayNameView(localNickname, shownEnsName(), displayName, alias);
  }
};

// With "ann.eth" stored, an empty unverified name keeps "ann.eth", while an empty verified one
// clears it. The result holds views into the item and the arguments, so it must be used before
// either of them goes away.
NamesAfter namesAfter(const MemberItem& item, std::string_view displayName,
                      std::string_view ensName, bool isEnsVerified, std::string_view localNickname,
                      std::string_view alias) {
  return {displayName, ensName.empty() && !isEnsVerified ? std::string_view(item.ensName) : ensName,
          isEnsVerified, localNickname, alias.empty() ? std::string_view(item.alias) : alias};
}

// Reads the stored fields, so it gives the old name just as long as none of them has been assigned
// yet.
std::string_view shownPreferred(const MemberItem& item) {
  return resolvePreferredDisplayNameView(item.localNickname, effectiveEnsName(item),
                                         item.displayName, item.alias);
}

// Notes `role` when the shown value moves.
template <class T>
void noteChange(const T& before, const T& after, int role, std::vector<int>& noted) {
  if (before != after) noted.push_back(role);
}

// A kept name arrives as a view of this very field. It then compares equal and is not assigned
// from its own storage.
template <class Value>
void assignChanged(std::string& field, Value value) {
  if (field != value) field = value;
}

}  // namespace

// The values of one update, as views that live no longer than the caller's strings. Both places
// that build it list the values by position, so a new or moved field has to be matched there; two
// swapped bools would still compile.
struct Model::Update {
  std::string_view displayName;
  std::string_view ensName;
  bool isEnsVerified = false;
  std::string_view localNickname;
  std::string_view alias;
  std::string_view icon;
  bool isContact = false;
  bool isBlocked = false;
  MemberRole memberRole = MemberRole::None;
  bool joined = false;
  MembershipRequestState membershipRequestState = MembershipRequestState::None;
  TrustStatus trustStatus = TrustStatus::Unknown;
  ContactRequestState contactRequest = ContactRequestState::None;
};

const dispatch::ClassInfo& Model::staticClassInfo() {
  static const dispatch::ClassInfo info = dispatch::ClassBuilder<Model>("Model")
                                              .signal("countChanged")
                                              .property("count", &Model::getCount, "countChanged")
                                              .slot("hasMember", &Model::hasMember, {"pubKey"})
                                              .roles(roleTable)
                                              .build();
  return info;
}

int Model::getCount() const {
  return static_cast<int>(rowCount());
}

bool Model::hasMember(const std::string& pubKey) const {
  return pubKeyIndex_.contains(pubKey);
}

// The index gives stored rows. While removeItems runs, the shown row is smaller by the number of
// rows already removed above it: with a, b, c, d stored and b gone, d is stored at 3 but shown at
// 2.
std::optional<std::size_t> Model::rowOf(std::string_view pubKey) const {
  const auto row = pubKeyIndex_.rowOf(pubKey);
  if (row && removing_) return removing_->rankOf(*row);
  return row;
}

// The reverse translation of rowOf: in the same example, shown row 2 reads stored row 3.
const MemberItem& Model::roleItem(std::size_t row) const {
  return *items_[removing_ ? removing_->nth(row) : row];
}

std::optional<std::size_t> Model::rowOf(std::string_view pubKey, std::size_t hint) const {
  // The guess saves an index lookup when it is right. With repeated keys it could pick another row
  // than the index would, so then the index alone decides.
  if (!repeatedKeys_ && hint < items_.size() && items_[hint]->pubKey == pubKey) return hint;
  return rowOf(pubKey);
}

void Model::setItems(std::vector<ItemPtr> items) {
  beginResetModel();
  items_ = std::move(items);
  pubKeyIndex_.clear();
  pubKeyIndex_.reserve(items_.size());
  // This is the one place that clears the flag. It stays set after a repeated row has been
  // removed, which costs just the shortcut by hint.
  repeatedKeys_ = false;
  for (const ItemPtr& item : items_) {
    // A repeated key still gets its row, unlike in addItems; the flag records that keys are no
    // longer unique.
    if (!pubKeyIndex_.appendRow(item->pubKey)) repeatedKeys_ = true;
  }
  endResetModel();
  emitSignal("countChanged");
}

void Model::addItem(ItemPtr item) {
  const int row = static_cast<int>(items_.size());
  beginInsertRows(row, row);
  // The key has to be read before push_back, since the item is moved from there.
  if (!pubKeyIndex_.appendRow(item->pubKey)) repeatedKeys_ = true;
  items_.push_back(std::move(item));
  endInsertRows();
  emitSignal("countChanged");
}

// Skips members that already have a row as well as repeats within the given list, because each
// accepted key enters the index at once. With 3 rows and 4 given members of whom 2 are new, rows 3
// to 4 are inserted.
void Model::addItems(const std::vector<ItemPtr>& items) {
  const std::size_t first = items_.size();
  std::vector<ItemPtr> added;
  added.reserve(items.size());
  pubKeyIndex_.reserve(first + items.size());
  for (const ItemPtr& item : items) {
    if (pubKeyIndex_.appendRowIfNew(item->pubKey)) added.push_back(item);
  }
  // Nothing new means no signal at all; an empty insertion would give a last row below the first.
  if (added.empty()) return;
  beginInsertRows(static_cast<int>(first), static_cast<int>(first + added.size() - 1));
  items_.insert(items_.end(), std::make_move_iterator(added.begin()),
                std::make_move_iterator(added.end()));
  endInsertRows();
  emitSignal("countChanged");
}

void Model::removeItemByIndex(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= items_.size()) return;
  const std::size_t removed = static_cast<std::size_t>(row);
  beginRemoveRows(row, row);
  // Goes before the erase, because the key is read from the item that is about to leave.
  pubKeyIndex_.removeRow(removed, items_[removed]->pubKey);
  items_.erase(items_.begin() + row);
  endRemoveRows();
  emitSignal("countChanged");
}

// QML gets one removal per member, but the storage is closed up just once at the end, so removing
// many members does not shift the vector each time.
void Model::removeItems(std::span<const std::string> pubKeys) {
  if (items_.empty() || pubKeys.empty()) return;
  // From here until the compaction, rowOf and roleItem work with shown rows, so a listener that
  // reads the model between two removals meets the rows it was told about.
  RowRanks& ranks = removing_.emplace(items_.size());
  // The rows go at the end whatever happens in between; the rows shown until then are the
  // ones still present.
  struct Compaction {
    Model& model;
    // As a destructor this also runs when a listener throws, so the model never stays in its
    // half-removed state.
    ~Compaction() {
      const std::vector<bool>& kept = model.removing_->presence();
      std::size_t next = 0;
      for (std::size_t row = 0; row < model.items_.size(); ++row) {
        // next never passes row, so no kept item is overwritten before it has been moved.
        if (kept[row]) model.items_[next++] = std::move(model.items_[row]);
      }
      model.items_.resize(next);
      model.pubKeyIndex_.compact(kept);
      // Comes last, since kept refers to data inside removing_.
      model.removing_.reset();
    }
  } compaction{*this};
  for (const std::string& key : pubKeys) {
    const auto stored = pubKeyIndex_.rowOf(key);
    // Leaves out unknown keys and a key listed a second time, whose row is already gone.
    if (!stored || !ranks.present(*stored)) continue;
    // Rows a, b, c, d with keys b and d: b is announced as row 1, then d, stored at 3, as row 2.
    // The rank must be taken before ranks.remove takes the row out.
    const int row = static_cast<int>(ranks.rankOf(*stored));
    beginRemoveRows(row, row);
    pubKeyIndex_.forget(*stored, key);
    ranks.remove(*stored);
    endRemoveRows();
    emitSignal("countChanged");
  }
}

void Model::reportRow(std::size_t row, std::span<const int> roles) {
  const int r = static_cast<int>(row);
  dataChanged(r, r, roles);
}

// Leaves the verification flag as it is, and the empty alias passed to namesAfter keeps the stored
// one.
void Model::setName(std::string_view pubKey, std::string_view displayName, std::string_view ensName,
                    std::string_view localNickname) {
  const auto row = rowOf(pubKey);
  if (!row) return;
  MemberItem& item = *items_[*row];
  // What the row shows before and after, compared before the fields are stored.
  const NamesAfter after =
      namesAfter(item, displayName, ensName, item.isEnsVerified, localNickname, "");
  const bool usesDefaultName = usesDefaultNameFor(displayName, localNickname, ensName);
  std::vector<int> noted;
  noteChange(std::string_view(item.displayName), after.displayName, kDisplayName, noted);
  noteChange(effectiveEnsName(item), after.shownEnsName(), kEnsName, noted);
  noteChange(std::string_view(item.localNickname), after.localNickname, kLocalNickname, noted);
  noteChange(item.usesDefaultName, usesDefaultName, kUsesDefaultName, noted);
  if (noted.empty()) return;
  // The preferred name is built from the names compared above and the unchanged alias, so it can
  // move just when one of them did. It has to be compared before the assignments below.
  noteChange(shownPreferred(item), after.preferred(), kPreferredDisplayName, noted);
  assignChanged(item.displayName, after.displayName);
  assignChanged(item.ensName, after.ensName);
  assignChanged(item.localNickname, after.localNickname);
  item.usesDefaultName = usesDefaultName;
  reportRow(*row, noted);
}

// Shared path of the single-field setters: the member pointer picks the field, and an unknown key
// or an unchanged value sends nothing.
template <class Field, class Value>
void Model::setField(std::string_view pubKey, Field field, const Value& value, int role) {
  const auto row = rowOf(pubKey);
  if (!row) return;
  std::vector<int> noted;
  storeChanged(items_[*row].get()->*field, value, role, noted);
  if (!noted.empty()) reportRow(*row, noted);
}

void Model::setOnlineStatus(std::string_view pubKey, OnlineStatus onlineStatus) {
  setField(pubKey, &MemberItem::onlineStatus, onlineStatus, kOnlineStatus);
}

void Model::setIcon(std::string_view pubKey, std::string_view icon) {
  setField(pubKey, &MemberItem::icon, icon, kIcon);
}

void Model::setRequestToJoinLoading(std::string_view pubKey, bool loading) {
  setField(pubKey, &MemberItem::requestToJoinLoading, loading, kRequestToJoinLoading);
}

void Model::setDeclineRequestToJoinLoading(std::string_view pubKey, bool loading) {
  setField(pubKey, &MemberItem::declineRequestToJoinLoading, loading, declineRequestToJoinLoading);
}

void Model::setAirdropAddress(std::string_view pubKey, std::string_view address) {
  setField(pubKey, &MemberItem::airdropAddress, address, kAirdropAddress);
}

void Model::setMembershipRequestState(std::string_view pubKey, MembershipRequestState state) {
  setField(pubKey, &MemberItem::membershipRequestState, state, kMembershipRequestState);
}

// Applies an update without reporting it. noted may already hold roles of earlier rows, so the
// return value counts just those added by this call; 0 means that the row shows nothing new.
std::size_t Model::applyUpdate(MemberItem& item, const Update& update, std::vector<int>& noted) {
  const std::size_t first = noted.size();
  // The names as the row shows them before and after the update (the ENS name and the
  // preferred name with the new verification), compared before they are stored.
  const NamesAfter after = namesAfter(item, update.displayName, update.ensName,
                                      update.isEnsVerified, update.localNickname, update.alias);
  const bool usesDefaultName =
      usesDefaultNameFor(update.displayName, update.localNickname, update.ensName);
  // Kept because storeChanged overwrites the field before the derived trust roles are decided at
  // the end.
  const TrustStatus oldTrustStatus = item.trustStatus;
  noteChange(std::string_view(item.displayName), after.displayName, kDisplayName, noted);
  noteChange(item.usesDefaultName, usesDefaultName, kUsesDefaultName, noted);
  noteChange(effectiveEnsName(item), after.shownEnsName(), kEnsName, noted);
  noteChange(std::string_view(item.localNickname), after.localNickname, kLocalNickname, noted);
  noteChange(item.isEnsVerified, after.isEnsVerified, kIsEnsVerified, noted);
  noteChange(std::string_view(item.alias), after.alias, kAlias, noted);
  // Worked out here because the assignments below change what shownPreferred reads; the role
  // itself is added later.
  const bool preferredChanged = shownPreferred(item) != after.preferred();
  assignChanged(item.displayName, after.displayName);
  item.usesDefaultName = usesDefaultName;
  assignChanged(item.ensName, after.ensName);
  assignChanged(item.localNickname, after.localNickname);
  item.isEnsVerified = after.isEnsVerified;
  assignChanged(item.alias, after.alias);
  storeChanged(item.icon, update.icon, kIcon, noted);
  storeChanged(item.isContact, update.isContact, kIsContact, noted);
  storeChanged(item.memberRole, update.memberRole, kMemberRole, noted);
  storeChanged(item.joined, update.joined, kJoined, noted);
  storeChanged(item.trustStatus, update.trustStatus, kTrustStatus, noted);
  storeChanged(item.isBlocked, update.isBlocked, kIsBlocked, noted);
  storeChanged(item.contactRequest, update.contactRequest, kContactRequest, noted);
  // None means "no news" and keeps the stored state. To set it back to None,
  // setMembershipRequestState has to be used.
  if (update.membershipRequestState != MembershipRequestState::None) {
    storeChanged(item.membershipRequestState, update.membershipRequestState,
                 kMembershipRequestState, noted);
  }
  if (preferredChanged) noted.push_back(kPreferredDisplayName);
  // Both roles are announced along with the trust status, so QML reads them again whenever it
  // moves.
  if (update.trustStatus != oldTrustStatus) {
    noted.push_back(kIsUntrustworthy);
    noted.push_back(kIsVerified);
  }
  return noted.size() - first;
}

// Returns the changed roles, empty for an unknown key as well as for an update that changes
// nothing. With report false no signal goes out, and announcing the row is left to the caller.
std::vector<int> Model::updateItem(std::string_view pubKey, std::string_view displayName,
                                   std::string_view ensName, bool isEnsVerified,
                                   std::string_view localNickname, std::string_view alias,
                                   std::string_view icon, bool isContact, bool isBlocked,
                                   MemberRole memberRole, bool joined,
                                   MembershipRequestState membershipRequestState,
                                   TrustStatus trustStatus, ContactRequestState contactRequest,
                                   bool report) {
  std::vector<int> noted;
  const auto row = rowOf(pubKey);
  if (!row) return noted;
  const Update update{displayName,
                      ensName,
                      isEnsVerified,
                      localNickname,
                      alias,
                      icon,
                      isContact,
                      isBlocked,
                      memberRole,
                      joined,
                      membershipRequestState,
                      trustStatus,
                      contactRequest};
  applyUpdate(*items_[*row], update, noted);
  if (report && !noted.empty()) reportRow(*row, noted);
  return noted;
}

std::vector<int> Model::updateItem(std::string_view pubKey, std::string_view displayName,
                                   std::string_view ensName, bool isEnsVerified,
                                   std::string_view localNickname, std::string_view alias,
                                   std::string_view icon, bool isContact, bool isBlocked,
                                   TrustStatus trustStatus, ContactRequestState contactRequest) {
  const auto row = rowOf(pubKey);
  if (!row) return {};
  const MemberItem& item = *items_[*row];
  // Passes the member's present role, joined flag and request state back in, so the longer
  // overload finds them unchanged and notes nothing for them.
  return updateItem(pubKey, displayName, ensName, isEnsVerified, localNickname, alias, icon,
                    isContact, isBlocked, item.memberRole, item.joined, item.membershipRequestState,
                    trustStatus, contactRequest, true);
}

// Updates many members with a single dataChanged. Members without a row are collected in notHere,
// when given, in their order, and are not added here.
void Model::updateItems(const std::vector<ItemPtr>& items, std::vector<ItemPtr>* notHere) {
  std::vector<int> noted;
  // Starts as an inverted range, so the first changed row sets both ends. The check on noted below
  // keeps the inverted range from being sent.
  std::size_t lowest = items_.size();
  std::size_t highest = 0;
  std::size_t skipped = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // With rows a, c and given a, x, c, the absent x raises skipped to 1, so c at position 2 is
    // tried at row 1. A wrong guess costs just an index lookup.
    const ItemPtr& given = items[i];
    // The given list mostly follows the rows, less the members that are not here.
    const auto row = rowOf(given->pubKey, i - skipped);
    if (!row) {
      ++skipped;
      if (notHere != nullptr) notHere->push_back(given);
      continue;
    }
    const Update update{given->displayName,
                        effectiveEnsName(*given),
                        given->isEnsVerified,
                        given->localNickname,
                        given->alias,
                        given->icon,
                        given->isContact,
                        given->isBlocked,
                        given->memberRole,
                        given->joined,
                        given->membershipRequestState,
                        given->trustStatus,
                        given->contactRequest};
    // An unchanged row must not widen the range.
    if (applyUpdate(*items_[*row], update, noted) == 0) continue;
    lowest = std::min(lowest, *row);
    highest = std::max(highest, *row);
  }
  if (noted.empty()) return;
  // The range runs from the lowest to the highest changed row and carries the roles of all of
  // them: changes in rows 2 and 5 announce rows 2 to 5, unchanged ones included. A role can appear
  // more than once.
  dataChanged(static_cast<int>(lowest), static_cast<int>(highest), noted);
}

}  // namespace modules::shared::member_model
