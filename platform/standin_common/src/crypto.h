#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Digest, random and encoding helpers of the stand-in. They stand in for the
// maker's key handling and are not real cryptography (see README.md).
namespace standin {

using Bytes = std::vector<std::uint8_t>;

Bytes sha256(std::string_view data);
// Keccak-256 as Ethereum uses it (rate 136, padding 0x01), for address checksums.
Bytes keccak256(std::string_view data);
std::string toHex(const Bytes& bytes);
// Lower-case hex of the SHA-256 of `data`: 64 digits.
std::string sha256Hex(std::string_view data);
// False when the text is not an even number of hex digits.
bool fromHex(std::string_view hex, Bytes& out);

Bytes randomBytes(std::size_t count);

// What a recorder of the stand-ins keeps of a secret: "sha256:" and the digest of the text, so
// that a test can tell which value was sent without the recorder holding it.
std::string secretFingerprint(std::string_view secret);

// Salted PBKDF2-HMAC-SHA256 (one 32-byte block), the stored form of a profile password. Throws
// when `iterations` is below 1.
Bytes pbkdf2(std::string_view password, const Bytes& salt, int iterations);
bool equalInConstantTime(const Bytes& a, const Bytes& b);

// AES-256-GCM with a fresh 12-byte nonce: nonce, tag and cipher text in one binary text. For
// what the library keeps in files that must not hold a secret in the clear.
std::string sealText(const Bytes& key, std::string_view plain);
// The plain text, or nothing when the text was not sealed with this key or was changed.
std::optional<std::string> openText(const Bytes& key, std::string_view sealed);

std::string base58Encode(const Bytes& bytes);
bool base58Decode(std::string_view text, Bytes& out);

}  // namespace standin
