#include "services/accounts/dto/keypair.h"

#include <locale.h>
#include <wctype.h>

#include <string_view>

#include "backend/signals/reading.h"
#include "core/error.h"
#include "core/logging/log.h"

namespace services::accounts {
namespace {

using backend::signals::isInteger;
using backend::signals::member;

void readText(const JsonNode& object, std::string_view key, std::string& field) {
  if (const JsonNode* value = member(object, key); value != nullptr && value->is_string())
    field = value->get<std::string>();
}
void readBool(const JsonNode& object, std::string_view key, bool& field) {
  if (const JsonNode* value = member(object, key))
    field = value->is_boolean() && value->get<bool>();
}
void readInt(const JsonNode& object, std::string_view key, std::int64_t& field) {
  if (const JsonNode* value = member(object, key))
    field = isInteger(*value) ? backend::signals::intOf(*value) : 0;
}

bool isKnownKeypairType(std::string_view type) {
  return type == "profile" || type == "seed" || type == "key";
}

// Decodes one UTF-8 sequence at `i`; invalid bytes come back as themselves
// with `valid` false.
char32_t decodeUtf8(std::string_view text, std::size_t& i, bool& valid) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 0;
  valid = length != 0 && i + length <= text.size();
  for (std::size_t k = 1; valid && k < length; ++k) valid = (byte(i + k) & 0xC0) == 0x80;
  if (!valid) {
    ++i;
    return lead;
  }
  char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) cp = (cp << 6) | (byte(i + k) & 0x3F);
  i += length;
  return cp;
}

void encodeUtf8(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

locale_t utf8Locale() {
  static const locale_t locale = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
  return locale;
}

}  // namespace

std::string toUpperUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  const locale_t locale = utf8Locale();
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    bool valid = false;
    const char32_t cp = decodeUtf8(text, i, valid);
    if (!valid) {
      out += text[start];
      continue;
    }
    char32_t upper = cp;
    if (cp >= 'a' && cp <= 'z') {
      upper = cp - 'a' + 'A';
    } else if (cp >= 0x80 && locale != static_cast<locale_t>(0)) {
      upper = static_cast<char32_t>(::towupper_l(static_cast<wint_t>(cp), locale));
    }
    encodeUtf8(upper, out);
  }
  return out;
}

std::shared_ptr<KeypairDto> toKeypairDto(const JsonNode& json) {
  auto keypair = std::make_shared<KeypairDto>();
  if (json.is_object()) {
    readText(json, "key-uid", keypair->keyUid);
    readText(json, "name", keypair->name);
    readText(json, "type", keypair->keypairType);
    readText(json, "derived-from", keypair->derivedFrom);
    readInt(json, "last-used-derivation-index", keypair->lastUsedDerivationIndex);
    readText(json, "synced-from", keypair->syncedFrom);
    readBool(json, "removed", keypair->removed);
    readText(json, "xpub", keypair->extendedPublicKey);
    readText(json, "cold-wallet", keypair->coldWalletType);
  }
  if (!keypair->removed && !isKnownKeypairType(keypair->keypairType)) {
    LOG_ERROR(core::logging::noTopic, "unknown keypair type", "kpType", keypair->keypairType);
  }
  if (const JsonNode* accounts = member(json, "accounts")) {
    if (accounts->is_array()) {
      for (const JsonNode& account : *accounts)
        keypair->accounts.push_back(wallet_account::toWalletAccountDto(account));
    } else if (!accounts->is_null()) {
      throw core::ValueError("keypair accounts: array or null expected");
    }
  }
  return keypair;
}

std::shared_ptr<SavedAddressDto> toSavedAddressDto(const JsonNode& json) {
  auto entry = std::make_shared<SavedAddressDto>();
  if (!json.is_object()) return entry;
  readText(json, "name", entry->name);
  readText(json, "address", entry->address);
  readText(json, "mixedcaseAddress", entry->mixedcaseAddress);
  readText(json, "ens", entry->ens);
  readText(json, "colorId", entry->colorId);
  readBool(json, "isTest", entry->isTest);
  readBool(json, "removed", entry->removed);
  readInt(json, "createdAt", entry->createdAt);
  entry->colorId = toUpperUtf8(entry->colorId);
  return entry;
}

std::string getOperability(const KeypairDto& keypair) {
  for (const auto& account : keypair.accounts)
    if (account && account->operable == "no") return "no";
  for (const auto& account : keypair.accounts)
    if (account && account->operable == "partially") return "partially";
  return "fully";
}

}  // namespace services::accounts
