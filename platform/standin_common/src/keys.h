#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "bip39.h"
#include "text.h"

// Deterministic key material of the stand-in: everything is derived from the
// recovery phrase (a standard one, bip39.h) or a private key by SHA-256, so the
// same phrase gives the same key uid, keys and addresses in every export and
// every run. It only looks like key material; it is not real cryptography.
namespace standin {

struct KeyMaterial {
  std::string seed;  // hex; never leaves the library
  std::string keyUid;
  std::string publicKey;  // "0x04" + 128 hex digits
  std::string address;
  std::string xpub;  // at m/44'/60'/0'
};

KeyMaterial keysFromMnemonic(std::string_view normalizedPhrase);
KeyMaterial keysFromPrivateKey(std::string_view privateKey);

// The extended public key's own path, and the paths of the profile's chat
// (whisper) key and of its database encryption key.
inline constexpr std::string_view walletRootPath = "m/44'/60'/0'";
inline constexpr std::string_view whisperPath = "m/43'/60'/1581'/0'/0";
inline constexpr std::string_view encryptionPath = "m/43'/60'/1581'/1'/0";

// {"publicKey", "address", "privateKey"} of one derivation path; from an extended public key
// there is no private key. At the whisper path the public key is the profile's chat key.
Json derivedAccount(const KeyMaterial& keys, std::string_view path);
// 32 bytes of the phrase for a label, as 64 hex digits without prefix; the
// private keys, chain codes and signatures of a card are made of these.
std::string deriveHex(const KeyMaterial& keys, std::string_view label);
std::string privateKeyAt(const KeyMaterial& keys, std::string_view path);  // "0x" + 64 hex
Json derivedAccountFromXpub(std::string_view xpub, std::string_view path);

std::string generateAlias(std::string_view publicKey);
bool isAlias(std::string_view text);
Json emojiHash(std::string_view publicKey);
int colorId(std::string_view publicKey);

// Reversible key encodings; each throws Failure for a text it cannot read.
std::string multiformatSerialize(std::string_view key, std::string_view base);
std::string multiformatDeserialize(std::string_view key, std::string_view base);
std::string compressPublicKey(std::string_view key);
std::string decompressPublicKey(std::string_view key);

}  // namespace standin
