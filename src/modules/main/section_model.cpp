/*
 * Keeps the rows behind the QML section list: it finds them by id or type, renders one as JSON,
 * and tells views which roles changed. A field change is written to items_ first and announced
 * through announceRow afterwards, so a view that reads back on the notice finds the new value.
 * Adding and removing rows goes through the row-insertion and removal calls of the base class.
 * Member lists are models of their own held by the rows, and changes to their content are made on
 * those models instead of through section roles.
 */
#include "modules/main/section_model.h"

#include <algorithm>

#include "core/json/writer.h"
#include "core/streams/outputs.h"
#include "dispatch/class_builder.h"

namespace modules::main {

namespace {

using shared::MemberItem;
using shared::member_model::Model;

// The same table is given to the class builder in staticClassInfo, so the ids announced here and
// the roles QML sees come from one source.
constexpr const dispatch::RoleTable& roleTable = sectionRoles;

// These ids are looked up by name at compile time, so each string has to match a name in
// section_roles::list. The roles id, sectionType, allMembers and communityTokens have no constant
// because no method here announces them.
constexpr int kName = roleTable.role("name");
constexpr int kMemberRole = roleTable.role("memberRole");
constexpr int kIsControlNode = roleTable.role("isControlNode");
constexpr int kDescription = roleTable.role("description");
constexpr int kIntroMessage = roleTable.role("introMessage");
constexpr int kOutroMessage = roleTable.role("outroMessage");
constexpr int kImage = roleTable.role("image");
constexpr int kBannerImageData = roleTable.role("bannerImageData");
constexpr int kIcon = roleTable.role("icon");
constexpr int kColor = roleTable.role("color");
constexpr int kTags = roleTable.role("tags");
constexpr int kHasNotification = roleTable.role("hasNotification");
constexpr int kNotificationsCount = roleTable.role("notificationsCount");
constexpr int kActive = roleTable.role("active");
constexpr int kEnabled = roleTable.role("enabled");
constexpr int kJoined = roleTable.role("joined");
constexpr int kSpectated = roleTable.role("spectated");
constexpr int kIsMember = roleTable.role("isMember");
constexpr int kCanJoin = roleTable.role("canJoin");
constexpr int kCanManageUsers = roleTable.role("canManageUsers");
constexpr int kCanRequestAccess = roleTable.role("canRequestAccess");
constexpr int kAccess = roleTable.role("access");
constexpr int kEnsOnly = roleTable.role("ensOnly");
constexpr int kMuted = roleTable.role("muted");
constexpr int kJoinedMembersCount = roleTable.role("joinedMembersCount");
constexpr int kHistoryArchiveSupportEnabled = roleTable.role("historyArchiveSupportEnabled");
constexpr int kPinMessageAllMembersEnabled = roleTable.role("pinMessageAllMembersEnabled");
constexpr int kEncrypted = roleTable.role("encrypted");
constexpr int kAmIBanned = roleTable.role("amIBanned");
constexpr int kIsPendingOwnershipRequest = roleTable.role("isPendingOwnershipRequest");
constexpr int kActiveMembersCount = roleTable.role("activeMembersCount");
constexpr int kMembersLoaded = roleTable.role("membersLoaded");
constexpr int kTokensLoading = roleTable.role("tokensLoading");

// Upper bound for the plain integers that QML passes as section types. A type whose value lies
// above Browser would be answered as not enabled until this constant is moved.
constexpr std::int64_t kLastSectionType = static_cast<std::int64_t>(SectionType::Browser);

// Stores `value` in `field` when it differs and notes `role`.
template <class Field>
void store(Field& field, const Field& value, int role, std::vector<int>& roles) {
  // An equal value returns before anything is written, which is how a caller ends up with an empty
  // role list when nothing changed.
  if (field == value) return;
  field = value;
  roles.push_back(role);
}

// Turns an optional model of a row into a role value: a null pointer becomes nullopt, so the
// dereference below is reached only with an object.
template <class Object>
std::optional<dispatch::QVariant> objectValue(const std::shared_ptr<Object>& object) {
  if (!object) return std::nullopt;
  return dispatch::QVariant(*object);
}

// Whether a member with `key` is in `list`. Both lists mostly keep the same order, so the row
// after the last match is tried before the list's key index; `next` follows the matches.
bool holds(const Model& list, const std::string& key, std::size_t& next) {
  // Example with list A, B, C, D and lookups A, C, D: A matches at 0 and next becomes 1; C is not
  // at 1, so the index gives row 2 and next becomes 3; D then matches at 3 without the index.
  const auto& rows = list.items();
  if (next < rows.size() && rows[next]->pubKey == key) {
    ++next;
    return true;
  }
  const auto row = list.rowOf(key);
  // A miss leaves next where it was, so one departed member does not spoil the guess for the keys
  // that follow.
  if (!row) return false;
  next = *row + 1;
  return true;
}

// Brings a row's member list to the members of a given list, identified by public key:
// removals first, then in-place updates, then additions; an empty given list clears the row's
// list in one reset.
void reconcileMembers(Model& existing, const Model* given) {
  // Example: a row with A, B, C given B, C, D removes A, updates B and C, and adds D. A null list
  // counts as empty, and a row list that is already empty is left alone so that no needless reset
  // is sent.
  if (given == nullptr || given->items().empty()) {
    if (!existing.items().empty()) existing.setItems({});
    return;
  }
  if (!existing.items().empty()) {
    // The keys are collected first and removed in one call after the loop, because removing inside
    // it would change the sequence being walked. If both arguments are the same model, which can
    // happen with an item obtained from a lookup, each key matches in turn and nothing is
    // collected.
    std::vector<std::string> gone;
    std::size_t next = 0;
    for (const auto& member : existing.items()) {
      if (!holds(*given, member->pubKey, next)) gone.push_back(member->pubKey);
    }
    existing.removeItems(gone);
  }
  // The members the list knows are updated in place (one notice), in the same pass that
  // finds those it does not know, which are added after.
  std::vector<std::shared_ptr<MemberItem>> added;
  existing.updateItems(given->items(), &added);
  if (!added.empty()) existing.addItems(added);
}

}  // namespace

std::optional<dispatch::QVariant> allMembersOf(const SectionItem& item) {
  return objectValue(item.membersModel);
}

std::optional<dispatch::QVariant> communityTokensOf(const SectionItem& item) {
  return objectValue(item.communityTokensModel);
}

// Describes the class to QML. The description is a function-local static, so it is built on the
// first call and shared by later ones. The signal names have to agree with the strings passed to
// emitSignal in this file, and countChanged is also the notify signal of the count property.
const dispatch::ClassInfo& SectionModel::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<SectionModel>("SectionModel")
          .signal("countChanged")
          .signal("sectionVisibilityUpdated")
          .signal("notificationsCountChanged")
          .property("count", &SectionModel::getCount, "countChanged")
          .slot("getItemEnabledBySectionType", &SectionModel::getItemEnabledBySectionType,
                {"sectionType"})
          .slot("getSectionNameById", &SectionModel::getSectionNameById, {"sectionId"})
          .slot("getSectionByIdJson", &SectionModel::getSectionByIdJson, {"sectionId"})
          .roles(roleTable)
          .build();
  return info;
}

