// A key pair the profile learns of from a paired device: stored with its one account as sync
// leaves it (known, its keys not on this device: "operable" "no"), then announced in the
// "messages.new" with "keypairs" that sync sends.

#include "bip39.h"
#include "keys.h"
#include "libmirvok_keypair_hooks.h"
#include "messaging/peer_support.h"
#include "text.h"
#include "wallet/wallet_accounts.h"

namespace standin {
namespace {

Json seedKeypair(const Json& request) {
  const std::string seed = stringMember(request, "seed");
  const std::string key = stringMember(request, "key");
  // The two sides are equal when both are empty or both are given, so this one comparison refuses
  // both cases.
  if (seed.empty() == key.empty()) throw Failure("give exactly one of \"seed\" and \"key\"");
  const bool fromPhrase = !seed.empty();
  const KeyMaterial keys =
      fromPhrase ? keysFromMnemonic(normalizeMnemonic(seed)) : keysFromPrivateKey(key);
  AccountFields account;
  account.keyUid = keys.keyUid;
  account.type = fromPhrase ? "seed" : "key";
  account.name = stringMember(request, "accountName");
  account.operable = "no";
  // A phrase gives a tree of keys, so its account is the one derived at the default wallet path. A
  // private key has no tree: its account is the key's own address, and the path stays unset.
  if (fromPhrase) {
    account.path = std::string(kDefaultWalletPath);
    const Json derived = derivedAccount(keys, account.path);
    account.address = stringMember(derived, "address");
    account.publicKey = stringMember(derived, "publicKey");
  } else {
    account.address = keys.address;
    account.publicKey = keys.publicKey;
  }
  Json stored;
  changeLoggedInWallet([&](Json& wallet) {
    // Both checks come before the key pair is added, so a duplicate throws without leaving half a
    // record. The address is checked too, since another key pair may already have that account.
    if (findKeypair(wallet, keys.keyUid) != nullptr) throw Failure("keypair already exists");
    if (findWalletAccount(wallet, account.address) != nullptr)
      throw Failure("account already exists");
    account.position = nextPosition(wallet);
    Json keypair{{"key-uid", keys.keyUid},
                 {"name", stringMember(request, "name")},
                 {"type", account.type},
                 {"derived-from", keys.address},
                 {"last-used-derivation-index", 0},
                 {"synced-from", "paired device"},
                 {"removed", false},
                 {"xpub", fromPhrase ? keys.xpub : std::string()},
                 {"cold-wallet", ""},
                 {"accounts", Json::array({accountRecord(account)})}};
    // Copied before the move below, which empties keypair; the caller needs the record for the
    // signal and the return value.
    stored = keypair;
    keypairsOf(wallet).push_back(std::move(keypair));
  });
  return stored;
}

}  // namespace
}  // namespace standin

// Stores first and announces after, so a key pair that can't be stored returns null and causes no
// signal. On success the caller gets the same record that the signal carries.
MIRVOK_EXPORT char* standin_seed_keypair(const char* keypairJson) {
  using namespace standin;
  try {
    const Json stored = seedKeypair(parseObject(arg(keypairJson)));
    emitMessagesNew(Json{{"keypairs", Json::array({stored})}});
    return toCText(stored.dump());
  } catch (...) {
    return nullptr;
  }
}
