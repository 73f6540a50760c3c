#pragma once

#include <memory>
#include <string>

#include "core/json/json_node.h"
#include "dispatch/qobject_base.h"

namespace services::currency {

// An amount of money or tokens as QML shows it: the amount in whole units with its token key,
// symbol, number of decimals to show and whether trailing zeroes are dropped. Read-only once
// made, so it has no change signals. Screens make one per value they show; UI thread.
class CurrencyAmount : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  CurrencyAmount(double amount, std::string tokenKey, std::string symbol, int displayDecimals,
                 bool stripTrailingZeroes);

  double getAmount() const { return amount_; }
  const std::string& getTokenKey() const { return tokenKey_; }
  const std::string& getSymbol() const { return symbol_; }
  int getDisplayDecimals() const { return displayDecimals_; }
  bool isStripTrailingZeroesActive() const { return stripTrailingZeroes_; }

 private:
  double amount_;
  std::string tokenKey_;
  std::string symbol_;
  int displayDecimals_;
  bool stripTrailingZeroes_;
};

std::shared_ptr<CurrencyAmount> newCurrencyAmount(double amount, std::string tokenKey,
                                                  std::string symbol, int displayDecimals,
                                                  bool stripTrailingZeroes);

// {"amount", "tokenKey", "symbol", "displayDecimals", "stripTrailingZeroes"}; an amount that
// is not finite is written as "nan", "inf" or "-inf".
core::json::JsonNode toJson(const CurrencyAmount& amount);

}  // namespace services::currency
