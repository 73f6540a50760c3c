/*
 * Turns a recovery phrase or a private key into one hex seed and hashes that seed with a different
 * label for each value it hands out, so equal input gives equal keys and no state is kept between
 * calls. Accounts below the wallet branch are hashed from the xpub instead, so a holder of the
 * xpub alone gets the same public key and address. The alias, emoji and colour functions pick by
 * digest bytes of the public key, and the last functions carry key bytes between hexadecimal and
 * base58 text.
 */
#include "keys.h"

#include <array>
#include <cctype>
#include <cstdint>

#include "crypto.h"

namespace standin {

namespace {

// The seeds given here are hex text, so the newline marks where the seed ends and two different
// pairs of seed and label never hash the same text.
std::string derive(std::string_view seed, std::string_view label) {
  return sha256Hex(std::string(seed) + "\n" + std::string(label));
}

// Two digests of 64 digits each, made different by the label's ending, give 2 + 2 + 128 = 132
// characters.
std::string publicKeyFor(std::string_view seed, std::string_view label) {
  return "0x04" + derive(seed, std::string(label) + "/x") + derive(seed, std::string(label) + "/y");
}

// Keeps the first 40 of the digest's 64 digits, the 20 bytes of an address.
std::string addressFor(std::string_view seed, std::string_view label) {
  return "0x" + derive(seed, label).substr(0, 40);
}

KeyMaterial keysFromSeed(std::string seed) {
  KeyMaterial keys;
  keys.keyUid = "0x" + derive(seed, "key-uid");
  keys.publicKey = publicKeyFor(seed, "chat-key");
  keys.address = addressFor(seed, "master");
  Bytes xpubBytes;
  // Two digests joined are 128 digits, so 64 bytes go into the base58 text.
  fromHex(derive(seed, "xpub") + derive(seed, "xpub/chain"), xpubBytes);
  keys.xpub = "xpub" + base58Encode(xpubBytes);
  // Moved last, because each derivation above still reads the seed.
  keys.seed = std::move(seed);
  return keys;
}

// The closing slash matters: the path m/44'/60'/0' itself is not below the branch and is derived
// from the seed.
constexpr std::string_view walletBranch = "m/44'/60'/0'/";

std::string stripHexPrefix(std::string_view key) {
  if (key.size() >= 2 && key[0] == '0' && (key[1] == 'x' || key[1] == 'X')) key.remove_prefix(2);
  return std::string(key);
}

Bytes hexKeyBytes(std::string_view key) {
  Bytes bytes;
  std::string hex = stripHexPrefix(key);
  // A bare "0x" is refused like an empty text, as no digits are left after the prefix.
  if (hex.empty() || !fromHex(hex, bytes)) throw Failure("invalid public key format");
  return bytes;
}

}  // namespace

KeyMaterial keysFromMnemonic(std::string_view normalizedPhrase) {
  return keysFromSeed(sha256Hex("mirvok-standin-seed\n" + std::string(normalizedPhrase)));
}

KeyMaterial keysFromPrivateKey(std::string_view privateKey) {
  Bytes bytes;
  std::string hex = stripHexPrefix(privateKey);
  // Counted after the prefix is gone, and the seed hashes the same stripped text, so a key gives
  // the same result with and without "0x".
  if (hex.size() != 64 || !fromHex(hex, bytes)) throw Failure("invalid private key");
  return keysFromSeed(sha256Hex("mirvok-standin-private-key\n" + hex));
}

Json derivedAccount(const KeyMaterial& keys, std::string_view path) {
  // The wallet branch derives through the extended public key, so deriving
  // from the phrase and from the key at m/44'/60'/0' agree.
  if (path.substr(0, walletBranch.size()) == walletBranch) {
    Json account = derivedAccountFromXpub(keys.xpub, path);
    // The xpub cannot yield a private key, so this member comes from the seed.
    account["privateKey"] = privateKeyAt(keys, path);
    return account;
  }
  // The "path/" prefix keeps a caller's path apart from fixed labels such as "master" or "xpub".
  const std::string label = "path/" + std::string(path);
  return Json{{"publicKey", path == whisperPath ? keys.publicKey : publicKeyFor(keys.seed, label)},
              {"address", addressFor(keys.seed, label)},
              {"privateKey", privateKeyAt(keys, path)}};
}

std::string deriveHex(const KeyMaterial& keys, std::string_view label) {
  return derive(keys.seed, label);
}

// The ending gives a digest of its own; without it the address at the same path would show the
// key's first 40 digits.
std::string privateKeyAt(const KeyMaterial& keys, std::string_view path) {
  return "0x" + derive(keys.seed, "path/" + std::string(path) + "/private-key");
}

Json derivedAccountFromXpub(std::string_view xpub, std::string_view path) {
  std::string seed = sha256Hex("mirvok-standin-xpub\n" + std::string(xpub));
  return Json{{"publicKey", publicKeyFor(seed, path)}, {"address", addressFor(seed, path)}};
}

namespace {
constexpr std::array<const char*, 16> adjectives = {
    "Amber", "Brave", "Calm", "Daring", "Eager", "Fancy", "Gentle", "Happy",
    "Icy",   "Jolly", "Kind", "Lively", "Merry", "Noble", "Quiet",  "Rapid"};
constexpr std::array<const char*, 16> animals = {
    "Albatross", "Badger", "Cheetah", "Dolphin", "Eagle",  "Falcon",  "Gazelle", "Heron",
    "Ibis",      "Jaguar", "Koala",   "Lynx",    "Marmot", "Narwhal", "Otter",   "Puffin"};
}  // namespace

std::string generateAlias(std::string_view publicKey) {
  if (publicKey.empty()) return {};
  // One byte picks each word: bytes 18, 5 and 33 give 2, 5 and 1, so "Calm Fancy Badger". Both
  // adjectives may be the same word.
  auto digest = sha256("mirvok-standin-alias\n" + std::string(publicKey));
  return std::string(adjectives[digest[0] % 16]) + " " + adjectives[digest[1] % 16] + " " +
         animals[digest[2] % 16];
}

bool isAlias(std::string_view text) {
  std::vector<std::string> words;
  std::string current;
  for (char c : text) {
    // Splitting at each space keeps empty words, so a space at the end makes a fourth word and a
    // doubled one an empty word, and neither text passes.
    if (c == ' ') {
      words.push_back(current);
      current.clear();
    } else {
      current.push_back(c);
    }
  }
  words.push_back(current);
  if (words.size() != 3) return false;
  auto in = [](const auto& list, const std::string& word) {
    for (auto entry : list)
      if (word == entry) return true;
    return false;
  };
  return in(adjectives, words[0]) && in(adjectives, words[1]) && in(animals, words[2]);
}

Json emojiHash(std::string_view publicKey) {
  static constexpr std::array<const char*, 16> emojis = {
      "\xF0\x9F\x98\x80", "\xF0\x9F\x90\xB6", "\xF0\x9F\x8D\x8E", "\xF0\x9F\x9A\x80",
      "\xF0\x9F\x8C\x9F", "\xF0\x9F\x8E\xB8", "\xF0\x9F\x90\x99", "\xF0\x9F\x8C\xB5",
      "\xF0\x9F\x8D\x95", "\xF0\x9F\x8E\x88", "\xF0\x9F\x90\xA2", "\xF0\x9F\x8C\x88",
      "\xF0\x9F\x8D\xA9", "\xF0\x9F\x8E\xB2", "\xF0\x9F\x90\x9D", "\xF0\x9F\x8C\xBB"};
  // Called only to throw for a key that is not hexadecimal; the bytes are not used.
  hexKeyBytes(publicKey);
  auto digest = sha256("mirvok-standin-emoji\n" + std::string(publicKey));
  Json list = Json::array();
  // Uses the first 14 of the digest's 32 bytes, one for each emoji.
  for (int i = 0; i < 14; ++i) list.push_back(emojis[digest[i] % 16]);
  return list;
}

int colorId(std::string_view publicKey) {
  hexKeyBytes(publicKey);
  return sha256("mirvok-standin-color\n" + std::string(publicKey))[0] % 32;
}

std::string multiformatSerialize(std::string_view key, std::string_view base) {
  if (base != "z") throw Failure("unsupported multibase: " + std::string(base));
  return "z" + base58Encode(hexKeyBytes(key));
}

// Here `base` names the form of the answer, while the key itself must be base58 text starting with
// "z".
std::string multiformatDeserialize(std::string_view key, std::string_view base) {
  if (base != "f") throw Failure("unsupported multibase: " + std::string(base));
  Bytes bytes;
  if (key.size() < 2 || key[0] != 'z' || !base58Decode(key.substr(1), bytes))
    throw Failure("invalid multiformat key");
  return "f" + toHex(bytes);
}

std::string compressPublicKey(std::string_view key) {
  // These two bytes mark the text as made here; decompressPublicKey demands them and cuts them
  // off. The key bytes follow whole, so a 65-byte key becomes 67 bytes before encoding.
  Bytes bytes = {0xe7, 0x01};
  auto keyBytes = hexKeyBytes(key);
  bytes.insert(bytes.end(), keyBytes.begin(), keyBytes.end());
  return "z" + base58Encode(bytes);
}

std::string decompressPublicKey(std::string_view key) {
  // A compressed key in hexadecimal ("0x02" or "0x03" and the 32 bytes of x) gets a made-up y,
  // the same for the same key: not the curve's point.
  if (key.size() == 68 && key.substr(0, 3) == "0x0" && (key[3] == '2' || key[3] == '3')) {
    Bytes x;
    if (!fromHex(key.substr(4), x)) throw Failure("invalid compressed key");
    // The whole key text is hashed, so "0x02" and "0x03" with the same x get a different y.
    return "0x04" + std::string(key.substr(4)) + derive(key, "y");
  }
  Bytes bytes;
  // At least three bytes are needed, so that one is left after the two-byte mark; the size is
  // tested before those bytes are read.
  if (key.size() < 2 || key[0] != 'z' || !base58Decode(key.substr(1), bytes) || bytes.size() < 3 ||
      bytes[0] != 0xe7 || bytes[1] != 0x01)
    throw Failure("invalid compressed key");
  return "0x" + toHex(Bytes(bytes.begin() + 2, bytes.end()));
}

}  // namespace standin
