/*
 * Hashes a secret with a random 16-byte salt and checks an attempt by repeating that with the
 * record's own salt and iteration count.
 */
#include "password.h"

#include "crypto.h"

namespace standin {

PasswordRecord hashPassword(std::string_view password, int iterations) {
  auto salt = randomBytes(16);
  return PasswordRecord{toHex(salt), iterations, toHex(pbkdf2(password, salt, iterations))};
}

bool passwordMatches(const PasswordRecord& record, std::string_view password) {
  Bytes salt, expected;
  // A default-made record has zero iterations and so matches no password.
  if (!fromHex(record.salt, salt) || !fromHex(record.hash, expected) || record.iterations <= 0)
    return false;
  return equalInConstantTime(pbkdf2(password, salt, record.iterations), expected);
}

}  // namespace standin
