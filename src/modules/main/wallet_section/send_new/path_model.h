#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "dispatch/list_model_base.h"
#include "modules/main/wallet_section/send_new/path_item.h"

namespace modules::main::wallet_section::send_new {

// The paths of the latest router answer ("PathModel"), one row per path in the router's order;
// replaced whole when routes arrive or are asked for again. Owns its items. UI thread.
class PathModel : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  ~PathModel() override;
  void release() override;
  std::size_t rowCount() const override { return items_.size(); }
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override;

  // One reset; an empty list empties the model.
  void setItems(std::vector<std::shared_ptr<PathItem>> items);
  const std::vector<std::shared_ptr<PathItem>>& items() const { return items_; }

 private:
  std::vector<std::shared_ptr<PathItem>> items_;
};

}  // namespace modules::main::wallet_section::send_new
