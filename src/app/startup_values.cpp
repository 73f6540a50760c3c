/*
 * Turns raw start-up input into the experimental flag, the instance key and the folders the run
 * needs.
 */
#include "app/startup_values.h"

#include <cryptopp/keccak.h>
#include <fmt/format.h>

#include <array>
#include <system_error>

#include "core/error.h"
#include "core/folders.h"

namespace app {

std::string experimentalFlagText(const char* value) {
  // Null is tested first, since a `string_view` must not be built from it; "true" gives "0".
  return value != nullptr && std::string_view(value) == "1" ? "1" : "0";
}

std::string singleInstanceKey(std::string_view dataFolderPath) {
  CryptoPP::Keccak_256 hash;
  std::array<CryptoPP::byte, CryptoPP::Keccak_256::DIGESTSIZE> digest{};
  hash.CalculateDigest(digest.data(),
                       reinterpret_cast<const CryptoPP::byte*>(dataFolderPath.data()),
                       dataFolderPath.size());
  std::string key;
  key.reserve(32);
  // Two padded digits per byte keep the length at 32: byte 10 becomes "0A".
  for (std::size_t i = 0; i < 16; ++i) key += fmt::format("{:02X}", digest[i]);
  return key;
}

void createFolder(const std::string& path) {
  if (path.empty()) return;
  std::error_code error;
  core::createPrivateFolders(path, error);
  // The path leads the message, so the failing folder can be told.
  if (error) throw core::OSError(fmt::format("{}: {}", path, error.message()));
}

}  // namespace app
