/*
 * Serves the paths of a router answer to QML as list rows and gives direct access to the first
 * one. It looks after the release of its path items and of the placeholder that firstItem() makes
 * for an empty list.
 */
#include "modules/main/wallet_section/send/suggested_route_model.h"

#include "dispatch/class_builder.h"
#include "dispatch/role_tables.h"

namespace modules::main::wallet_section::send {

const dispatch::ClassInfo& SuggestedRouteModel::staticClassInfo() {
  using M = SuggestedRouteModel;
  static const dispatch::ClassInfo info = dispatch::ClassBuilder<M>("SuggestedRouteModel")
                                              .signal("countChanged")
                                              .property("count", &M::getCount, "countChanged")
                                              .slot("firstItem", &M::firstItem)
                                              .roles(dispatch::roles::sendScreenSuggestedRoutes)
                                              .build();
  return info;
}

SuggestedRouteModel::~SuggestedRouteModel() {
  // Inside a destructor the call resolves to this class's release(), which runs while items_ and
  // emptyItem_ still exist.
  release();
}

void SuggestedRouteModel::release() {
  // Path items are released even if someone else still shares them. The list isn't emptied, so
  // destruction after an explicit release() reaches them again.
  for (const auto& item : items_)
    if (item) item->release();
  if (emptyItem_) emptyItem_->release();
  QAbstractListModelBase::release();
}

std::optional<dispatch::QVariant> SuggestedRouteModel::data(const dispatch::ModelIndex& index,
                                                            int role) const {
  const int row = rowForRole(index, role);
  if (row < 0) return std::nullopt;
  const auto& item = items_[static_cast<std::size_t>(row)];
  return item ? dispatch::QVariant(*item) : dispatch::QVariant();
}

dispatch::QVariant SuggestedRouteModel::firstItem() {
  // A null first entry is treated like an empty list, so the caller gets an object in either case.
  if (!items_.empty() && items_.front()) return dispatch::QVariant(*items_.front());
  // QML holds no reference of its own, so the model keeps what it handed out.
  if (!emptyItem_) emptyItem_ = newSuggestedRouteItem();
  return dispatch::QVariant(*emptyItem_);
}

std::shared_ptr<SuggestedRouteModel> newSuggestedRouteModel() {
  return dispatch::make<SuggestedRouteModel>();
}

}  // namespace modules::main::wallet_section::send
