#pragma once

// One row of the wallet's activity history ("ActivityEntry"): the backend's entry record with its
// two amounts in whole token units, the main amount for display, the transaction identity as a
// small object of its own ("TransactionIdentity"), the NFT name and image that arrive later and
// the highlight of a new entry. Everything QML reads is derived from the record on each read;
// the controller changes only the status, the NFT name and image, and recomputes the amounts,
// each change announced.
// UI thread only.

#include <memory>
#include <string>
#include <utility>

#include "backend/activity/activity_records.h"
#include "dispatch/qobject_base.h"
#include "services/currency/currency_amount.h"

namespace services::currency {
class Service;
}
namespace services::token {
class Service;
}

namespace modules::main::wallet_section::activity {

using backend::activity::ActivityEntryDto;
using backend::activity::ActivityStatus;

// Where an entry's amounts and display formats come from; either may be missing.
struct AmountSources {
  services::token::Service* tokenService = nullptr;
  services::currency::Service* currencyService = nullptr;
};

class TransactionIdentity : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  explicit TransactionIdentity(backend::activity::TransactionIdentityPtr identity)
      : identity_(std::move(identity)) {}

  // Without an identity: chain 0 and empty texts.
  std::int64_t getChainId() const { return identity_ ? identity_->chainId : 0; }
  std::string getHash() const { return identity_ ? identity_->hash : std::string(); }
  std::string getAddress() const { return identity_ ? identity_->address : std::string(); }

 private:
  backend::activity::TransactionIdentityPtr identity_;
};

struct Amounts {
  double inAmount = 0;
  double outAmount = 0;
};

class ActivityEntry : public dispatch::QObjectBase {
  MIRVOK_QOBJECT

 public:
  ActivityEntry(ActivityEntryDto metadata, Amounts extradata,
                std::shared_ptr<services::currency::CurrencyAmount> amountCurrency);
  void release() override;

  const ActivityEntryDto& metadata() const { return metadata_; }
  const Amounts& extradata() const { return extradata_; }
  // Receive and Mint read the in side, every other type the out side.
  bool isIncoming() const;

  bool isMultiTransaction() const;
  bool isPendingTransaction() const;
  std::string getId() const { return metadata_.key; }
  std::shared_ptr<TransactionIdentity> getTransaction() const { return transaction_; }
  std::string getSender() const;
  std::string getRecipient() const;
  std::string getInSymbol() const { return metadata_.symbolIn.value_or(""); }
  std::string getOutSymbol() const { return metadata_.symbolOut.value_or(""); }
  std::string getSymbol() const { return isIncoming() ? getInSymbol() : getOutSymbol(); }
  std::int64_t getTimestamp() const { return metadata_.timestamp; }
  int getStatus() const { return static_cast<int>(metadata_.activityStatus); }
  std::int64_t getChainIdIn() const { return metadata_.chainIdIn.value_or(0); }
  std::int64_t getChainIdOut() const { return metadata_.chainIdOut.value_or(0); }
  std::int64_t getChainId() const { return isIncoming() ? getChainIdIn() : getChainIdOut(); }
  bool getIsNFT() const;
  const std::string& getNftName() const { return nftName_; }
  const std::string& getNftImageUrl() const { return nftImageURL_; }
  int getTxType() const { return static_cast<int>(metadata_.activityType); }
  std::string getTokenInAddress() const;
  std::string getTokenOutAddress() const;
  std::string getTokenAddress() const {
    return isIncoming() ? getTokenInAddress() : getTokenOutAddress();
  }
  std::string getTokenID() const;
  double getOutAmount() const { return extradata_.outAmount; }
  double getInAmount() const { return extradata_.inAmount; }
  double getAmount() const { return isIncoming() ? getInAmount() : getOutAmount(); }
  std::shared_ptr<services::currency::CurrencyAmount> getAmountCurrency() const {
    return amountCurrency_;
  }
  std::string getCommunityId() const { return metadata_.communityId.value_or(""); }
  std::string getApprovalSpender() const;
  std::string getInteractedContractAddress() const;
  bool getHighlight() const { return highlight_; }
  void doneHighlighting();

  // The controller's changes, each announced.
  void setNftName(std::string name);
  void setNftImageUrl(std::string url);
  void setStatus(ActivityStatus status);
  // In place; `amount`, `inAmount` and `outAmount` each announced when its value changed.
  void setExtradata(Amounts amounts);
  // A new amount, announced with amountCurrencyChanged. The old one is handed back, for the
  // caller to release once QML is done with it (QML may still hold it).
  [[nodiscard]] std::shared_ptr<services::currency::CurrencyAmount> replaceAmountCurrency(
      std::shared_ptr<services::currency::CurrencyAmount> amount);

 private:
  ActivityEntryDto metadata_;
  Amounts extradata_;
  std::shared_ptr<TransactionIdentity> transaction_;
  std::shared_ptr<services::currency::CurrencyAmount> amountCurrency_;
  std::shared_ptr<services::currency::CurrencyAmount> noAmount_;
  std::string nftName_;
  std::string nftImageURL_;
  bool highlight_ = false;
};

using ActivityEntryPtr = std::shared_ptr<ActivityEntry>;

// The token key the token service knows: the chain, "-" and the address (the zero address
// without one).
std::string activityTokenKey(const backend::activity::ActivityToken& token);
Amounts computeAmounts(const ActivityEntryDto& record, const AmountSources& sources);
std::shared_ptr<services::currency::CurrencyAmount> buildAmountCurrency(
    const ActivityEntryDto& record, const AmountSources& sources);
// Nothing for a MultiTransaction record (logged).
ActivityEntryPtr newActivityEntry(const ActivityEntryDto& record, const AmountSources& sources);

}  // namespace modules::main::wallet_section::activity
