#include "crypto.h"

#include <cryptopp/aes.h>
#include <cryptopp/gcm.h>
#include <cryptopp/keccak.h>
#include <cryptopp/misc.h>
#include <cryptopp/secblock.h>
#include <cryptopp/sha.h>
#include <sys/random.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>

namespace standin {

Bytes sha256(std::string_view data) {
  Bytes digest(CryptoPP::SHA256::DIGESTSIZE);
  CryptoPP::SHA256().CalculateDigest(
      digest.data(), reinterpret_cast<const CryptoPP::byte*>(data.data()), data.size());
  return digest;
}

Bytes keccak256(std::string_view data) {
  CryptoPP::Keccak_256 hash;
  Bytes digest(CryptoPP::Keccak_256::DIGESTSIZE);
  hash.CalculateDigest(digest.data(), reinterpret_cast<const CryptoPP::byte*>(data.data()),
                       data.size());
  return digest;
}

std::string toHex(const Bytes& bytes) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (auto byte : bytes) {
    out.push_back(digits[byte >> 4]);
    out.push_back(digits[byte & 15]);
  }
  return out;
}

std::string sha256Hex(std::string_view data) {
  return toHex(sha256(data));
}

static int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool fromHex(std::string_view hex, Bytes& out) {
  if (hex.size() % 2 != 0) return false;
  out.clear();
  out.reserve(hex.size() / 2);
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int high = hexValue(hex[i]);
    int low = hexValue(hex[i + 1]);
    if (high < 0 || low < 0) return false;
    out.push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  return true;
}

// The system's generator, as the kernel gives it (a long request may come in parts).
Bytes randomBytes(std::size_t count) {
  Bytes out(count);
  std::size_t filled = 0;
  while (filled < count) {
    const ssize_t got = getrandom(out.data() + filled, count - filled, 0);
    if (got < 0) {
      if (errno == EINTR) continue;
      throw std::runtime_error("no randomness");
    }
    filled += static_cast<std::size_t>(got);
  }
  return out;
}

std::string secretFingerprint(std::string_view secret) {
  return "sha256:" + sha256Hex(secret);
}

namespace {

using CryptoPP::SHA256;
using CryptoPP::word32;
using Digest = CryptoPP::FixedSizeSecBlock<CryptoPP::byte, SHA256::DIGESTSIZE>;
// SHA-256's chaining state and one message block, as the hash's own words.
using State = CryptoPP::FixedSizeSecBlock<word32, 8>;
using Block = CryptoPP::FixedSizeSecBlock<word32, 16>;

// The words of big-endian bytes, as SHA-256 reads its input.
void readWords(const CryptoPP::byte* bytes, word32* words, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i)
    words[i] = CryptoPP::GetWord<word32>(false, CryptoPP::BIG_ENDIAN_ORDER, bytes + 4 * i);
}

// HMAC-SHA256 with one key: the inner and outer hashes already fed their padded key blocks, so
// that each message costs only its own blocks. The working hashes are reused (assigned, not
// made anew) because each SHA-256 object wipes its buffers when it goes. The two keyed states
// are kept too, for messages of one digest (the iterations of PBKDF2).
class HmacSha256 {
 public:
  explicit HmacSha256(std::string_view key) {
    CryptoPP::FixedSizeSecBlock<CryptoPP::byte, SHA256::BLOCKSIZE> block;
    std::fill(block.begin(), block.end(), CryptoPP::byte{0});
    const auto* bytes = reinterpret_cast<const CryptoPP::byte*>(key.data());
    if (key.size() > SHA256::BLOCKSIZE)
      SHA256().CalculateDigest(block.begin(), bytes, key.size());
    else
      std::copy(bytes, bytes + key.size(), block.begin());
    for (auto& byte : block) byte ^= 0x36;
    innerPad_.Update(block.begin(), block.size());
    keyedState(block.begin(), innerKeyed_);
    for (auto& byte : block) byte ^= 0x36 ^ 0x5c;
    outerPad_.Update(block.begin(), block.size());
    keyedState(block.begin(), outerKeyed_);
  }

  // A new message, given in parts to update().
  void start() { inner_ = innerPad_; }
  void update(const CryptoPP::byte* data, std::size_t size) { inner_.Update(data, size); }

  // The HMAC of the message, into `digest`.
  void finish(Digest& digest) {
    inner_.Final(digest.begin());
    outer_ = outerPad_;
    outer_.Update(digest.begin(), digest.size());
    outer_.Final(digest.begin());
  }

  // The HMAC of a message of one digest, both as words: two compressions of one block each,
  // padded once by the caller (`block`'s words 8 to 15), with nothing counted, copied into a
  // buffer or turned into bytes between them.
  void ofDigest(Block& block, State& digest) const {
    State inner = innerKeyed_;
    std::copy(digest.begin(), digest.end(), block.begin());
    SHA256::Transform(inner.begin(), block.begin());
    digest = outerKeyed_;
    std::copy(inner.begin(), inner.end(), block.begin());
    SHA256::Transform(digest.begin(), block.begin());
  }

  // A block whose words 8 to 15 pad a message of one digest after a keyed block.
  static void padForDigest(Block& block) {
    std::fill(block.begin(), block.end(), word32{0});
    block[8] = 0x80000000u;
    block[15] = word32{SHA256::BLOCKSIZE * 8 + SHA256::DIGESTSIZE * 8};
  }

 private:
  static void keyedState(const CryptoPP::byte* padded, State& state) {
    Block words;
    readWords(padded, words.begin(), words.size());
    SHA256::InitState(state.begin());
    SHA256::Transform(state.begin(), words.begin());
  }

  SHA256 innerPad_;
  SHA256 outerPad_;
  SHA256 inner_;
  SHA256 outer_;
  State innerKeyed_;
  State outerKeyed_;
};

}  // namespace

