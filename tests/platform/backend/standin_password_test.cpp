// The stand-ins' password hash: the same bytes as OpenSSL's PBKDF2-HMAC-SHA256 for every key
// length HMAC treats apart (short, one block, hashed first), so records stored before still verify.
#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <string>

#include "crypto.h"
#include "password.h"

namespace standin_test {
namespace {

using standin::Bytes;

Bytes opensslPbkdf2(std::string_view password, const Bytes& salt, int iterations) {
  Bytes key(32);
  EXPECT_EQ(PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                              static_cast<int>(salt.size()), iterations, EVP_sha256(),
                              static_cast<int>(key.size()), key.data()),
            1);
  return key;
}

// `size` bytes of a pattern, with a NUL in the middle once there is a middle.
std::string patterned(std::size_t size, int seed) {
  std::string text;
  for (std::size_t i = 0; i < size; ++i) text.push_back(static_cast<char>((i * 31 + seed) & 255));
  if (size > 1) text[size / 2] = '\0';
  return text;
}

Bytes patternedBytes(std::size_t size) {
  const std::string text = patterned(size, 101);
  return Bytes(text.begin(), text.end());
}

TEST(StandinPasswordHash, MatchesOpensslForEveryKeyAndSaltLength) {
  for (std::size_t passwordSize : {0, 1, 63, 64, 65, 200}) {
    const std::string password = patterned(passwordSize, 7);
    for (std::size_t saltSize : {0, 16, 100}) {
      const Bytes salt = patternedBytes(saltSize);
      for (int iterations : {1, 2, 1000})
        EXPECT_EQ(standin::pbkdf2(password, salt, iterations),
                  opensslPbkdf2(password, salt, iterations))
            << "password " << passwordSize << " bytes, salt " << saltSize << " bytes, "
            << iterations << " iterations";
    }
  }
}

TEST(StandinPasswordHash, GivesThePublishedVectors) {
  const Bytes salt{'s', 'a', 'l', 't'};
  EXPECT_EQ(standin::toHex(standin::pbkdf2("password", salt, 1)),
            "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b");
  EXPECT_EQ(standin::toHex(standin::pbkdf2("password", salt, 4096)),
            "c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a");
  EXPECT_THROW(standin::pbkdf2("password", salt, 0), std::runtime_error);
}

// Records as OpenSSL's function stored them: a profile password at the stored iteration count
// (one literal, one made here) and a card PIN at the card's.
TEST(StandinPasswordHash, RecordsStoredBeforeStillVerify) {
  const std::string salt = "5b0e8c2f41d7a9936e10c4b8f2a75d3e";
  Bytes saltBytes;
  ASSERT_TRUE(standin::fromHex(salt, saltBytes));
  struct Stored {
    std::string password;
    standin::PasswordRecord record;
  };
  const Stored stored[] = {
      {"Secret-1",
       {salt, 100000, "c12e3ab017537a1624ab407d2d099f6976ede39e8f7b9a0aad63f04b12af2d84"}},
      {"123456", {salt, 1000, "9ff73f531f4ac895d02ce51165e5d489c337f7668e3dff449fafd2e417b1b696"}},
      {"bob's password",
       {salt, standin::passwordIterations,
        standin::toHex(opensslPbkdf2("bob's password", saltBytes, standin::passwordIterations))}},
  };
  for (const auto& [password, record] : stored) {
    EXPECT_TRUE(standin::passwordMatches(record, password)) << record.hash;
    EXPECT_FALSE(standin::passwordMatches(record, password + "x")) << record.hash;
  }
}

}  // namespace
}  // namespace standin_test
