#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "keys.h"
#include "text.h"

// The logged-in profile's key pairs with their accounts and its watch-only accounts, kept in
// wallet/<key uid>.json beside its chains: "keypairs" (each with its "accounts") and
// "watchOnlyAccounts". An account's place in the user's order is its "position"; the wallet's
// accounts (the chat account aside) are numbered 0, 1, 2, ... after every change. The fixed
// capacities bound what the file can hold.
namespace standin {

inline constexpr std::int64_t kMaxWalletAccounts = 20;  // of key pairs, the chat account aside
inline constexpr std::int64_t kMaxKeypairs = 5;
inline constexpr std::int64_t kMaxWatchOnlyAccounts = 20;

inline constexpr std::string_view kDefaultWalletPath = "m/44'/60'/0'/0/0";

// Stores a new profile's key pair: "type" "profile", derived from the master address, with the
// wallet account at the default wallet path (position 0) and the chat account. `quenlet` is the
// card's account data of a profile on the card (its addresses and keys are taken), else null.
// Whatever the folder kept of a profile of that key uid before goes. The key store keeps the
// key pair's public record too.
void seedProfileKeypair(const KeyMaterial& keys, const Json& account, const Json& quenlet);
// The profile's key pair in its wallet file, rebuilt from the key store's record when the file
// lost it (moved aside as unreadable, say); false when neither holds it.
bool ensureProfileKeypair(std::string_view keyUid);

// The logged-in profile's wallet as stored.
Json loggedInWallet();
// Changes the logged-in profile's wallet in place under the store's lock and writes it back;
// `change` must not call the store itself.
void changeLoggedInWallet(const std::function<void(Json& wallet)>& change);

// The key pairs and watch-only accounts of a wallet (made empty arrays when missing).
Json& keypairsOf(Json& wallet);
Json& watchOnlyAccountsOf(Json& wallet);
const Json& keypairsOf(const Json& wallet);
const Json& watchOnlyAccountsOf(const Json& wallet);
// The key pair of a key uid, or null.
Json* findKeypair(Json& wallet, std::string_view keyUid);
const Json* findKeypair(const Json& wallet, std::string_view keyUid);
// The account of an address among the key pairs' and the watch-only accounts, or null.
const Json* findWalletAccount(const Json& wallet, std::string_view address);

std::int64_t walletAccountCount(const Json& wallet);
// The position an account added now takes: after every other.
std::int64_t nextPosition(const Json& wallet);
// Numbers the wallet's accounts 0, 1, 2, ... in the order of their positions (equal positions in
// the order of the file).
void compactPositions(Json& wallet);

// "0x" and 40 hex digits.
bool isAddress(std::string_view text);
// Addresses compare without ASCII case.
bool sameAddress(std::string_view a, std::string_view b);
// The address with its EIP-55 checksum capitals: a letter is upper case where the hex digit at
// its place of the Keccak-256 of the lower-case address is 8 or more. Any other text is
// answered as it is.
std::string checksumAddress(std::string_view address);

// An account as the backend lists it.
struct AccountFields {
  std::string address;
  std::string keyUid;
  bool wallet = false;
  bool chat = false;
  std::string type;
  std::string path;
  std::string publicKey;
  std::string name;
  std::string emoji;
  std::string colorId;
  bool hidden = false;
  std::string operable = "fully";
  std::int64_t position = 0;
};
Json accountRecord(const AccountFields& fields);

// The failure "invalid password" unless `password` is the one the logged-in profile's login
// accepts.
void checkLoggedInPassword(std::string_view password);

}  // namespace standin
