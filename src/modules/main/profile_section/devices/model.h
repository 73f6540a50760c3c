#pragma once

// The devices screen's list of the profile's installations ("Model"): rows in the order they
// were set or added (nothing sorts them), each sharing its installation record with the devices
// service's events, and `pairedCount`, the rows whose installation is enabled, announced only
// when it really changes. Every lookup scans from the first row and the first match wins. Roles
// number from 257. UI thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "dispatch/list_model_base.h"
#include "services/devices/dto/installation.h"

namespace modules::main::profile_section::devices {

using services::devices::InstallationDto;

struct DeviceItem {
  std::shared_ptr<InstallationDto> installation;
  // This profile's own installation when the row was made.
  bool isCurrentDevice = false;
};

class Model : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  std::size_t rowCount() const override { return items_.size(); }
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override;
  std::int64_t getPairedCount() const { return pairedCount_; }
  const std::vector<DeviceItem>& items() const { return items_; }

  // -1 for none.
  int findIndexByInstallationId(std::string_view installationId) const;
  void setItems(std::vector<DeviceItem> items);
  void addItem(DeviceItem item);
  // The row's record becomes this one; the row stays this device's or not.
  void updateItem(const std::shared_ptr<InstallationDto>& installation);
  void removeItemById(std::string_view installationId);
  void updateItemName(std::string_view installationId, std::string_view name);
  void updateItemEnabled(std::string_view installationId, bool enabled);
  // Whether a row of the id has a name.
  bool isDeviceSetup(std::string_view installationId) const;

 private:
  void updatePairedCount();

  std::vector<DeviceItem> items_;
  std::int64_t pairedCount_ = 0;
};

}  // namespace modules::main::profile_section::devices
