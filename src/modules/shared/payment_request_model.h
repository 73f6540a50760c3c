#pragma once

// The payment requests of one text (QML class "Model"): the message being written in a
// composer, or one message. QML adds and removes rows through its slots; the composer copies
// `items()` when it sends. UI thread only.

#include <cstddef>
#include <string>
#include <vector>

#include "dispatch/list_model_base.h"
#include "dispatch/role_readers.h"
#include "services/chat/dto/payment_request.h"

namespace modules::shared::payment_request_model {

using services::chat::PaymentRequest;

class Model : public dispatch::QAbstractListModelBase {
  MIRVOK_QOBJECT

 public:
  std::size_t rowCount() const override { return items_.size(); }
  const PaymentRequest& roleItem(std::size_t row) const { return items_[row]; }
  const std::vector<PaymentRequest>& items() const { return items_; }

  // The rows of a model nobody has seen yet; no notification.
  void initItems(std::vector<PaymentRequest> items) { items_ = std::move(items); }

  // Appends one row with chain id 0.
  void addPaymentRequest(const std::string& receiver, const std::string& amount,
                         const std::string& tokenKey, const std::string& symbol,
                         const std::string& logoUri);
  // A row outside the list does nothing.
  void removeItemWithIndex(int ind);
  // One reset, also on an empty model.
  void clearItems();

 private:
  std::vector<PaymentRequest> items_;
};

namespace roles {
using R = dispatch::RolesOf<Model>;
inline constexpr auto list = dispatch::roleList(
    R::role<&PaymentRequest::tokenKey>("tokenKey"), R::role<&PaymentRequest::symbol>("symbol"),
    R::role<&PaymentRequest::amount>("amount"), R::role<&PaymentRequest::receiver>("receiver"),
    R::role<&PaymentRequest::logoUri>("logoUri"));
}  // namespace roles

inline constexpr dispatch::RoleTable roleTable{"Model", 257, roles::list.names,
                                               roles::list.readers};

}  // namespace modules::shared::payment_request_model
