#pragma once

#include <memory>
#include <optional>

#include "modules/main/wallet_section/send/suggested_route_item.h"
#include "modules/shared/counted_list_model.h"

namespace modules::main::wallet_section::send {

// The paths of one router answer ("SuggestedRouteModel"), one role "route" per path. Filled
// once by the send module. UI thread.
class SuggestedRouteModel : public shared::ObjectListModel<SuggestedRouteItem> {
  MIRVOK_QOBJECT

 public:
  ~SuggestedRouteModel() override;
  void release() override;
  std::optional<dispatch::QVariant> data(const dispatch::ModelIndex& index,
                                         int role) const override;
  // The first path; for an empty model one empty path, made at the first call and handed out
  // again at every later one, kept until the model goes.
  dispatch::QVariant firstItem();

 private:
  std::shared_ptr<SuggestedRouteItem> emptyItem_;
};

std::shared_ptr<SuggestedRouteModel> newSuggestedRouteModel();

}  // namespace modules::main::wallet_section::send
