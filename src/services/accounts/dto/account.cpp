#include "services/accounts/dto/account.h"

#include "core/json/reading.h"

namespace services::accounts {
namespace {

using core::json::isInteger;
using core::json::member;

std::string textMember(const JsonNode& object, std::string_view key) {
  const JsonNode* value = member(object, key);
  return value != nullptr && value->is_string() ? value->get<std::string>() : std::string();
}

std::int64_t intMember(const JsonNode& object, std::string_view key) {
  const JsonNode* value = member(object, key);
  return value != nullptr && isInteger(*value) ? core::json::intOf(*value) : 0;
}

}  // namespace

void readImageList(const JsonNode& images, contacts::ContactImages& out) {
  out = contacts::toImagesFromList(images);
}

AccountDto toAccountDto(const JsonNode& json) {
  AccountDto account;
  if (!json.is_object()) return account;
  account.name = textMember(json, "name");
  account.timestamp = intMember(json, "timestamp");
  account.quenletPairing = textMember(json, "quenlet-pairing");
  account.keyUid = textMember(json, "key-uid");
  if (const JsonNode* images = member(json, "images")) readImageList(*images, account.images);
  account.colorId = intMember(json, "colorId");
  account.kdfIterations = intMember(json, "kdfIterations");
  return account;
}

}  // namespace services::accounts
