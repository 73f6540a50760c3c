/*
 * Changes accounts and key pairs inside an existing key-pair model, so a small update needs no
 * rebuild of the list. The functions walk the model's key pairs and their accounts and call the
 * setters of the items they find. A key uid or address that matches nothing leaves the model as it
 * was.
 */
#include "modules/main/profile_section/wallet/accounts/keypair_updates.h"

#include "global/text_helpers.h"

namespace modules::main::profile_section::wallet::accounts {

namespace {

std::shared_ptr<KeyPairItem> keypairOf(const KeyPairModel& model, std::string_view keyUid) {
  for (const auto& item : model.items())
    if (item->getKeyUid() == keyUid) return item;
  return nullptr;
}

bool sameAddress(const KeyPairAccountItem& account, std::string_view address) {
  // Addresses may arrive in mixed case or all lower case: "0xAB" and "0xab" are the same account
  // here.
  return global::equalsIgnoringAsciiCase(account.getAddress(), address);
}

}  // namespace

void setBalanceForAddress(KeyPairModel& model, std::string_view address,
                          const std::shared_ptr<services::currency::CurrencyAmount>& amount) {
  // No early exit: the same address can stand in more than one key pair, and every copy has to
  // show the new balance.
  for (const auto& keypair : model.items())
    for (const auto& account : keypair->accounts().items())
      if (sameAddress(*account, address)) account->setBalance(amount);
}

void updateAccountDetails(KeyPairModel& model, std::string_view keyUid, std::string_view address,
                          std::string_view name, std::string_view colorId, std::string_view emoji) {
  const auto keypair = keypairOf(model, keyUid);
  if (!keypair) return;
  for (const auto& account : keypair->accounts().items()) {
    if (!sameAddress(*account, address)) continue;
    // Empty means "not given", so a name, colour or emoji cannot be cleared through this function.
    if (!name.empty()) account->setName(name);
    if (!colorId.empty()) account->setColorId(colorId);
    if (!emoji.empty()) account->setEmoji(emoji);
    return;
  }
}

void updateAccountHiddenFromTotalBalance(KeyPairModel& model, std::string_view keyUid,
                                         std::string_view address, bool hideFromTotalBalance) {
  const auto keypair = keypairOf(model, keyUid);
  if (!keypair) return;
  // Unlike the update of details, this does not stop at the first match; each account of that
  // address in the key pair gets the flag.
  for (const auto& account : keypair->accounts().items())
    if (sameAddress(*account, address)) account->setHideFromTotalBalance(hideFromTotalBalance);
}

void makeKeypairFullyOperable(KeyPairModel& model, std::string_view keyUid) {
  const auto keypair = keypairOf(model, keyUid);
  if (!keypair) return;
  for (const auto& account : keypair->accounts().items()) account->setOperability("fully");
  // Emitted once after the loop, so a handler that looks at the accounts finds all of them already
  // set.
  keypair->emitSignal("operabilityChanged");
}

void renameKeypairItem(KeyPairModel& model, std::string_view keyUid, std::string_view name) {
  if (const auto keypair = model.findItemByKeyUid(keyUid)) keypair->setName(name);
}

KeyPairAndAccount findKeyPairAndAccountByAddress(const KeyPairModel& model,
                                                 std::string_view address) {
  for (const auto& keypair : model.items())
    for (const auto& account : keypair->accounts().items())
      if (sameAddress(*account, address)) return {keypair, account};
  // Both pointers are null here, so callers test one of them before use.
  return {};
}

}  // namespace modules::main::profile_section::wallet::accounts