bool SectionModel::getItemEnabledBySectionType(std::int64_t sectionType) const {
  // The range is checked before the cast, so an arbitrary number from QML never becomes a
  // SectionType outside the known values.
  if (sectionType < 0 || sectionType > kLastSectionType) return false;
  const SectionItem item = getItemBySectionType(static_cast<SectionType>(sectionType));
  // The lookup answers a miss with a default item, and the empty id is what marks it as one.
  return !item.id.empty() && item.enabled;
}

std::string SectionModel::getSectionNameById(std::string_view sectionId) const {
  const std::int64_t row = getItemIndex(sectionId);
  // An unknown id and a row without a name both give empty text; hasItem tells the two apart.
  return row < 0 ? std::string() : items_[row].name;
}

std::string SectionModel::getSectionByIdJson(std::string_view sectionId) const {
  const std::int64_t row = getItemIndex(sectionId);
  if (row < 0) return {};
  const SectionItem& item = items_[row];
  // The writer writes into this memory stream, and the text is taken from the stream only after
  // endObject has closed the object.
  auto stream = core::streams::newMemoryOutputStream();
  core::json::JsonWriter w(stream, false, false);
  // Each helper writes the field name and then its value, which keeps the pairs in step; values go
  // through the writer, so text is escaped as a JSON string.
  auto text = [&w](std::string_view key, std::string_view value) {
    w.writeFieldName(key);
    w.writeJsonString(value);
  };
  auto flag = [&w](std::string_view key, bool value) {
    w.writeFieldName(key);
    w.writeBool(value);
  };
  auto number = [&w](std::string_view key, std::int64_t value) {
    w.writeFieldName(key);
    w.writeIntValue(value);
  };
  w.beginObject();
  text("id", item.id);
  text("name", item.name);
  number("memberRole", static_cast<std::int64_t>(item.memberRole));
  flag("isControlNode", item.isControlNode);
  text("description", item.description);
  text("introMessage", item.introMessage);
  text("outroMessage", item.outroMessage);
  text("image", item.image);
  text("bannerImageData", item.bannerImageData);
  text("icon", item.icon);
  text("color", item.color);
  text("tags", item.tags);
  flag("hasNotification", item.hasNotification);
  number("notificationsCount", item.notificationsCount);
  flag("active", item.active);
  flag("enabled", item.enabled);
  flag("joined", item.joined);
  flag("spectated", item.spectated);
  flag("canJoin", item.canJoin);
  flag("canManageUsers", item.canManageUsers);
  flag("canRequestAccess", item.canRequestAccess);
  flag("isMember", item.isMember);
  // Two keys differ from the field they carry: amIBanned holds isBanned, and nbMembers further
  // down holds joinedMembersCount. Readers of the JSON depend on the key, so renaming a field must
  // leave the key alone.
  flag("amIBanned", item.isBanned);
  number("access", item.access);
  flag("ensOnly", item.ensOnly);
  number("nbMembers", item.joinedMembersCount);
  flag("encrypted", item.encrypted);
  w.endObject();
  return core::streams::getOutput(stream);
}

