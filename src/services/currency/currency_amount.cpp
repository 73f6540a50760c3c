/*
 * Holds one amount with its display settings and offers it in two ways: as properties through the
 * class info and as a JSON object through toJson. Both read the same getters under the same five
 * names, so a new field has to be added to each.
 */
#include "services/currency/currency_amount.h"

#include <utility>

#include "core/json/conversions.h"
#include "dispatch/class_builder.h"

namespace services::currency {

CurrencyAmount::CurrencyAmount(double amount, std::string tokenKey, std::string symbol,
                               int displayDecimals, bool stripTrailingZeroes)
    : amount_(amount),
      tokenKey_(std::move(tokenKey)),
      symbol_(std::move(symbol)),
      displayDecimals_(displayDecimals),
      stripTrailingZeroes_(stripTrailingZeroes) {}

// The info is built on the first call and shared by later ones. The stripTrailingZeroes property
// names its reader as text, so that text must match the slot registered just before it.
const dispatch::ClassInfo& CurrencyAmount::staticClassInfo() {
  using dispatch::MetaType;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<CurrencyAmount>("CurrencyAmount")
          .property("amount", &CurrencyAmount::getAmount, "")
          .property("tokenKey", &CurrencyAmount::getTokenKey, "")
          .property("symbol", &CurrencyAmount::getSymbol, "")
          .property("displayDecimals", &CurrencyAmount::getDisplayDecimals, "")
          .slot("isStripTrailingZeroesActive", &CurrencyAmount::isStripTrailingZeroesActive)
          .property({"stripTrailingZeroes", MetaType::Bool, "isStripTrailingZeroesActive", "", ""})
          .build();
  return info;
}

// Creates the object through dispatch::make, and moves the strings on so that they are not copied
// again.
std::shared_ptr<CurrencyAmount> newCurrencyAmount(double amount, std::string tokenKey,
                                                  std::string symbol, int displayDecimals,
                                                  bool stripTrailingZeroes) {
  return dispatch::make<CurrencyAmount>(amount, std::move(tokenKey), std::move(symbol),
                                        displayDecimals, stripTrailingZeroes);
}

core::json::JsonNode toJson(const CurrencyAmount& amount) {
  core::json::JsonNode out = core::json::JsonNode::object();
  // JSON has no number for NaN or infinity, hence the conversion in place of a plain assignment.
  out["amount"] = core::json::floatToJson(amount.getAmount());
  out["tokenKey"] = amount.getTokenKey();
  out["symbol"] = amount.getSymbol();
  out["displayDecimals"] = amount.getDisplayDecimals();
  out["stripTrailingZeroes"] = amount.isStripTrailingZeroesActive();
  return out;
}

}  // namespace services::currency
