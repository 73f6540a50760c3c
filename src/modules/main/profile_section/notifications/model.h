#pragma once

// The notification exemptions list ("Model"): rows in the order they were set or added, each
// changed in place. Every lookup scans from the first row and the first match wins; ids are not
// forced to be unique here (the module asks before it adds). A change announces only the roles
// that really changed. Roles number from 257. UI thread only.

#include <optional>
#include <string_view>
#include <vector>

#include "dispatch/list_model_base.h"
#include "modules/main/profile_section/notifications/item.h"

namespace modules::main::profile_section::notifications {

class Model : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  std::size_t rowCount() const override { return items_.size(); }
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override;
  const std::vector<ExemptionItem>& items() const { return items_; }

  // -1 for none.
  int findIndexForItemId(std::string_view id) const;
  void setItems(std::vector<ExemptionItem> items);
  void addItem(ExemptionItem item);
  void removeItemById(std::string_view id);
  void updateName(std::string_view id, std::string_view name);
  void updateCommunityDetails(std::string_view id, std::string_view name, std::string_view image,
                              std::string_view color);
  void updateExemptions(std::string_view id, bool muteAllMessages,
                        std::string_view personalMentions, std::string_view globalMentions,
                        std::string_view otherMessages);

 private:
  std::vector<ExemptionItem> items_;
};

}  // namespace modules::main::profile_section::notifications