SectionItem SectionModel::getItemById(std::string_view id) const {
  const std::int64_t row = getItemIndex(id);
  return row < 0 ? SectionItem{} : items_[row];
}

// Returns the first row of the type. Several rows can share one, as community sections do, so use
// the id to reach a particular row.
SectionItem SectionModel::getItemBySectionType(SectionType sectionType) const {
  for (const SectionItem& item : items_) {
    if (item.sectionType == sectionType) return item;
  }
  return {};
}

bool SectionModel::hasItem(std::string_view id) const {
  return getItemIndex(id) >= 0;
}

// Linear scan that the id-based methods build on. The result is signed so that -1 can mean no row;
// callers test for a negative value before indexing items_.
std::int64_t SectionModel::getItemIndex(std::string_view id) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].id == id) return static_cast<std::int64_t>(i);
  }
  return -1;
}

void SectionModel::addItem(const SectionItem& item) {
  if (hasItem(item.id)) return;
  appendRow(item);
}

void SectionModel::addItems(const std::vector<SectionItem>& items) {
  // If this brings in an id twice, the lookups by id reach only the earlier row, so callers keep
  // the ids distinct.
  appendRows(items);
}

void SectionModel::insertItem(const SectionItem& item, int position) {
  if (hasItem(item.id)) return;
  // With three rows, position 10 becomes 3, which appends, and position -2 becomes 0.
  const int row = std::clamp(position, 0, static_cast<int>(items_.size()));
  // The model contract wants the vector changed between the begin and end calls, with the row
  // numbers given as they will be after the insertion. This path does not use the append helpers,
  // so it emits countChanged itself.
  beginInsertRows(row, row);
  items_.insert(items_.begin() + row, item);
  endInsertRows();
  emitSignal("countChanged");
}

