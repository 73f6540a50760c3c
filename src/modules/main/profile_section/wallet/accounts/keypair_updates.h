#pragma once

// The in-place changes the wallet settings make to their key-pair model when an account or key
// pair changes elsewhere. A key pair is found by its exact key uid (an empty one finds the group
// of watch-only accounts), an account by its address without regard to ASCII letter case. UI
// thread only.

#include <memory>
#include <string_view>

#include "modules/shared/keypair_model.h"
#include "services/currency/currency_amount.h"

namespace modules::main::profile_section::wallet::accounts {

using shared::KeyPairAccountItem;
using shared::KeyPairItem;
using shared::KeyPairModel;

// Every account of that address in every key pair.
void setBalanceForAddress(KeyPairModel& model, std::string_view address,
                          const std::shared_ptr<services::currency::CurrencyAmount>& amount);
// The first matching account of the key pair; empty values keep the old ones.
void updateAccountDetails(KeyPairModel& model, std::string_view keyUid, std::string_view address,
                          std::string_view name, std::string_view colorId, std::string_view emoji);
void updateAccountHiddenFromTotalBalance(KeyPairModel& model, std::string_view keyUid,
                                         std::string_view address, bool hideFromTotalBalance);
void makeKeypairFullyOperable(KeyPairModel& model, std::string_view keyUid);
void renameKeypairItem(KeyPairModel& model, std::string_view keyUid, std::string_view name);

struct KeyPairAndAccount {
  std::shared_ptr<KeyPairItem> keyPair;
  std::shared_ptr<KeyPairAccountItem> account;
};
// The first account, key pairs and accounts in order, of that address; both empty for none.
KeyPairAndAccount findKeyPairAndAccountByAddress(const KeyPairModel& model,
                                                 std::string_view address);

}  // namespace modules::main::profile_section::wallet::accounts
