// The stand-ins' sealed texts and digests: the same bytes as OpenSSL's AES-256-GCM (nonce, tag,
// cipher text) and SHA-256, so that what a store sealed before still opens, and the other way.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <memory>
#include <string>

#include "crypto.h"

namespace standin_test {
namespace {

using standin::Bytes;

// A sealed text is the nonce, then the tag, then the cipher text, so it is 12 + 16 = 28 bytes
// longer than the plain text.
constexpr std::size_t kNonceSize = 12;
constexpr std::size_t kTagSize = 16;

using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The pointer refers to the caller's characters and carries no length, so the size has to be
// passed along separately.
const unsigned char* bytesOf(std::string_view text) {
  return reinterpret_cast<const unsigned char*>(text.data());
}

// Builds the whole sealed layout in one buffer. The cipher text goes in at offset 28, and the tag
// fills the gap at offset 12 last, since GCM has it ready only after the final step.
std::string opensslSeal(const Bytes& key, const Bytes& nonce, std::string_view plain) {
  std::string out(kNonceSize + kTagSize + plain.size(), '\0');
  auto* data = reinterpret_cast<unsigned char*>(out.data());
  // The nonce has to be in place before the init call, which reads it from the start of this
  // buffer. Twelve bytes is the default GCM nonce length, so no length is set.
  std::copy(nonce.begin(), nonce.end(), data);
  Context context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  int size = 0;
  EXPECT_EQ(EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), data), 1);
  EXPECT_EQ(EVP_EncryptUpdate(context.get(), data + kNonceSize + kTagSize, &size, bytesOf(plain),
                              static_cast<int>(plain.size())),
            1);
  EXPECT_EQ(EVP_EncryptFinal_ex(context.get(), data + kNonceSize + kTagSize + size, &size), 1);
  EXPECT_EQ(EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, data + kNonceSize),
            1);
  return out;
}

// Needs at least 28 bytes, because the length below is an unsigned subtraction. The caller asserts
// the size of the sealed text first.
std::optional<std::string> opensslOpen(const Bytes& key, std::string_view sealed) {
  const auto* data = bytesOf(sealed);
  const std::size_t length = sealed.size() - kNonceSize - kTagSize;
  std::string plain(length, '\0');
  auto* out = reinterpret_cast<unsigned char*>(plain.data());
  // A copy, because the control call takes a pointer to non-const data.
  Bytes tag(data + kNonceSize, data + kNonceSize + kTagSize);
  Context context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  int size = 0;
  // The order matters: the expected tag must be set before the final step, which is where GCM
  // compares it. A wrong key or changed data fails there, although plain bytes were already
  // written to the buffer.
  if (EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, key.data(), data) != 1 ||
      EVP_DecryptUpdate(context.get(), out, &size, data + kNonceSize + kTagSize,
                        static_cast<int>(length)) != 1 ||
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag.data()) != 1 ||
      EVP_DecryptFinal_ex(context.get(), out + size, &size) != 1) {
    return std::nullopt;
  }
  return plain;
}

std::string opensslSha256(std::string_view text) {
  Bytes digest(32);
  unsigned int size = 0;
  EXPECT_EQ(EVP_Digest(text.data(), text.size(), digest.data(), &size, EVP_sha256(), nullptr), 1);
  return standin::toHex(digest);
}

// `size` bytes of a pattern, with a NUL in the middle once there is a middle.
std::string patterned(std::size_t size, int seed) {
  std::string text;
  // With seed 3 the bytes run 3, 34, 65 and so on, wrapping at 256. Neighbouring seeds differ in
  // every byte but the NUL, so the two test keys are distinct.
  for (std::size_t i = 0; i < size; ++i) text.push_back(static_cast<char>((i * 31 + seed) & 255));
  if (size > 1) text[size / 2] = '\0';
  return text;
}

TEST(StandinSealing, TextsOpenBothWaysWithOpensslAndATamperedOneDoesNot) {
  const std::string keyText = patterned(32, 3);
  const Bytes key(keyText.begin(), keyText.end());
  const std::string otherText = patterned(32, 4);
  const Bytes otherKey(otherText.begin(), otherText.end());
  // The sizes cover empty text and both sides of the 16-byte AES block.
  for (std::size_t size : {0, 1, 15, 16, 17, 1000}) {
    const std::string plain = patterned(size, 11);
    const std::string ours = standin::sealText(key, plain);
    ASSERT_EQ(ours.size(), kNonceSize + kTagSize + size);
    EXPECT_EQ(opensslOpen(key, ours), plain) << size;
    EXPECT_EQ(standin::openText(key, ours), plain) << size;

    // The size seeds the nonce, so no two rounds seal under the same key with the same nonce.
    const std::string nonceText = patterned(kNonceSize, static_cast<int>(size));
    const std::string theirs = opensslSeal(key, Bytes(nonceText.begin(), nonceText.end()), plain);
    EXPECT_EQ(standin::openText(key, theirs), plain) << size;

    EXPECT_EQ(standin::openText(otherKey, theirs), std::nullopt) << size;
    // One position each in the nonce, the tag and the cipher text. For size 0 the last is 28, just
    // past the end, and is skipped.
    for (std::size_t at : {std::size_t{0}, kNonceSize, kNonceSize + kTagSize + size / 2}) {
      if (at >= theirs.size()) continue;
      std::string tampered = theirs;
      tampered[at] = static_cast<char>(tampered[at] ^ 1);
      EXPECT_EQ(standin::openText(key, tampered), std::nullopt) << size << " at " << at;
    }
  }
  // At 27 bytes there is no room for nonce and tag, so opening gives nullopt instead of reading
  // past the end. Sealing with a key of the wrong length throws.
  EXPECT_EQ(standin::openText(key, std::string(kNonceSize + kTagSize - 1, 'x')), std::nullopt);
  EXPECT_THROW(standin::sealText(Bytes(16), "text"), std::runtime_error);
}

TEST(StandinSealing, DigestsAndComparisonsAreTheStandardOnes) {
  // SHA-256 pads with one byte and an 8-byte length: 55 bytes still fit one 64-byte block, while
  // 56 need a second.
  for (std::size_t size : {0, 1, 55, 56, 64, 1000}) {
    const std::string text = patterned(size, 5);
    EXPECT_EQ(standin::sha256Hex(text), opensslSha256(text)) << size;
  }
  EXPECT_EQ(standin::sha256Hex("abc"),
            "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  EXPECT_TRUE(standin::equalInConstantTime(Bytes{1, 2, 3}, Bytes{1, 2, 3}));
  EXPECT_FALSE(standin::equalInConstantTime(Bytes{1, 2, 3}, Bytes{1, 2, 4}));
  // A common prefix is not enough: different lengths compare unequal.
  EXPECT_FALSE(standin::equalInConstantTime(Bytes{1, 2}, Bytes{1, 2, 3}));
  EXPECT_TRUE(standin::equalInConstantTime(Bytes{}, Bytes{}));
  const Bytes first = standin::randomBytes(300);
  EXPECT_EQ(first.size(), 300u);
  EXPECT_NE(first, standin::randomBytes(300));
  EXPECT_TRUE(standin::randomBytes(0).empty());
}

}  // namespace
}  // namespace standin_test
