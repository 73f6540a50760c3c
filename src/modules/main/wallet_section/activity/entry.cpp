/*
 * Turns a backend activity record into a row that QML can read, and keeps that row current.
 * newActivityEntry computes the two side amounts and the display amount, then hands both to the
 * ActivityEntry it creates. Both computations go through activityTokenKey and amountOf, so a token
 * is scaled the same way in each. The getters read the stored record and amounts, with isIncoming
 * choosing the side that stands for the whole entry. The setters store first and emit afterwards,
 * using the signal names that staticClassInfo ties to the properties. The entry releases the
 * objects it holds before itself.
 */
#include "modules/main/wallet_section/activity/entry.h"

#include <cmath>

#include "core/logging/log.h"
#include "dispatch/class_builder.h"
#include "modules/shared/wallet_account_item.h"
#include "services/currency/service.h"
#include "services/token/service.h"

namespace modules::main::wallet_section::activity {

namespace {

using backend::activity::ActivityToken;
using backend::activity::ActivityType;
using backend::activity::Address;
using backend::activity::PayloadType;
using backend::activity::TransferType;
using core::types::UInt256;

// A missing address becomes an empty text, so the getters built on this need no check of their
// own.
std::string addressText(const std::optional<Address>& address) {
  return address ? backend::activity::addressToHex(*address) : std::string();
}

std::string tokenAddressText(const std::optional<ActivityToken>& token) {
  return token ? addressText(token->address) : std::string();
}

// The amount in whole units when the token is known with decimals, else the raw amount.
double amountOf(std::string_view key, const UInt256& amount, const AmountSources& sources) {
  if (sources.tokenService != nullptr) {
    const auto token = sources.tokenService->getTokenByKey(key);
    // With 6 decimals an amount of 1500000 becomes 1.5. An unknown token, or one with 0 decimals,
    // falls through to the plain conversion and gives 1500000.
    if (token && token->decimals != 0)
      return services::currency::toFloatWithDecimals(token->decimals, amount);
  }
  return core::types::toFloat(amount);
}

double sideAmount(const std::optional<ActivityToken>& token, const UInt256& amount,
                  const AmountSources& sources) {
  // A side with neither token nor amount is plainly zero and skips the lookup. A non-zero amount
  // without a token goes on with an empty key.
  if (!token && amount.isZero()) return 0.0;
  return amountOf(token ? activityTokenKey(*token) : std::string(), amount, sources);
}

}  // namespace

const dispatch::ClassInfo& TransactionIdentity::staticClassInfo() {
  // Built once, on the first call; later calls return a reference to the same object.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<TransactionIdentity>("TransactionIdentity")
          .property("chainId", &TransactionIdentity::getChainId, "")
          .property("hash", &TransactionIdentity::getHash, "")
          .property("address", &TransactionIdentity::getAddress, "")
          .build();
  return info;
}

const dispatch::ClassInfo& ActivityEntry::staticClassInfo() {
  using dispatch::MetaType;
  using dispatch::PropertyDefinition;
  using E = ActivityEntry;
  // The last argument of a property names the signal that announces its change, and must match the
  // text passed to emitSignal. An empty one marks a value that none of the setters touches, such
  // as id or timestamp.
  static const dispatch::ClassInfo info =
      dispatch::ClassBuilder<E>("ActivityEntry")
          .signal("statusChanged")
          .signal("nftNameChanged")
          .signal("nftImageUrlChanged")
          .signal("highlightChanged")
          .signal("amountCurrencyChanged")
          .signal("amountChanged")
          .signal("inAmountChanged")
          .signal("outAmountChanged")
          .slot("doneHighlighting", &E::doneHighlighting)
          .slot("isMultiTransaction", &E::isMultiTransaction)
          .slot("isPendingTransaction", &E::isPendingTransaction)
          .property(PropertyDefinition{"isMultiTransaction", MetaType::Bool, "isMultiTransaction",
                                       "", ""})
          .property(PropertyDefinition{"isPendingTransaction", MetaType::Bool,
                                       "isPendingTransaction", "", ""})
          .property("id", &E::getId, "")
          .property("transaction", &E::getTransaction, "")
          .property("sender", &E::getSender, "")
          .property("recipient", &E::getRecipient, "")
          .property("inSymbol", &E::getInSymbol, "")
          .property("outSymbol", &E::getOutSymbol, "")
          .property("symbol", &E::getSymbol, "")
          .property("timestamp", &E::getTimestamp, "")
          .property("status", &E::getStatus, "statusChanged")
          .property("chainIdIn", &E::getChainIdIn, "")
          .property("chainIdOut", &E::getChainIdOut, "")
          .property("chainId", &E::getChainId, "")
          .slot("getIsNFT", &E::getIsNFT)
          .property(PropertyDefinition{"isNFT", MetaType::Bool, "getIsNFT", "", ""})
          // The write accessors are named but no slot answers them: a write changes nothing.
          .slot("getNftName", &E::getNftName)
          .property(PropertyDefinition{"nftName", MetaType::QString, "getNftName", "setNftName",
                                       "nftNameChanged"})
          .slot("getNftImageUrl", &E::getNftImageUrl)
          .property(PropertyDefinition{"nftImageUrl", MetaType::QString, "getNftImageUrl",
                                       "setNftImageUrl", "nftImageUrlChanged"})
          .property("txType", &E::getTxType, "")
          .property("tokenInAddress", &E::getTokenInAddress, "")
          .property("tokenOutAddress", &E::getTokenOutAddress, "")
          .property("tokenAddress", &E::getTokenAddress, "")
          .slot("getTokenID", &E::getTokenID)
          .property(PropertyDefinition{"tokenID", MetaType::QString, "getTokenID", "", ""})
          .property("outAmount", &E::getOutAmount, "outAmountChanged")
          .property("inAmount", &E::getInAmount, "inAmountChanged")
          .property("amount", &E::getAmount, "amountChanged")
          .property("amountCurrency", &E::getAmountCurrency, "amountCurrencyChanged")
          .property("communityId", &E::getCommunityId, "")
          .property("approvalSpender", &E::getApprovalSpender, "")
          .property("interactedContractAddress", &E::getInteractedContractAddress, "")
          .property("highlight", &E::getHighlight, "highlightChanged")
          .build();
  return info;
}

// The order of the members matters: metadata_ is declared first, so it has taken over the argument
// before transaction_ and highlight_ read from it. Reading the parameter there instead would find
// a moved-from record.
ActivityEntry::ActivityEntry(ActivityEntryDto metadata, Amounts extradata,
                             std::shared_ptr<services::currency::CurrencyAmount> amountCurrency)
    : metadata_(std::move(metadata)),
      extradata_(extradata),
      transaction_(dispatch::make<TransactionIdentity>(metadata_.transaction)),
      amountCurrency_(std::move(amountCurrency)),
      noAmount_(services::currency::newCurrencyAmount(0, "", "", 0, true)),
      highlight_(metadata_.isNew) {}

// Releases the held objects before the base. The checks allow for an empty pointer, which the
// constructor and replaceAmountCurrency both accept for the amount. An amount already swapped out
// is not released here, as it belongs to the caller of replaceAmountCurrency.
void ActivityEntry::release() {
  if (transaction_) transaction_->release();
  if (amountCurrency_) amountCurrency_->release();
  if (noAmount_) noAmount_->release();
  QObjectBase::release();
}

// buildAmountCurrency repeats this test on the bare record. Change both together, or amount and
// amountCurrency would describe different sides.
bool ActivityEntry::isIncoming() const {
  return metadata_.activityType == ActivityType::Receive ||
         metadata_.activityType == ActivityType::Mint;
}

// newActivityEntry refuses such records, so an entry made through it answers false.
bool ActivityEntry::isMultiTransaction() const {
  return metadata_.payloadType == PayloadType::MultiTransaction;
}

bool ActivityEntry::isPendingTransaction() const {
  return metadata_.payloadType == PayloadType::PendingTransaction;
}

std::string ActivityEntry::getSender() const {
  return addressText(metadata_.sender);
}
std::string ActivityEntry::getRecipient() const {
  return addressText(metadata_.recipient);
}

// A record without a transfer type counts as not an NFT.
bool ActivityEntry::getIsNFT() const {
  return metadata_.transferType && (*metadata_.transferType == TransferType::Erc721 ||
                                    *metadata_.transferType == TransferType::Erc1155);
}

std::string ActivityEntry::getTokenInAddress() const {
  return tokenAddressText(metadata_.tokenIn);
}
std::string ActivityEntry::getTokenOutAddress() const {
  return tokenAddressText(metadata_.tokenOut);
}

// Converts the hexadecimal id of the entry's main side to decimal text, so 1f reads as "31". The
// result is empty for a multi-transaction, a missing token or id, and text that cannot be parsed.
std::string ActivityEntry::getTokenID() const {
  if (isMultiTransaction()) {
    LOG_ERROR(core::logging::noTopic, "getTokenID: ActivityEntry is not a transaction");
    return {};
  }
  const auto& token = isIncoming() ? metadata_.tokenIn : metadata_.tokenOut;
  if (!token || !token->tokenId) return {};
  try {
    return core::types::toDecimal(core::types::fromHex(*token->tokenId));
  } catch (const std::exception&) {
    return {};  // not hexadecimal text
  }
}

std::string ActivityEntry::getApprovalSpender() const {
  return addressText(metadata_.approvalSpender);
}

std::string ActivityEntry::getInteractedContractAddress() const {
  return addressText(metadata_.interactedContractAddress);
}

// The early return keeps a repeated call from emitting highlightChanged again.
void ActivityEntry::doneHighlighting() {
  if (!highlight_) return;
  highlight_ = false;
  emitSignal("highlightChanged");
}

// Emits even when the name is the same as before, unlike setExtradata, which compares first.
void ActivityEntry::setNftName(std::string name) {
  nftName_ = std::move(name);
  emitSignal("nftNameChanged");
}

void ActivityEntry::setNftImageUrl(std::string url) {
  nftImageURL_ = std::move(url);
  emitSignal("nftImageUrlChanged");
}

// The record is updated before the signal, so a handler that reads the status again gets the new
// one.
void ActivityEntry::setStatus(ActivityStatus status) {
  metadata_.activityStatus = status;
  emitSignal("statusChanged");
}

void ActivityEntry::setExtradata(Amounts amounts) {
  // A NaN stays the same NaN: only a value that reads differently is announced.
  const auto differs = [](double a, double b) {
    // NaN compares unequal even to itself, so without the second test a NaN amount would be
    // announced on every recomputation. A step from NaN to a number still counts as a change.
    return a != b && !(std::isnan(a) && std::isnan(b));
  };
  // Taken before extradata_ is overwritten, because getAmount reads from it.
  const double amount = getAmount();
  const bool in = differs(extradata_.inAmount, amounts.inAmount);
  const bool out = differs(extradata_.outAmount, amounts.outAmount);
  extradata_ = amounts;
  // The sides first: a binding to `amount` that also reads a side sees both new.
  if (in) emitSignal("inAmountChanged");
  if (out) emitSignal("outAmountChanged");
  // For an incoming entry, a new in amount emits inAmountChanged and then amountChanged, while a
  // new out amount alone emits only outAmountChanged.
  if (differs(amount, getAmount())) emitSignal("amountChanged");
}

std::shared_ptr<services::currency::CurrencyAmount> ActivityEntry::replaceAmountCurrency(
    std::shared_ptr<services::currency::CurrencyAmount> amount) {
  // The new amount is in place before the signal, so a binding that reads again gets it, while the
  // old one stays alive in the returned pointer.
  auto old = std::exchange(amountCurrency_, std::move(amount));
  emitSignal("amountCurrencyChanged");
  return old;
}

// amountOf and getCurrencyFormat look tokens up by this text, so its form must match their keys. A
// token without an address still gets a full key; only a missing token is given an empty one.
std::string activityTokenKey(const ActivityToken& token) {
  return std::to_string(token.chainId) + "-" +
         (token.address ? backend::activity::addressToHex(*token.address)
                        : std::string(services::token::kZeroAddress));
}

// Each side is scaled by its own token, so the two may use different decimals. The result suits
// both a new entry and setExtradata on an existing one.
Amounts computeAmounts(const ActivityEntryDto& record, const AmountSources& sources) {
  Amounts amounts;
  amounts.inAmount = sideAmount(record.tokenIn, record.amountIn, sources);
  amounts.outAmount = sideAmount(record.tokenOut, record.amountOut, sources);
  return amounts;
}

std::shared_ptr<services::currency::CurrencyAmount> buildAmountCurrency(
    const ActivityEntryDto& record, const AmountSources& sources) {
  const bool incoming =
      record.activityType == ActivityType::Receive || record.activityType == ActivityType::Mint;
  // Both references point into the record, so nothing is copied and they hold only as long as the
  // record does.
  const auto& token = incoming ? record.tokenIn : record.tokenOut;
  const UInt256& amount = incoming ? record.amountIn : record.amountOut;
  const std::string key = token ? activityTokenKey(*token) : std::string();
  const double value = amountOf(key, amount, sources);
  // Without a currency service the format carries just the key and an empty symbol.
  const auto format = sources.currencyService != nullptr
                          ? sources.currencyService->getCurrencyFormat(key)
                          : services::currency::newCurrencyFormatDto(key, "");
  try {
    return shared::currencyAmountToItem(value, format);
  } catch (const std::exception& error) {
    LOG_ERROR(core::logging::noTopic, "unusable currency format", "key", key, "error",
              error.what());
    // A format that cannot be used does not cost the row its amount: the computed value and the
    // format's symbol are kept.
    return services::currency::newCurrencyAmount(value, key, format.symbol, 0, true);
  }
}

ActivityEntryPtr newActivityEntry(const ActivityEntryDto& record, const AmountSources& sources) {
  const Amounts amounts = computeAmounts(record, sources);
  // Callers must expect a null result. The test comes before buildAmountCurrency, so no amount
  // object is made that lacks an entry to release it.
  if (record.payloadType == PayloadType::MultiTransaction) {
    LOG_ERROR(core::logging::noTopic, "MultiTransaction - old type - not supported anymore");
    return nullptr;
  }
  // The entry takes over the new amount object and releases it in its own release.
  return dispatch::make<ActivityEntry>(record, amounts, buildAmountCurrency(record, sources));
}

}  // namespace modules::main::wallet_section::activity