void SectionModel::removeItem(std::string_view sectionId) {
  const std::int64_t row = getItemIndex(sectionId);
  if (row >= 0) removeRow(static_cast<int>(row));
}

// In Qt's model contract an empty role list means that any role may have changed, so callers that
// collect roles skip this call when they have collected none.
void SectionModel::announceRow(int row, std::span<const int> roles) {
  const dispatch::ModelIndex rowIndex = index(row);
  dataChanged(rowIndex, rowIndex, roles);
}

void SectionModel::updateItem(const SectionItem& item) {
  const std::int64_t found = getItemIndex(item.id);
  if (found < 0) return;
  const int row = static_cast<int>(found);
  SectionItem& current = items_[row];
  // Collects the changed roles over the whole comparison so the row is announced once: a new name
  // and a new color give the list kName, kColor and a single notice.
  std::vector<int> roles;
  store(current.name, item.name, kName, roles);
  store(current.memberRole, item.memberRole, kMemberRole, roles);
  store(current.isControlNode, item.isControlNode, kIsControlNode, roles);
  store(current.description, item.description, kDescription, roles);
  store(current.introMessage, item.introMessage, kIntroMessage, roles);
  store(current.outroMessage, item.outroMessage, kOutroMessage, roles);
  store(current.image, item.image, kImage, roles);
  store(current.bannerImageData, item.bannerImageData, kBannerImageData, roles);
  store(current.icon, item.icon, kIcon, roles);
  store(current.color, item.color, kColor, roles);
  store(current.tags, item.tags, kTags, roles);
  store(current.hasNotification, item.hasNotification, kHasNotification, roles);
  store(current.notificationsCount, item.notificationsCount, kNotificationsCount, roles);
  store(current.active, item.active, kActive, roles);
  store(current.enabled, item.enabled, kEnabled, roles);
  store(current.joined, item.joined, kJoined, roles);
  store(current.spectated, item.spectated, kSpectated, roles);
  store(current.isMember, item.isMember, kIsMember, roles);
  store(current.canJoin, item.canJoin, kCanJoin, roles);
  store(current.canManageUsers, item.canManageUsers, kCanManageUsers, roles);
  store(current.canRequestAccess, item.canRequestAccess, kCanRequestAccess, roles);
  store(current.access, item.access, kAccess, roles);
  store(current.ensOnly, item.ensOnly, kEnsOnly, roles);
  store(current.muted, item.muted, kMuted, roles);
  store(current.historyArchiveSupportEnabled, item.historyArchiveSupportEnabled,
        kHistoryArchiveSupportEnabled, roles);
  store(current.pinMessageAllMembersEnabled, item.pinMessageAllMembersEnabled,
        kPinMessageAllMembersEnabled, roles);
  store(current.encrypted, item.encrypted, kEncrypted, roles);
  store(current.isPendingOwnershipRequest, item.isPendingOwnershipRequest,
        kIsPendingOwnershipRequest, roles);
  store(current.activeMembersCount, item.activeMembersCount, kActiveMembersCount, roles);
  // The member counts are taken from the item as given; they are not derived from the member list.
  store(current.joinedMembersCount, item.joinedMembersCount, kJoinedMembersCount, roles);
  // A row without a member list has nothing to bring up to date.
  if (current.membersModel) reconcileMembers(*current.membersModel, item.membersModel.get());
  // Announced after the member list is up to date, so a view reacting to the row finds both in
  // their final state. Member changes alone leave roles empty and the row silent.
  if (!roles.empty()) announceRow(row, roles);
}

