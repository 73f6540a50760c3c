/*
 * Decodes network, provider and token texts leniently through the tables in wallet.h. Only a
 * network's provider list needs code of its own, which filters the elements by type before
 * decoding them.
 */
#include "core/json/records/wallet.h"

namespace core::json::records {

namespace {

// The type test compares exactly: an oddly written type is dropped like any
// unknown one rather than failing every network of the list.
bool hasKnownProviderType(const JsonNode& element) {
  if (!element.is_object()) return false;
  const auto it = element.find("type");
  if (it == element.end() || !it->is_string()) return false;
  const auto& text = it->get_ref<const std::string&>();
  for (const auto& [member, memberText] : kEnumTexts<RpcProviderType>.members) {
    // "user" matches, while "User" or "user " does not.
    if (memberText == text) return true;
  }
  return false;
}

}  // namespace

// Each element is first read whole as a tree, so one of unknown type is already consumed when it
// is skipped. A known one is turned back into text and decoded through its table.
void readRpcProviders(JsonReader& r, std::vector<RpcProviderDto>& list) {
  std::vector<RpcProviderDto> providers;
  ArrayWalk walk(r);
  while (walk.next()) {
    const JsonNode element = readJsonNode(r);
    if (!hasKnownProviderType(element)) continue;
    providers.push_back(decodeRpcProviderDto(compactText(element)));
  }
  // Assigned only once the whole array is read, so a throw leaves the caller's list as it was.
  list = std::move(providers);
}

RpcProviderDto decodeRpcProviderDto(std::string_view text) {
  return decode<RpcProviderDto>(text, DecodeSetting::lenient);
}

NetworkDto decodeNetworkDto(std::string_view text) {
  return decode<NetworkDto>(text, DecodeSetting::lenient);
}

std::vector<NetworkDto> decodeNetworkDtos(std::string_view text) {
  return decode<std::vector<NetworkDto>>(text, DecodeSetting::lenient);
}

TokenDto decodeTokenDto(std::string_view text) {
  return decode<TokenDto>(text, DecodeSetting::lenient);
}

std::vector<TokenDto> decodeTokenDtoList(std::string_view text) {
  return decode<std::vector<TokenDto>>(text, DecodeSetting::lenient);
}

}  // namespace core::json::records
