#pragma once

#include <memory>
#include <string>

#include "services/currency/currency_amount.h"

namespace services::transaction {

// The cost of one path of a community token transaction, in the chain's native currency and
// in the user's currency, as the send screens show it.
struct CostPerPath {
  std::string contractUniqueKey;
  std::shared_ptr<currency::CurrencyAmount> costNativeCryptoCurrency;
  std::shared_ptr<currency::CurrencyAmount> costFiatCurrency;
};

}  // namespace services::transaction
