// The card's actions, each on the inserted, paired card, under the
// simulator's lock. Key material comes from the derivation the backend
// stand-in uses, so a phrase gives the same keys on the card and in the
// backend.
#include <algorithm>
#include <array>
#include <utility>

#include "crypto.h"
#include "simulator.h"

namespace quenlet {

namespace {

using standin::KeyMaterial;
using standin::stringMember;

constexpr std::string_view eip1581Path = "m/43'/60'/1581'";
constexpr std::string_view walletPath = "m/44'/60'/0'/0/0";
// Parent of walletPath: adding "/0" to this path gives the wallet key's own path.
constexpr std::string_view walletRootKeyPath = "m/44'/60'/0'/0";

// Throws rather than returning false, so a caller can place it before any change. The CardError
// text reaches the client as the message of a -32000 reply.
void requirePinFormat(std::string_view pin) {
  if (!isDigits(pin, 6)) throw CardError("invalid pin: six digits expected");
}

void requirePukFormat(std::string_view puk) {
  if (!isDigits(puk, 12)) throw CardError("invalid puk: twelve digits expected");
}

// Anything but a JSON true counts as false, including a missing member, the number 1 or the string
// "true".
bool boolParam(const Json& params, const char* key) {
  auto it = params.find(key);
  return it != params.end() && it->is_boolean() && it->get<bool>();
}

// The privateKey member is present either way and holds an empty string when the private key is
// withheld, so callers get one shape for both cases.
Json keyPair(const KeyMaterial& keys, std::string_view path, bool withPrivateKey) {
  Json account = standin::derivedAccount(keys, path);
  return Json{{"address", account["address"]},
              {"publicKey", account["publicKey"]},
              {"privateKey", withPrivateKey ? standin::privateKeyAt(keys, path) : std::string()}};
}

// Starts from the pair at "m" without its private key, then puts keys.address in place of the
// derived address. That is the same value the export actions report as masterKeyAddress.
Json masterKey(const KeyMaterial& keys) {
  Json pair = keyPair(keys, "m", false);
  pair["address"] = keys.address;
  return pair;
}

// The wallet root path returns the xpub already held in the key material. Other paths get a value
// built from two derivations, whose labels differ by "chain/", joined as hex, decoded to bytes and
// encoded in base58 behind the "xpub" prefix.
std::string xpubAt(const KeyMaterial& keys, std::string_view path) {
  if (path == standin::walletRootPath) return keys.xpub;
  standin::Bytes bytes;
  standin::fromHex(standin::deriveHex(keys, "xpub/" + std::string(path)) +
                       standin::deriveHex(keys, "xpub/chain/" + std::string(path)),
                   bytes);
  return "xpub" + standin::base58Encode(bytes);
}

Json extendedKey(const KeyMaterial& keys, std::string_view path) {
  Json account = standin::derivedAccount(keys, path);
  return Json{{"address", account["address"]},
              {"publicKey", account["publicKey"]},
              {"chainCode", standin::deriveHex(keys, "chain/" + std::string(path))},
              {"xpub", xpubAt(keys, path)}};
}

// A card without keys has no accounts to derive, so its wallets list is empty even if paths are
// stored. Addresses and public keys are derived anew on each call; the card keeps only the paths.
Json metadataOf(const Card& card) {
  Json wallets = Json::array();
  if (card.keys) {
    for (const auto& path : card.walletPaths) {
      Json account = standin::derivedAccount(*card.keys, path);
      wallets.push_back(
          {{"path", path}, {"address", account["address"]}, {"publicKey", account["publicKey"]}});
    }
  }
  return Json{{"name", card.name}, {"wallets", std::move(wallets)}};
}

}  // namespace

Simulator::Handler Simulator::handlerOf(std::string_view action) {
  // The array size must grow with each row added, since a thirteenth row does not compile against
  // 12. perform() compares the returned pointer with factoryReset to decide whether to pair, so
  // the rows must name the handlers themselves.
  static constexpr std::array<std::pair<std::string_view, Handler>, 12> handlers = {{
      {"GetQuenletMetadata", &Simulator::getMetadata},
      {"StoreQuenletMetadata", &Simulator::storeMetadata},
      {"FactoryResetQuenlet", &Simulator::factoryReset},
      {"Load", &Simulator::load},
      {"Recover", &Simulator::recover},
      {"Login", &Simulator::login},
      {"ChangeQuenletPIN", &Simulator::changePin},
      {"ChangeQuenletPUK", &Simulator::changePuk},
      {"UnblockUsingPUK", &Simulator::unblock},
      {"ExportExtendedPublicKey", &Simulator::exportExtendedPublicKey},
      {"ExportPublicKey", &Simulator::exportPublicKey},
      {"Sign", &Simulator::sign},
  }};
  for (const auto& [name, handler] : handlers)
    if (name == action) return handler;
  // perform() turns this null into UnknownAction before it takes the lock or waits for a card.
  return nullptr;
}

// Handlers that dereference card_->keys call this first, because reading an empty optional is
// undefined.
void Simulator::requireKeys() const {
  if (!card_->keys) throw CardError("the quenlet has no keys");
}

// An empty keyUid skips the check. With a non-empty one the keys are dereferenced, so
// requireKeys() has to run before this.
void Simulator::checkKeyUid(const Json& params) const {
  const std::string keyUid = stringMember(params, "keyUid");
  if (!keyUid.empty() && keyUid != card_->keys->keyUid) throw CardError("wrong key uid");
}

// Needs no keys, so factoryReset() and recover() can call it on an empty card. An empty quenletUid
// matches whichever card is inserted.
void Simulator::checkQuenletUid(const Json& params) const {
  const std::string uid = stringMember(params, "quenletUid");
  if (!uid.empty() && uid != card_->instanceUID) throw CardError("wrong quenlet");
}

// A wrong PIN takes one attempt; with none left the PIN is blocked until the
// PUK unblocks it.
void Simulator::verifyPin(std::string_view pin) {
  Card& card = *card_;
  // The PUK is tested first, so a card with both counters at 0 reports the PUK, in line with
  // libraryStateLocked(). Neither of these refusals costs an attempt.
  if (card.pukRemaining == 0) throw CardError("blocked puk");
  if (card.pinRemaining == 0) throw CardError("blocked pin");
  if (!standin::passwordMatches(card.pin, pin)) {
    // The check above guarantees at least one attempt here, so the counter cannot go below 0. A
    // wrong PIN also ends an authorization gained earlier.
    --card.pinRemaining;
    authorized_ = false;
    throw CardError("wrong pin");
  }
  // Success restores the full count, so only wrong PINs in a row add up to a block.
  card.pinRemaining = pinAttempts;
  authorized_ = true;
}

// Reads the keys unchecked: callers must have keys on the card and must have settled authorization
// already. With everything false, only the encryption and whisper pairs are returned; these two
// carry private keys in both modes.
Json Simulator::exportedKeys(bool everything, std::string_view xpubPath) const {
  const KeyMaterial& keys = *card_->keys;
  Json out = Json::object();
  if (everything) out["eip1581"] = keyPair(keys, eip1581Path, false);
  out["encryptionPrivateKey"] = keyPair(keys, standin::encryptionPath, true);
  if (everything) {
    out["masterKey"] = masterKey(keys);
    out["walletKey"] = keyPair(keys, walletPath, false);
    out["walletRootKey"] = keyPair(keys, walletRootKeyPath, false);
  }
  out["whisperPrivateKey"] = keyPair(keys, standin::whisperPath, true);
  // The extended key only when a path asks for it.
  if (everything && !xpubPath.empty()) out["extendedPublicKey"] = extendedKey(keys, xpubPath);
  return out;
}

Json Simulator::getMetadata(const Json& params) {
  const std::string pin = stringMember(params, "pin");
  // The PIN is optional here: without one the metadata is returned and authorized_ stays as it
  // was. A PIN that is given counts as a real attempt, and a wrong one fails the whole call. On an
  // empty card it is ignored.
  if (card_->keys && !pin.empty()) verifyPin(pin);
  return metadataOf(*card_);
}

Json Simulator::storeMetadata(const Json& params) {
  requireKeys();
  verifyPin(stringMember(params, "pin"));
  // Replaces the name and the path list as a whole; nothing is merged with the old metadata.
  card_->name = stringMember(params, "name");
  card_->walletPaths = standin::stringListMember(params, "paths");
  return Json::object();
}

Json Simulator::factoryReset(const Json& params) {
  checkQuenletUid(params);
  // A passing state, signalled before the wipe. perform() signals the resulting state when the
  // handler returns, which is then "empty-quenlet".
  emitStatusLocked("factory-resetting");
  Card& card = *card_;
  card.keys.reset();
  card.pin = {};
  card.puk = {};
  card.pinRemaining = pinAttempts;
  card.pukRemaining = pukAttempts;
  card.name.clear();
  card.walletPaths.clear();
  // An empty string marks a free slot, so this frees the slots without changing their number. The
  // pairings of other computers are lost too.
  std::fill(card.pairings.begin(), card.pairings.end(), "");
  // Uses the card's instanceUID, which the reset leaves in place, to drop this computer's entry
  // from the pairings file. A leftover key would match no slot and make the next connection fail.
  forgetPairingLocked(params);
  authorized_ = false;
  pairing_ = Pairing::Unknown;
  return Json::object();
}

// Load and Recover: an empty card gets the keys of a phrase, a PIN, a PUK and
// its metadata; Recover also reloads a card that holds the phrase's own key
// (so the phrase unblocks it).
Json Simulator::writeKeys(const Json& params, bool reload) {
  if (card_->keys && !reload) throw CardError("the quenlet is not empty");
  const std::string pin = stringMember(params, "pin");
  const std::string puk = stringMember(params, "puk");
  // The checks from here to the key uid comparison come before the first write to the card, so a
  // rejected request leaves the card as it was.
  requirePinFormat(pin);
  requirePukFormat(puk);
  KeyMaterial keys;
  try {
    keys = standin::keysFromMnemonic(standin::normalizeMnemonic(stringMember(params, "mnemonic")));
  } catch (const standin::Failure& failure) {
    // Rethrown as CardError so that a bad phrase becomes a card error reply; answer() does not
    // catch Failure itself.
    throw CardError(failure.what());
  }
  // Reached with keys present only when reload is true. The phrase must then lead to the keys
  // already on the card, so a different phrase cannot replace them.
  if (card_->keys && card_->keys->keyUid != keys.keyUid) throw CardError("wrong key uid");
  Card& card = *card_;
  card.keys = std::move(keys);
  card.pin = standin::hashPassword(pin, secretIterations);
  card.puk = standin::hashPassword(puk, secretIterations);
  card.pinRemaining = pinAttempts;
  card.pukRemaining = pukAttempts;
  card.name = stringMember(params, "metadataName");
  card.walletPaths = standin::stringListMember(params, "metadataPaths");
  // Whoever supplied the phrase also chose the new PIN, so the card counts as authorized without a
  // verifyPin() call.
  authorized_ = true;
  return Json{{"keys", exportedKeys(true, standin::walletRootPath)}};
}

Json Simulator::load(const Json& params) {
  return writeKeys(params, false);
}

Json Simulator::recover(const Json& params) {
  // Only the quenlet uid is compared here. writeKeys() does the key check itself, against the
  // phrase rather than a keyUid parameter.
  checkQuenletUid(params);
  return writeKeys(params, true);
}

Json Simulator::login(const Json& params) {
  requireKeys();
  checkKeyUid(params);
  verifyPin(stringMember(params, "pin"));
  // xPubPath has an effect only together with extendedResponse; exportedKeys() ignores the path
  // otherwise.
  return Json{{"keys", exportedKeys(boolParam(params, "extendedResponse"),
                                    stringMember(params, "xPubPath"))}};
}

Json Simulator::changePin(const Json& params) {
  requireKeys();
  checkQuenletUid(params);
  checkKeyUid(params);
  const std::string newPin = stringMember(params, "newPin");
  // Checked before verifyPin(), so a malformed new PIN cannot cost an attempt or change the
  // authorization.
  requirePinFormat(newPin);
  verifyPin(stringMember(params, "pin"));
  card_->pin = standin::hashPassword(newPin, secretIterations);
  return Json::object();
}

Json Simulator::changePuk(const Json& params) {
  requireKeys();
  checkQuenletUid(params);
  checkKeyUid(params);
  const std::string newPuk = stringMember(params, "newPuk");
  requirePukFormat(newPuk);
  // The PIN, not the old PUK, permits the change. pukRemaining is left alone, so earlier wrong
  // PUKs still count.
  verifyPin(stringMember(params, "pin"));
  card_->puk = standin::hashPassword(newPuk, secretIterations);
  return Json::object();
}

// A wrong PUK takes one attempt; a spent PUK blocks the card until a factory
// reset.
Json Simulator::unblock(const Json& params) {
  requireKeys();
  checkQuenletUid(params);
  checkKeyUid(params);
  const std::string newPin = stringMember(params, "newPin");
  // A badly formed new PIN is refused before the PUK is compared and so takes no PUK attempt.
  requirePinFormat(newPin);
  Card& card = *card_;
  // The PIN counter is not looked at, so the PUK can set a new PIN even while the PIN is not
  // blocked.
  if (card.pukRemaining == 0) throw CardError("blocked puk");
  if (!standin::passwordMatches(card.puk, stringMember(params, "puk"))) {
    --card.pukRemaining;
    authorized_ = false;
    throw CardError("wrong puk");
  }
  card.pin = standin::hashPassword(newPin, secretIterations);
  // Both counters return to full, and the caller is authorized without presenting the new PIN.
  card.pinRemaining = pinAttempts;
  card.pukRemaining = pukAttempts;
  authorized_ = true;
  return Json::object();
}

Json Simulator::exportExtendedPublicKey(const Json& params) {
  requireKeys();
  checkKeyUid(params);
  verifyPin(stringMember(params, "pin"));
  std::string path = stringMember(params, "path");
  // Without a path the wallet root is exported, for which xpubAt() returns the stored xpub.
  if (path.empty()) path = standin::walletRootPath;
  return Json{{"extendedPublicKey", extendedKey(*card_->keys, path)},
              {"masterKeyAddress",
               boolParam(params, "exportMasterAddr") ? card_->keys->address : std::string()}};
}

Json Simulator::exportPublicKey(const Json& params) {
  requireKeys();
  checkKeyUid(params);
  verifyPin(stringMember(params, "pin"));
  // One flag covers the whole list; the exported pairs keep the order of the requested paths,
  // repeats included.
  const bool withPrivateKeys = boolParam(params, "exportPrivate");
  Json keys = Json::array();
  for (const auto& path : standin::stringListMember(params, "paths"))
    keys.push_back(keyPair(*card_->keys, path, withPrivateKeys));
  return Json{{"masterKeyAddress",
               boolParam(params, "exportMasterAddr") ? card_->keys->address : std::string()},
              {"exportedKeys", std::move(keys)}};
}

Json Simulator::sign(const Json& params) {
  requireKeys();
  checkKeyUid(params);
  std::string hash = stringMember(params, "txHash");
  // The prefix is optional: a 66-character "0x" hash shrinks to 64 characters, which must decode
  // as 32 bytes. Removing it also gives both spellings the same label below.
  if (hash.rfind("0x", 0) == 0) hash.erase(0, 2);
  standin::Bytes bytes;
  if (hash.size() != 64 || !standin::fromHex(hash, bytes))
    throw CardError("invalid transaction hash");
  // Comes after the hash check, so an invalid hash takes no PIN attempt.
  verifyPin(stringMember(params, "pin"));
  // The label ties the result to path and hash, with separate prefixes for r and s. The same keys,
  // path and hash therefore give the same signature each time.
  const std::string label = stringMember(params, "path") + "/" + hash;
  const std::string s = standin::deriveHex(*card_->keys, "sign/s/" + label);
  // The low bit of the last character of s, so v is 0 or 1: '7' gives 55 - 48 = 7 and so 1, '4'
  // gives 0.
  return Json{{"r", standin::deriveHex(*card_->keys, "sign/r/" + label)},
              {"s", s},
              {"v", (s.back() - '0') & 1}};
}

}  // namespace quenlet
