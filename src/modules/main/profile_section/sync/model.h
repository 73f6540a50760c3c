#pragma once

// The sync screen's list of history servers ("Model"): nothing fills it, so it stays empty and
// every data request answers no value. Roles number from 257. UI thread only.

#include <optional>
#include <string>
#include <vector>

#include "dispatch/list_model_base.h"

namespace modules::main::profile_section::sync {

struct MailserverItem {
  std::string name;
  std::string nodeAddress;
};

class Model : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  std::size_t rowCount() const override { return items_.size(); }
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override;

 private:
  std::vector<MailserverItem> items_;
};

}  // namespace modules::main::profile_section::sync
