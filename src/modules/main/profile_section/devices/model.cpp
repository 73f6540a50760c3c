/*
 * Turns a vector of device items into list rows, with role numbers mapped to the fields of each
 * installation record. A change by id first looks up the row and does nothing when there is none.
 * It then alters the vector or the record, notifies the attached views, and recounts the enabled
 * rows if the change could affect them. The records are held by shared pointer, so a new name or
 * enabled flag is written into an object that others may hold too.
 */
#include "modules/main/profile_section/devices/model.h"

#include <algorithm>
#include <array>

#include "dispatch/class_builder.h"
#include "dispatch/role_tables.h"

namespace modules::main::profile_section::devices {

namespace {

constexpr const auto& kRoles = dispatch::roles::pairedDevices;
constexpr int kEnabledRole = kRoles.role("enabled");
constexpr int kNameRole = kRoles.role("name");
// What a replaced record may have changed: every role but the id and the row's own flag.
constexpr std::array<int, 7> kRecordRoles = {kRoles.role("identity"),
                                             kRoles.role("version"),
                                             kEnabledRole,
                                             kRoles.role("timestamp"),
                                             kNameRole,
                                             kRoles.role("deviceType"),
                                             kRoles.role("fcmToken")};

}  // namespace

const dispatch::ClassInfo& Model::staticClassInfo() {
  // Built at the first call and kept for the life of the program, so the returned reference stays
  // valid.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<Model>("Model")
          .signal("pairedCountChanged")
          .property("pairedCount", &Model::getPairedCount, "pairedCountChanged")
          .roles(kRoles)
          .build();
  return info;
}

std::optional<dispatch::QVariant> Model::data(const dispatch::ModelIndex& index, int role) const {
  const int row = rowForRole(index, role);
  // A negative row means there is nothing to show for this index and role, and it must not reach
  // the cast below.
  if (row < 0) return std::nullopt;
  const DeviceItem& item = items_[static_cast<std::size_t>(row)];
  const InstallationDto& installation = *item.installation;
  // The cases are offsets from the first role and must keep the order of the role table. With
  // roles from 257, role 257 gives case 0, the id, and role 262 gives case 5, the name.
  switch (role - kRoles.first) {
    case 0:
      return dispatch::QVariant(installation.id);
    case 1:
      return dispatch::QVariant(installation.identity);
    case 2:
      return dispatch::QVariant(installation.version);
    case 3:
      return dispatch::QVariant(installation.enabled);
    case 4:
      return dispatch::QVariant(installation.timestamp);
    case 5:
      return dispatch::QVariant(installation.metadata.name);
    case 6:
      return dispatch::QVariant(installation.metadata.deviceType);
    case 7:
      return dispatch::QVariant(installation.metadata.fcmToken);
    default:
      // What remains after the eight record fields is the row's own flag, which lives in the item
      // and not in the shared record.
      return dispatch::QVariant(item.isCurrentDevice);
  }
}

int Model::findIndexByInstallationId(std::string_view installationId) const {
  for (std::size_t i = 0; i < items_.size(); ++i)
    if (items_[i].installation->id == installationId) return static_cast<int>(i);
  return -1;
}

void Model::setItems(std::vector<DeviceItem> items) {
  // The vector is swapped between the two reset calls, so views drop their old rows first and read
  // only the new ones. The count follows once the rows are in place.
  beginResetModel();
  items_ = std::move(items);
  endResetModel();
  updatePairedCount();
}

void Model::addItem(DeviceItem item) {
  // The old size is the new row's number: with three rows present the item becomes row 3,
  // announced before it is inserted.
  const int row = static_cast<int>(items_.size());
  beginInsertRows(row, row);
  items_.push_back(std::move(item));
  endInsertRows();
  updatePairedCount();
}

void Model::updateItem(const std::shared_ptr<InstallationDto>& installation) {
  const int row = findIndexByInstallationId(installation->id);
  if (row < 0) return;
  items_[static_cast<std::size_t>(row)].installation = installation;
  // The records are not compared, so all the roles a record feeds are announced even if the new
  // one is equal.
  dataChanged(row, row, kRecordRoles);
  updatePairedCount();
}

void Model::removeItemById(std::string_view installationId) {
  const int row = findIndexByInstallationId(installationId);
  if (row < 0) return;
  beginRemoveRows(row, row);
  items_.erase(items_.begin() + row);
  endRemoveRows();
  updatePairedCount();
}

void Model::updateItemName(std::string_view installationId, std::string_view name) {
  const int row = findIndexByInstallationId(installationId);
  if (row < 0) return;
  auto& metadata = items_[static_cast<std::size_t>(row)].installation->metadata;
  // An unchanged name causes no repaint of the row.
  if (metadata.name == name) return;
  metadata.name = std::string(name);
  const std::array<int, 1> roles = {kNameRole};
  dataChanged(row, row, roles);
}

void Model::updateItemEnabled(std::string_view installationId, bool enabled) {
  const int row = findIndexByInstallationId(installationId);
  if (row < 0) return;
  auto& installation = *items_[static_cast<std::size_t>(row)].installation;
  if (installation.enabled == enabled) return;
  installation.enabled = enabled;
  const std::array<int, 1> roles = {kEnabledRole};
  dataChanged(row, row, roles);
  updatePairedCount();
}

bool Model::isDeviceSetup(std::string_view installationId) const {
  return std::any_of(items_.begin(), items_.end(), [&](const DeviceItem& item) {
    return item.installation->id == installationId && !item.installation->metadata.name.empty();
  });
}

void Model::updatePairedCount() {
  // Counts the whole list afresh, so it is right after any kind of change. Rows enabled, disabled,
  // enabled give 2; replacing the first by another enabled record gives 2 again and no signal.
  const auto count = std::count_if(items_.begin(), items_.end(), [](const DeviceItem& item) {
    return item.installation->enabled;
  });
  if (count == pairedCount_) return;
  // Stored before the signal, because a handler that reads the property must get the new number.
  pairedCount_ = count;
  emitSignal("pairedCountChanged");
}

}  // namespace modules::main::profile_section::devices
