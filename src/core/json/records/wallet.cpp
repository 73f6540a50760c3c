#include "core/json/records/wallet.h"

namespace core::json::records {

namespace {

// The first character stays; of the rest, underscores go and capitals are lowered.
std::string normalisedProviderType(const JsonNode& element) {
  if (!element.is_object()) return {};
  const auto it = element.find("type");
  if (it == element.end() || !it->is_string()) return {};
  const auto& text = it->get_ref<const std::string&>();
  std::string normalised;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (i > 0) {
      if (c == '_') continue;
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    normalised.push_back(c);
  }
  return normalised;
}

bool isKnownProviderType(std::string_view text) {
  for (const auto& [member, memberText] : kEnumTexts<RpcProviderType>.members) {
    if (memberText == text) return true;
  }
  return false;
}

}  // namespace

void readRpcProviderList(JsonReader& r, std::vector<RpcProviderDto>& list) {
  std::vector<RpcProviderDto> providers;
  ArrayWalk walk(r);
  while (walk.next()) {
    const JsonNode element = readJsonNode(r);
    if (!isKnownProviderType(normalisedProviderType(element))) continue;
    providers.push_back(decodeRpcProviderDto(compactText(element)));
  }
  list = std::move(providers);
}

RpcProviderDto decodeRpcProviderDto(std::string_view text) {
  return decode<RpcProviderDto>(text, DecodeSetting::lenient);
}

NetworkDto decodeNetworkDto(std::string_view text) {
  return decode<NetworkDto>(text, DecodeSetting::lenient);
}

TokenDto decodeTokenDto(std::string_view text) {
  return decode<TokenDto>(text, DecodeSetting::lenient);
}

std::vector<TokenDto> decodeTokenDtoList(std::string_view text) {
  return decode<std::vector<TokenDto>>(text, DecodeSetting::lenient);
}

}  // namespace core::json::records
