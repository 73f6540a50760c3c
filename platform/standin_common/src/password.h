#pragma once

#include <string>
#include <string_view>

// How the stand-ins keep a secret they must check later (a profile password,
// a card's PIN or PUK): a salted PBKDF2-HMAC-SHA256 hash, never the secret.
namespace standin {

struct PasswordRecord {
  std::string salt;  // hex
  int iterations = 0;
  std::string hash;  // hex
};

// Slow enough to make guessing a password costly, quick enough for tests.
inline constexpr int passwordIterations = 100000;

PasswordRecord hashPassword(std::string_view password, int iterations = passwordIterations);
bool passwordMatches(const PasswordRecord& record, std::string_view password);

}  // namespace standin
