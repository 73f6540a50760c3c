/*
 * Reads key pairs and saved addresses, each by two routes: from a parsed JsonNode, leniently, or
 * straight from a JsonReader. Both routes first fill a plain record through its field table and
 * then meet in keypairFromRead or savedAddressFromRead, so checks and adjustments placed there
 * apply to both. getOperability then sums up a finished key pair's accounts.
 */
#include "services/accounts/dto/keypair.h"

#include <optional>
#include <string_view>

#include "core/error.h"
#include "core/json/field_table.h"
#include "core/logging/log.h"
#include "services/accounts/dto/keypair_readers.h"

namespace services::accounts {
namespace {

namespace json = core::json;
using json::field;
using json::JsonReader;

bool isKnownKeypairType(std::string_view type) {
  return type == "profile" || type == "seed" || type == "key";
}

// The accounts of a key pair; of another kind than a list or null they are held back until the
// key pair's type is logged, so that the failure comes after it.
struct KeypairAccounts {
  std::vector<wallet_account::WalletAccountPtr> list;
  // Set for a value that is neither a list nor null; keypairFromRead turns it into the exception.
  bool otherKind = false;
};

void readKeypairAccounts(JsonReader& r, KeypairAccounts& accounts) {
  // Cleared first, so the result holds only what this value contains, even if the target was
  // filled before.
  accounts = {};
  switch (json::peekValueKind(r)) {
    case json::JsonValueKind::Array: {
      // The walk consumes the list, hence the return past the skipValue below. Each account is
      // read directly into a new last element.
      json::ArrayWalk walk(r);
      while (walk.next()) wallet_account::readWalletAccount(r, accounts.list.emplace_back());
      return;
    }
    case json::JsonValueKind::Null:
      break;
    default:
      accounts.otherKind = true;
      break;
  }
  // Null and the other kinds still have to be consumed, or the reader would not stand at the next
  // member of the key pair.
  json::skipValue(r);
}

// A key pair as the backend writes it.
struct BackendKeypair {
  std::string keyUid;
  std::string name;
  std::string keypairType;
  std::string derivedFrom;
  std::int64_t lastUsedDerivationIndex = 0;
  std::string syncedFrom;
  bool removed = false;
  std::string extendedPublicKey;
  std::string coldWalletType;
  KeypairAccounts accounts;
};

constexpr auto describeRecord(json::RecordTag<BackendKeypair>) {
  using R = BackendKeypair;
  return json::record<R>(
      "KeypairDto:ObjectType", field("key-uid", &R::keyUid), field("name", &R::name),
      field("type", &R::keypairType), field("derived-from", &R::derivedFrom),
      field("last-used-derivation-index", &R::lastUsedDerivationIndex),
      field("synced-from", &R::syncedFrom), field("removed", &R::removed),
      field("xpub", &R::extendedPublicKey), field("cold-wallet", &R::coldWalletType),
      field("accounts", &R::accounts, readKeypairAccounts));
}

}  // namespace

constexpr auto describeRecord(json::RecordTag<SavedAddressDto>) {
  using R = SavedAddressDto;
  return json::record<R>("SavedAddressDto:ObjectType", field("name", &R::name),
                         field("address", &R::address),
                         field("mixedcaseAddress", &R::mixedcaseAddress), field("ens", &R::ens),
                         field("colorId", &R::colorId), field("isTest", &R::isTest),
                         field("removed", &R::removed), field("createdAt", &R::createdAt));
}

namespace {

std::shared_ptr<KeypairDto> keypairFromRead(BackendKeypair read) {
  // An unknown type is only logged and the key pair is kept with it. A removed key pair is not
  // checked.
  if (!read.removed && !isKnownKeypairType(read.keypairType)) {
    LOG_ERROR(core::logging::noTopic, "unknown keypair type", "kpType", read.keypairType);
  }
  // For type "abc" with accounts 5, the type is logged first and then this raises; with removed
  // true only the exception remains. With accounts null the key pair is built with an empty list.
  if (read.accounts.otherKind) throw core::ValueError("keypair accounts: array or null expected");
  auto keypair = std::make_shared<KeypairDto>();
  keypair->keyUid = std::move(read.keyUid);
  keypair->name = std::move(read.name);
  keypair->keypairType = std::move(read.keypairType);
  keypair->derivedFrom = std::move(read.derivedFrom);
  keypair->lastUsedDerivationIndex = read.lastUsedDerivationIndex;
  keypair->syncedFrom = std::move(read.syncedFrom);
  keypair->accounts = std::move(read.accounts.list);
  keypair->removed = read.removed;
  keypair->extendedPublicKey = std::move(read.extendedPublicKey);
  keypair->coldWalletType = std::move(read.coldWalletType);
  return keypair;
}

std::shared_ptr<SavedAddressDto> savedAddressFromRead(SavedAddressDto read) {
  auto entry = std::make_shared<SavedAddressDto>(std::move(read));
  // Done here so that both routes give the same form: "blue" becomes "BLUE".
  entry->colorId = toUpperUtf8(entry->colorId);
  return entry;
}

}  // namespace

// Lenient reading does not rule out an exception: keypairFromRead still raises for accounts of the
// wrong kind.
std::shared_ptr<KeypairDto> toKeypairDto(const JsonNode& json) {
  return keypairFromRead(json::readLeniently<BackendKeypair>(json));
}

void readKeypairDto(json::JsonReader& r, std::shared_ptr<KeypairDto>& keypair) {
  BackendKeypair read;
  json::readValue(r, read);
  // Assigned only once reading and checking have succeeded, so after an exception the caller's
  // pointer is unchanged.
  keypair = keypairFromRead(std::move(read));
}

std::shared_ptr<SavedAddressDto> toSavedAddressDto(const JsonNode& json) {
  return savedAddressFromRead(json::readLeniently<SavedAddressDto>(json));
}

void readSavedAddressDto(json::JsonReader& r, std::shared_ptr<SavedAddressDto>& entry) {
  SavedAddressDto read;
  json::readValue(r, read);
  entry = savedAddressFromRead(std::move(read));
}

std::string getOperability(const KeypairDto& keypair) {
  // Two passes, because "no" outranks "partially" wherever it stands: "partially" then "no" gives
  // "no", which a single pass returning the first match would miss. Null accounts are passed over,
  // any other text counts as operable, and a key pair without accounts is "fully".
  for (const auto& account : keypair.accounts)
    if (account && account->operable == "no") return "no";
  for (const auto& account : keypair.accounts)
    if (account && account->operable == "partially") return "partially";
  return "fully";
}

}  // namespace services::accounts
