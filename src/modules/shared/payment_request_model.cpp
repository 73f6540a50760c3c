/*
 * Exposes a list of payment requests to QML as a list model whose rows change through two slots.
 * Each change to the rows is wrapped in the matching begin and end call of the base model, so that
 * attached views stay in step with `items_`.
 */
#include "modules/shared/payment_request_model.h"

#include "dispatch/class_builder.h"

namespace modules::shared::payment_request_model {

const dispatch::ClassInfo& Model::staticClassInfo() {
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<Model>("Model")
          .slot("removeItemWithIndex", &Model::removeItemWithIndex, {"ind"})
          .slot("addPaymentRequest", &Model::addPaymentRequest,
                {"receiver", "amount", "tokenKey", "symbol", "logoUri"})
          .roles(roleTable)
          .build();
  return info;
}

void Model::addPaymentRequest(const std::string& receiver, const std::string& amount,
                              const std::string& tokenKey, const std::string& symbol,
                              const std::string& logoUri) {
  // The new row's number is the size before the append, and it must be announced before `items_`
  // grows.
  const int row = static_cast<int>(items_.size());
  beginInsertRows(row, row);
  items_.push_back(services::chat::initPaymentRequest(receiver, amount, tokenKey, symbol, logoUri));
  endInsertRows();
}

void Model::removeItemWithIndex(int ind) {
  // An index from QML may be stale or negative; it is turned away before any removal is announced.
  if (ind < 0 || static_cast<std::size_t>(ind) >= items_.size()) return;
  beginRemoveRows(ind, ind);
  items_.erase(items_.begin() + ind);
  endRemoveRows();
}

void Model::clearItems() {
  beginResetModel();
  items_.clear();
  endResetModel();
}

}  // namespace modules::shared::payment_request_model