// Our own loop rather than OpenSSL's PKCS5_PBKDF2_HMAC: OpenSSL 3 spends most of each iteration
// copying and wiping its contexts and allocating, while here an iteration is just HMAC's two
// compressions. The bytes are the standard's (the tests compare both), so stored records still
// verify.
Bytes pbkdf2(std::string_view password, const Bytes& salt, int iterations) {
  if (iterations < 1) throw std::runtime_error("password hashing failed");
  HmacSha256 hmac(password);
  // The one output block: U1 = HMAC(password, salt || INT(1)), Ui = HMAC(password, Ui-1).
  static constexpr CryptoPP::byte firstBlock[] = {0, 0, 0, 1};
  Digest first;
  hmac.start();
  hmac.update(salt.data(), salt.size());
  hmac.update(firstBlock, sizeof firstBlock);
  hmac.finish(first);
  State u;
  readWords(first.begin(), u.begin(), u.size());
  State t = u;
  Block block;
  HmacSha256::padForDigest(block);
  for (int i = 1; i < iterations; ++i) {
    hmac.ofDigest(block, u);
    for (std::size_t w = 0; w < t.size(); ++w) t[w] ^= u[w];
  }
  Bytes out(SHA256::DIGESTSIZE);
  for (std::size_t w = 0; w < t.size(); ++w)
    CryptoPP::PutWord(false, CryptoPP::BIG_ENDIAN_ORDER, out.data() + 4 * w, t[w]);
  return out;
}

bool equalInConstantTime(const Bytes& a, const Bytes& b) {
  return a.size() == b.size() && CryptoPP::VerifyBufsEqual(a.data(), b.data(), a.size());
}

static constexpr char base58Alphabet[] =
    "123456789ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz";

std::string base58Encode(const Bytes& bytes) {
  std::size_t zeros = 0;
  while (zeros < bytes.size() && bytes[zeros] == 0) ++zeros;
  // Base-58 digits, least significant first.
  std::vector<std::uint8_t> digits;
  for (std::size_t i = zeros; i < bytes.size(); ++i) {
    int carry = bytes[i];
    for (auto& digit : digits) {
      carry += digit * 256;
      digit = static_cast<std::uint8_t>(carry % 58);
      carry /= 58;
    }
    while (carry > 0) {
      digits.push_back(static_cast<std::uint8_t>(carry % 58));
      carry /= 58;
    }
  }
  std::string out(zeros, '1');
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) out.push_back(base58Alphabet[*it]);
  return out;
}

bool base58Decode(std::string_view text, Bytes& out) {
  std::size_t zeros = 0;
  while (zeros < text.size() && text[zeros] == '1') ++zeros;
  // Bytes, least significant first.
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = zeros; i < text.size(); ++i) {
    const char* found = std::char_traits<char>::find(base58Alphabet, 58, text[i]);
    if (found == nullptr) return false;
    int carry = static_cast<int>(found - base58Alphabet);
    for (auto& byte : bytes) {
      carry += byte * 58;
      byte = static_cast<std::uint8_t>(carry & 255);
      carry >>= 8;
    }
    while (carry > 0) {
      bytes.push_back(static_cast<std::uint8_t>(carry & 255));
      carry >>= 8;
    }
  }
  out.assign(zeros, 0);
  out.insert(out.end(), bytes.rbegin(), bytes.rend());
  return true;
}

namespace {

constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;

const CryptoPP::byte* bytesOf(std::string_view text) {
  return reinterpret_cast<const CryptoPP::byte*>(text.data());
}

}  // namespace

// AES-256-GCM: the nonce, the tag, then the cipher text.
std::string sealText(const Bytes& key, std::string_view plain) {
  if (key.size() != 32) throw std::runtime_error("a 32-byte key expected");
  const Bytes nonce = randomBytes(kNonceSize);
  std::string out(kNonceSize + kTagSize + plain.size(), '\0');
  auto* data = reinterpret_cast<CryptoPP::byte*>(out.data());
  std::copy(nonce.begin(), nonce.end(), data);
  try {
    CryptoPP::GCM<CryptoPP::AES>::Encryption cipher;
    cipher.SetKeyWithIV(key.data(), key.size(), nonce.data(), nonce.size());
    cipher.EncryptAndAuthenticate(data + kNonceSize + kTagSize, data + kNonceSize, kTagSize,
                                  nonce.data(), static_cast<int>(nonce.size()), nullptr, 0,
                                  bytesOf(plain), plain.size());
  } catch (const CryptoPP::Exception&) {
    throw std::runtime_error("sealing failed");
  }
  return out;
}

std::optional<std::string> openText(const Bytes& key, std::string_view sealed) {
  if (key.size() != 32 || sealed.size() < kNonceSize + kTagSize) return std::nullopt;
  const auto* data = bytesOf(sealed);
  const std::size_t length = sealed.size() - kNonceSize - kTagSize;
  std::string plain(length, '\0');
  auto* out = reinterpret_cast<CryptoPP::byte*>(plain.data());
  bool verified = false;
  try {
    CryptoPP::GCM<CryptoPP::AES>::Decryption cipher;
    cipher.SetKeyWithIV(key.data(), key.size(), data, kNonceSize);
    verified = cipher.DecryptAndVerify(out, data + kNonceSize, kTagSize, data,
                                       static_cast<int>(kNonceSize), nullptr, 0,
                                       data + kNonceSize + kTagSize, length);
  } catch (const CryptoPP::Exception&) {
    verified = false;
  }
  if (!verified) {
    CryptoPP::SecureWipeBuffer(out, plain.size());
    return std::nullopt;
  }
  return plain;
}

}  // namespace standin