void SectionModel::setActive(std::string_view sectionId) {
  const int changed[] = {kActive};
  for (std::size_t i = 0; i < items_.size(); ++i) {
    SectionItem& item = items_[i];
    const int row = static_cast<int>(i);
    // Clearing comes before the id test; the other way round, the row just activated would be
    // cleared again in the same pass. If the new row lies before the old one, both are active for
    // a moment: with A and an active B, choosing A announces A first and then clears B.
    if (item.active) {
      item.active = false;
      announceRow(row, changed);
    }
    if (item.id == sectionId) {
      item.active = true;
      announceRow(row, changed);
    }
  }
}

// Shared body of the single-flag setters below. Field is a pointer to a bool member of
// SectionItem, and role must be the id of that same member, since nothing here checks that the two
// belong together.
template <class Field>
void SectionModel::setFlag(std::string_view sectionId, Field field, bool value, int role) {
  const std::int64_t row = getItemIndex(sectionId);
  if (row < 0) return;
  bool& stored = items_[row].*field;
  if (stored == value) return;
  stored = value;
  const int changed[] = {role};
  announceRow(static_cast<int>(row), changed);
}

void SectionModel::setMuted(std::string_view sectionId, bool muted) {
  setFlag(sectionId, &SectionItem::muted, muted, kMuted);
}

void SectionModel::setTokensLoading(std::string_view sectionId, bool loading) {
  setFlag(sectionId, &SectionItem::tokensLoading, loading, kTokensLoading);
}

void SectionModel::setIsPendingOwnershipRequest(std::string_view sectionId, bool pending) {
  setFlag(sectionId, &SectionItem::isPendingOwnershipRequest, pending, kIsPendingOwnershipRequest);
}

void SectionModel::setAmIBanned(std::string_view sectionId, bool banned) {
  // The field isBanned is published to QML under the role name amIBanned, hence the differing
  // names in this pair.
  setFlag(sectionId, &SectionItem::isBanned, banned, kAmIBanned);
}

void SectionModel::setEnabledBySectionType(SectionType sectionType, bool enabled) {
  const int changed[] = {kEnabled};
  // Changes all rows of the type, not just the first, and announces only those whose flag really
  // flips.
  for (std::size_t i = 0; i < items_.size(); ++i) {
    SectionItem& item = items_[i];
    if (item.sectionType != sectionType || item.enabled == enabled) continue;
    item.enabled = enabled;
    announceRow(static_cast<int>(i), changed);
  }
  emitSignal("sectionVisibilityUpdated");
}

void SectionModel::updateNotifications(std::string_view sectionId, bool hasNotification,
                                       std::int64_t notificationsCount) {
  const std::int64_t row = getItemIndex(sectionId);
  if (row < 0) return;
  SectionItem& item = items_[row];
  std::vector<int> roles;
  // Both values are stored before one shared notice, and the signal comes last, so its listeners
  // read the new count.
  store(item.hasNotification, hasNotification, kHasNotification, roles);
  store(item.notificationsCount, notificationsCount, kNotificationsCount, roles);
  if (roles.empty()) return;
  announceRow(static_cast<int>(row), roles);
  emitSignal("notificationsCountChanged");
}

void SectionModel::setMembers(std::string_view sectionId,
                              std::vector<std::shared_ptr<MemberItem>> members) {
  const std::int64_t row = getItemIndex(sectionId);
  if (row < 0) return;
  SectionItem& item = items_[row];
  // A row without a member list drops the given members but is still marked loaded. The list is
  // replaced before the flag is announced, so a view waiting for membersLoaded finds the new
  // members.
  if (item.membersModel) item.membersModel->setItems(std::move(members));
  item.membersLoaded = true;
  const int changed[] = {kMembersLoaded};
  announceRow(static_cast<int>(row), changed);
}

void SectionModel::setMembersAirdropAddress(std::string_view sectionId,
                                            const AirdropAddresses& addresses) {
  const std::int64_t row = getItemIndex(sectionId);
  if (row < 0) return;
  const auto& members = items_[row].membersModel;
  if (!members) return;
  // Addresses are applied one at a time in the caller's order, so for a key given twice the later
  // one is applied last.
  for (const auto& [pubKey, address] : addresses) members->setAirdropAddress(pubKey, address);
}

}  // namespace modules::main
