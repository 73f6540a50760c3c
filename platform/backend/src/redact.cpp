/*
 * Turns one argument of a recorded call into the form the recorder keeps, with secret texts
 * swapped for their fingerprints. An export listed by argument position has that whole text masked
 * at once. Other text is parsed: a JSON object or array is searched for members with secret names,
 * then the listed positions of its params are masked, and the result is written back as text. No
 * state is kept between calls.
 */
#include "redact.h"

#include <algorithm>
#include <initializer_list>

#include "ascii_case.h"
#include "crypto.h"

namespace standin {
namespace {

// Member names whose text values are secrets, by the shapes the backend's requests use; the
// account data's "quenlet-pairing" is the key pairing the profile's card with this computer.
bool isSecretName(std::string_view name) {
  // Names are compared in lower case, so newPassword and NEWPASSWORD both match the part
  // "password".
  const std::string folded = lower(name);
  if (folded == "quenlet-pairing") return true;
  for (std::string_view part :
       {"password", "mnemonic", "passphrase", "privatekey", "seedphrase", "secret", "chatkey"})
    if (folded.find(part) != std::string::npos) return true;
  // These two must stand at the end of the name: accessToken is a secret, tokenId is not.
  return folded.ends_with("token") || folded.ends_with("apikey");
}

// Exports whose plain text arguments are secrets, by position.
struct SecretPositions {
  std::string_view name;
  std::initializer_list<std::size_t> positions;
};

constexpr SecretPositions kSecretExportArguments[] = {
    {"ValidateMnemonic", {0}},
    {"ConvertToRegularAccount", {0, 1, 2}},
    {"ConvertToQuenletAccount", {3, 4}},
    // A connection string opens the offer it names.
    {"ValidateConnectionString", {0}},
    {"InputConnectionStringForBootstrapping", {0}},
    {"InputConnectionStringForImportingKeypairsKeystores", {0}},
};

// JSON-RPC methods whose parameters are secrets, by position.
constexpr SecretPositions kSecretRpcParams[] = {
    {"accounts_verifyPassword", {0}},
    {"tevuext_getCommunityPublicKeyFromPrivateKey", {0}},
    {"wallet_signMessage", {2}},
    {"accounts_addAccount", {0}},
    {"accounts_addKeypairViaPrivateKey", {0, 1}},
    {"accounts_addKeypairViaSeedPhrase", {0, 1}},
    {"accounts_deleteAccount", {1}},
    {"accounts_deleteKeypair", {1}},
    {"wallet_getDerivedAddresses", {0}},
    {"accounts_migrateNonProfileKeypairToColdWallet", {1}},
    {"accounts_migrateNonProfileColdWalletKeypairToApp", {0, 1}},
    {"accounts_makePrivateKeyKeypairFullyOperable", {0, 1}},
    {"accounts_makeSeedPhraseKeypairFullyOperable", {0, 1}},
    {"accounts_makePartiallyOperableAccoutsFullyOperable", {0}},
    {"accounts_cleanKeystoreFiles", {0}},
    {"gif_setTenorAPIKey", {0}},
};

// The first row with the name decides, so a name needs all its positions in one row; a second row
// for it would not be read.
bool listed(const SecretPositions* table, std::size_t size, std::string_view name,
            std::size_t index) {
  for (std::size_t i = 0; i < size; ++i) {
    if (table[i].name != name) continue;
    const auto& positions = table[i].positions;
    return std::find(positions.begin(), positions.end(), index) != positions.end();
  }
  return false;
}

// An empty text stays empty, so a test can still see that nothing was sent; values other than
// texts come back unchanged.
Json masked(const Json& value) {
  return value.is_string() && !value.get<std::string>().empty()
             ? Json(secretFingerprint(value.get<std::string>()))
             : value;
}

void maskMembers(Json& node) {
  if (node.is_object()) {
    for (auto& [name, value] : node.items()) {
      if (isSecretName(name) && value.is_string()) {
        value = masked(value);
      } else {
        // A secret name over an object does not end the search: the object's own members are still
        // judged by their names.
        maskMembers(value);
      }
    }
  } else if (node.is_array()) {
    for (auto& element : node) maskMembers(element);
  }
}

}  // namespace

Json recordedArgument(std::string_view exportName, std::string_view method, std::size_t index,
                      const char* text) {
  if (text == nullptr) return nullptr;
  std::string_view view(text);
  constexpr std::size_t exports = sizeof kSecretExportArguments / sizeof kSecretExportArguments[0];
  if (listed(kSecretExportArguments, exports, exportName, index)) return masked(Json(view));

  Json parsed = Json::parse(view, nullptr, false);
  // A bare text, number or word such as true has no members to search and is kept as the caller
  // wrote it.
  if (parsed.is_discarded() || !parsed.is_structured()) return Json(view);
  maskMembers(parsed);
  constexpr std::size_t methods = sizeof kSecretRpcParams / sizeof kSecretRpcParams[0];
  // Positions can be masked after names without fingerprinting a value twice, because a text
  // standing directly in the params array has no member name.
  if (parsed.is_object() && parsed.contains("params") && parsed["params"].is_array()) {
    Json& params = parsed["params"];
    for (std::size_t i = 0; i < params.size(); ++i)
      if (listed(kSecretRpcParams, methods, method, i)) params[i] = masked(params[i]);
  }
  return Json(parsed.dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace standin
