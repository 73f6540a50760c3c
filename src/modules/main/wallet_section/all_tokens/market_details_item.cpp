/*
 * Holds one token's price and market figures and presents them to QML as read-only properties.
 * Money values become amount objects, built in setup() from the stored figures and the currency
 * format; change figures are handed out as plain numbers. Each setter follows the same order:
 * store the new figures, swap in new amounts, emit the signals, then release the old amounts. That
 * order keeps both the old and the new objects alive while bindings react.
 */
#include "modules/main/wallet_section/all_tokens/market_details_item.h"

#include <utility>

#include "dispatch/class_builder.h"
#include "modules/shared/wallet_account_item.h"

namespace modules::main::wallet_section::all_tokens {

namespace {

using dispatch::QVariant;

// Wraps the existing object by reference instead of making a new one. A null amount, as before
// setup(), gives an empty variant.
QVariant objectOf(const std::shared_ptr<services::currency::CurrencyAmount>& amount) {
  return amount ? QVariant(static_cast<const dispatch::QObjectBase&>(*amount)) : QVariant();
}

// Null entries are skipped because a setter called before setup() swaps out pointers that were
// never filled. The list holds its own shared pointers, so each amount lives at least until the
// loop ends.
void releaseAll(std::initializer_list<std::shared_ptr<services::currency::CurrencyAmount>> old) {
  for (const auto& amount : old)
    if (amount) amount->release();
}

}  // namespace

const dispatch::ClassInfo& MarketDetailsItem::staticClassInfo() {
  using dispatch::MetaType;
  using I = MarketDetailsItem;
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<I>("MarketDetailsItem")
          .signal("currencyPriceChanged")
          .signal("marketCapChanged")
          .signal("highDayChanged")
          .signal("lowDayChanged")
          .signal("changePctHourChanged")
          .signal("changePctDayChanged")
          .signal("changePct24hourChanged")
          .signal("change24hourChanged")
          .slot("currencyPrice", &I::currencyPrice)
          .slot("marketCap", &I::marketCap)
          .slot("highDay", &I::highDay)
          .slot("lowDay", &I::lowDay)
          .slot("changePctHour", &I::changePctHour)
          .slot("changePctDay", &I::changePctDay)
          .slot("changePct24hour", &I::changePct24hour)
          .slot("change24hour", &I::change24hour)
          .property(
              {"currencyPrice", MetaType::QVariant, "currencyPrice", "", "currencyPriceChanged"})
          .property({"marketCap", MetaType::QVariant, "marketCap", "", "marketCapChanged"})
          .property({"highDay", MetaType::QVariant, "highDay", "", "highDayChanged"})
          .property({"lowDay", MetaType::QVariant, "lowDay", "", "lowDayChanged"})
          .property(
              {"changePctHour", MetaType::QVariant, "changePctHour", "", "changePctHourChanged"})
          .property({"changePctDay", MetaType::QVariant, "changePctDay", "", "changePctDayChanged"})
          .property({"changePct24hour", MetaType::QVariant, "changePct24hour", "",
                     "changePct24hourChanged"})
          .property({"change24hour", MetaType::QVariant, "change24hour", "", "change24hourChanged"})
          .build();
  return info;
}

// Only stores the figures; the four amounts stay null until setup(), and currencyPriceItem() and
// marketCapItem() must not be called before then, as they dereference them.
MarketDetailsItem::MarketDetailsItem(std::string tokenKey, double price,
                                     const TokenMarketValuesDto& marketValues,
                                     CurrencyFormatDto format)
    : tokenKey_(std::move(tokenKey)),
      currencyFormat_(std::move(format)),
      tokenPrice_(price),
      tokenMarketValues_(marketValues) {}

void MarketDetailsItem::setup() {
  QObjectBase::setup();
  currencyPriceItem_ = amountOf(tokenPrice_);
  marketCapItem_ = amountOf(tokenMarketValues_.marketCap);
  highDayItem_ = amountOf(tokenMarketValues_.highDay);
  lowDayItem_ = amountOf(tokenMarketValues_.lowDay);
}

// Uses the stored format, so a setter that changes the format must store it before calling this.
MarketDetailsItem::AmountPtr MarketDetailsItem::amountOf(double value) const {
  return shared::currencyAmountToItem(value, currencyFormat_);
}

void MarketDetailsItem::release() {
  // The amounts go before the item's own object, the reverse of the order in setup().
  releaseAll({currencyPriceItem_, marketCapItem_, highDayItem_, lowDayItem_});
  QObjectBase::release();
}

QVariant MarketDetailsItem::currencyPrice() const {
  return objectOf(currencyPriceItem_);
}
QVariant MarketDetailsItem::marketCap() const {
  return objectOf(marketCapItem_);
}
QVariant MarketDetailsItem::highDay() const {
  return objectOf(highDayItem_);
}
QVariant MarketDetailsItem::lowDay() const {
  return objectOf(lowDayItem_);
}
// The four change figures do not depend on the currency format, which is why setCurrencyFormat()
// does not announce them.
QVariant MarketDetailsItem::changePctHour() const {
  return QVariant(tokenMarketValues_.changePctHour);
}
QVariant MarketDetailsItem::changePctDay() const {
  return QVariant(tokenMarketValues_.changePctDay);
}
QVariant MarketDetailsItem::changePct24hour() const {
  return QVariant(tokenMarketValues_.changePct24hour);
}
QVariant MarketDetailsItem::change24hour() const {
  return QVariant(tokenMarketValues_.change24hour);
}

bool MarketDetailsItem::shows(std::string_view tokenKey, double price,
                              const TokenMarketValuesDto& marketValues,
                              const CurrencyFormatDto& format) const {
  // The comparison is exact, without a tolerance for the price, and a NaN price never matches, not
  // even itself. The key has no setter, so an item that differs in its key cannot be updated to
  // match.
  return tokenKey_ == tokenKey && tokenPrice_ == price && tokenMarketValues_ == marketValues &&
         currencyFormat_ == format;
}

void MarketDetailsItem::setTokenPrice(double price) {
  tokenPrice_ = price;
  // When the price goes from 1.5 to 2, a handler of the signal already reads the amount of 2 while
  // the amount of 1.5 still exists; releasing it before the signal would leave bindings on a
  // released object.
  auto old = std::exchange(currencyPriceItem_, amountOf(price));
  emitSignal("currencyPriceChanged");
  releaseAll({old});
}

void MarketDetailsItem::setTokenMarketValues(const TokenMarketValuesDto& marketValues) {
  tokenMarketValues_ = marketValues;
  // All three amounts are replaced before the first signal, so a handler that reads several
  // properties never sees a mix of old and new figures.
  auto oldCap = std::exchange(marketCapItem_, amountOf(marketValues.marketCap));
  auto oldHigh = std::exchange(highDayItem_, amountOf(marketValues.highDay));
  auto oldLow = std::exchange(lowDayItem_, amountOf(marketValues.lowDay));
  // All seven signals go out even if only one figure differs, as nothing is compared here; a
  // caller can ask shows() first to avoid needless updates.
  for (const char* signal :
       {"marketCapChanged", "highDayChanged", "lowDayChanged", "changePctHourChanged",
        "changePctDayChanged", "changePct24hourChanged", "change24hourChanged"})
    emitSignal(signal);
  releaseAll({oldCap, oldHigh, oldLow});
}

void MarketDetailsItem::setCurrencyFormat(const CurrencyFormatDto& format) {
  currencyFormat_ = format;
  // The figures stay as they are and only their presentation changes, so every amount is rebuilt
  // from the stored numbers. The price is included here, unlike in setTokenMarketValues().
  auto oldPrice = std::exchange(currencyPriceItem_, amountOf(tokenPrice_));
  auto oldCap = std::exchange(marketCapItem_, amountOf(tokenMarketValues_.marketCap));
  auto oldHigh = std::exchange(highDayItem_, amountOf(tokenMarketValues_.highDay));
  auto oldLow = std::exchange(lowDayItem_, amountOf(tokenMarketValues_.lowDay));
  for (const char* signal :
       {"currencyPriceChanged", "marketCapChanged", "highDayChanged", "lowDayChanged"})
    emitSignal(signal);
  releaseAll({oldPrice, oldCap, oldHigh, oldLow});
}

// The item keeps its own copies of the key, figures and format, so the caller's records may change
// or go away afterwards.
std::shared_ptr<MarketDetailsItem> newMarketDetailsItem(std::string tokenKey, double price,
                                                        const TokenMarketValuesDto& marketValues,
                                                        CurrencyFormatDto format) {
  return dispatch::make<MarketDetailsItem>(std::move(tokenKey), price, marketValues,
                                           std::move(format));
}

}  // namespace modules::main::wallet_section::all_tokens
