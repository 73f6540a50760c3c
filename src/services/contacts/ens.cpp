#include "services/contacts/ens.h"

#include <exception>
#include <optional>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "global/text_helpers.h"

namespace services::contacts {

namespace {

std::string resolve(std::string_view method, std::int64_t chainId, std::string_view ensName) {
  if (!isAcceptableEnsName(ensName)) return {};
  return backend::guarded(
      [&]() -> std::string {
        backend::JsonNode params = backend::JsonNode::array();
        params.push_back(chainId);
        params.push_back(addDomain(ensName));
        const backend::RpcResponse response = backend::callPrivateRPC(method, params);
        return response.result.is_string() ? response.result.get<std::string>() : std::string();
      },
      [&](const std::string&) -> std::string { return {}; });
}

}  // namespace

std::string addDomain(std::string_view username) {
  constexpr std::string_view kTopLevel = ".eth";
  // ENS names do not tell letter case apart: "Alice.ETH" is a full name already.
  if (username.size() >= kTopLevel.size() &&
      global::equalsIgnoringAsciiCase(username.substr(username.size() - kTopLevel.size()),
                                      kTopLevel))
    return std::string(username);
  return std::string(username) + std::string(kEnsDomain);
}

std::string subdomainName(std::string_view label, bool isMirvok) {
  return isMirvok ? std::string(label) + std::string(kEnsDomain) : std::string(label);
}

namespace {

constexpr std::size_t kMaxLabelBytes = 255;
constexpr std::string_view kRefusedPunctuation = "!\"#%&()*+,/:;<=>?@[\\]^`{|}~";

// One UTF-8 sequence at `at`, moved past; nothing for bytes that are not UTF-8.
std::optional<char32_t> nextCodePoint(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  const std::size_t length = lead < 0x80           ? 1
                             : (lead >> 5) == 0x6  ? 2
                             : (lead >> 4) == 0xE  ? 3
                             : (lead >> 3) == 0x1E ? 4
                                                   : 0;
  if (length == 0 || at + length > text.size()) return std::nullopt;
  char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
  for (std::size_t k = 1; k < length; ++k) {
    if ((byte(at + k) & 0xC0) != 0x80) return std::nullopt;
    cp = (cp << 6) | (byte(at + k) & 0x3F);
  }
  // Overlong forms, surrogates and values past Unicode are no characters.
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (cp < kSmallest[length] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF)
    return std::nullopt;
  at += length;
  return cp;
}

// The control characters, and the replacement character a NUL becomes at the bridge.
bool isControl(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0xFFFD;
}

// Past the rest of a keycap ("#" or "*" taken at `at`): U+20E3, or U+FE0F then U+20E3.
bool skipKeycap(std::string_view text, std::size_t& at) {
  constexpr char32_t kVariationSelector = 0xFE0F;
  constexpr char32_t kEnclosingKeycap = 0x20E3;
  std::size_t next = at;
  auto cp = next < text.size() ? nextCodePoint(text, next) : std::nullopt;
  if (cp == kVariationSelector) cp = next < text.size() ? nextCodePoint(text, next) : std::nullopt;
  if (cp != kEnclosingKeycap) return false;
  at = next;
  return true;
}

// Spaces of every script, and the line and paragraph separators.
bool isBlank(char32_t cp) {
  return cp == ' ' || cp == 0xA0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) ||
         cp == 0x2028 || cp == 0x2029 || cp == 0x202F || cp == 0x205F || cp == 0x3000;
}

}  // namespace

bool isAcceptableEnsName(std::string_view name) {
  std::size_t labelBytes = 0;
  for (std::size_t at = 0; at < name.size();) {
    const std::size_t start = at;
    const auto cp = nextCodePoint(name, at);
    if (!cp || isControl(*cp) || isBlank(*cp)) return false;
    const bool keycap = (*cp == '#' || *cp == '*') && skipKeycap(name, at);
    if (!keycap && *cp < 0x80 &&
        kRefusedPunctuation.find(static_cast<char>(*cp)) != std::string_view::npos)
      return false;
    if (*cp == '.') {
      if (labelBytes == 0) return false;  // an empty label
      labelBytes = 0;
      continue;
    }
    labelBytes += at - start;
    if (labelBytes > kMaxLabelBytes) return false;
  }
  return labelBytes != 0;  // the empty name, or one ending in a dot
}

std::string publicKeyOf(std::int64_t chainId, std::string_view ensName) {
  return resolve("ens_publicKeyOf", chainId, ensName);
}

std::string addressOf(std::int64_t chainId, std::string_view ensName) {
  return resolve("ens_addressOf", chainId, ensName);
}

}  // namespace services::contacts
