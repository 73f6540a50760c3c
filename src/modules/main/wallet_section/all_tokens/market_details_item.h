#pragma once

// The price and market figures of one token group in the current currency ("MarketDetailsItem"):
// the money values as amount objects QML formats, the change figures as numbers. The token
// groups model keeps one per row and updates it in place; each update announces only the
// properties it changed, so bindings refresh without a model reset. Reads make no object. The
// item owns its four amounts; one replaced is released once its successor has been announced.
// UI thread only.

#include <memory>
#include <string>
#include <string_view>

#include "dispatch/qobject_base.h"
#include "modules/main/wallet_section/all_tokens/data_sources.h"
#include "services/currency/currency_amount.h"

namespace modules::main::wallet_section::all_tokens {

class MarketDetailsItem : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  MarketDetailsItem(std::string tokenKey, double price, const TokenMarketValuesDto& marketValues,
                    CurrencyFormatDto format);
  // The item's own object first, then its four amounts.
  void setup() override;
  void release() override;

  dispatch::QVariant currencyPrice() const;
  dispatch::QVariant marketCap() const;
  dispatch::QVariant highDay() const;
  dispatch::QVariant lowDay() const;
  dispatch::QVariant changePctHour() const;
  dispatch::QVariant changePctDay() const;
  dispatch::QVariant changePct24hour() const;
  dispatch::QVariant change24hour() const;

  void setTokenPrice(double price);
  void setTokenMarketValues(const TokenMarketValuesDto& marketValues);
  void setCurrencyFormat(const CurrencyFormatDto& format);

  // Whether the item shows exactly these figures of this token in this format.
  bool shows(std::string_view tokenKey, double price, const TokenMarketValuesDto& marketValues,
             const CurrencyFormatDto& format) const;

  const std::string& tokenKey() const { return tokenKey_; }
  double tokenPrice() const { return tokenPrice_; }
  const TokenMarketValuesDto& tokenMarketValues() const { return tokenMarketValues_; }
  const CurrencyFormatDto& currencyFormat() const { return currencyFormat_; }
  const services::currency::CurrencyAmount& currencyPriceItem() const {
    return *currencyPriceItem_;
  }
  const services::currency::CurrencyAmount& marketCapItem() const { return *marketCapItem_; }

 private:
  using AmountPtr = std::shared_ptr<services::currency::CurrencyAmount>;
  AmountPtr amountOf(double value) const;

  std::string tokenKey_;
  CurrencyFormatDto currencyFormat_;
  double tokenPrice_ = 0;
  TokenMarketValuesDto tokenMarketValues_;
  AmountPtr currencyPriceItem_;
  AmountPtr marketCapItem_;
  AmountPtr highDayItem_;
  AmountPtr lowDayItem_;
};

std::shared_ptr<MarketDetailsItem> newMarketDetailsItem(std::string tokenKey, double price,
                                                        const TokenMarketValuesDto& marketValues,
                                                        CurrencyFormatDto format);

}  // namespace modules::main::wallet_section::all_tokens
