/*
 * Reads token permissions and their criteria in two stages. The field tables first fill a local
 * record that extends the public one with the "key" member; the reader then moves the public part
 * out and applies "key" to it. Permissions read their criteria through the same
 * readTokenCriteriaDto that callers use, so the rule for "key" holds there too. The functions that
 * take a node only wrap the stream readers, which keeps one set of rules for both kinds of input.
 */
#include "services/community/dto/token_permission.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "core/error.h"
#include "core/json/field_table.h"
#include "core/json/lenient_fields.h"

namespace services::community {

namespace json = core::json;
using json::field;
using json::JsonNode;
using json::JsonReader;

namespace {

std::string lowerCase(std::string text) {
  // std::tolower is undefined for negative values other than EOF, hence the unsigned char
  // parameter for bytes above 127.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// A contract id: a decimal chain id, a hyphen and at least one more piece.
bool isContractId(std::string_view text) {
  const auto hyphen = text.find('-');
  if (hyphen == std::string_view::npos) return false;
  const std::string_view chain = text.substr(0, hyphen);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(chain.data(), chain.data() + chain.size(), value);
  // The whole piece before the hyphen must parse: "1-0xab" passes, "12a-0xab" stops at the 'a' and
  // fails, and "-5" has an empty piece there and fails.
  return error == std::errc() && end == chain.data() + chain.size() && !chain.empty();
}

// "key" of a criterion: what it holds only counts once "type" is known.
struct CriteriaKey {
  bool given = false;
  bool isText = false;
  std::string text;  // empty for another kind
};

void readCriteriaKey(JsonReader& r, CriteriaKey& key) {
  key.given = true;
  // The kind has to be peeked before readValue consumes the value; afterwards an empty text and a
  // value of another kind would look the same.
  key.isText = json::peekValueKind(r) == json::JsonValueKind::String;
  json::readValue(r, key.text);
}

// Extends the public record so that "key" can be kept during the read without becoming a field of
// TokenCriteriaDto.
struct TokenCriteriaReading : TokenCriteriaDto {
  CriteriaKey key;
};

using core::types::TokenType;

}  // namespace

constexpr auto describeRecord(json::RecordTag<TokenCriteriaDto>) {
  using R = TokenCriteriaDto;
  return json::record<R>(
      "TokenCriteriaDto", field("contract_addresses", &R::contractAddresses, readContractAddresses),
      field("type", &R::type,
            json::readEnumOrFallback<TokenType, TokenType::Native, TokenType::ENS,
                                     TokenType::Native>),
      field("symbol", &R::symbol), field("name", &R::name), field("amount", &R::amount),
      field("decimals", &R::decimals), field("tokenIds", &R::tokenIds),
      field("ens_pattern", &R::ensPattern), field("amountInWei", &R::amountInWei));
}

namespace {

constexpr auto describeRecord(json::RecordTag<TokenCriteriaReading>) {
  using R = TokenCriteriaReading;
  return json::record<R, TokenCriteriaDto>("TokenCriteriaDto",
                                           field("key", &R::key, readCriteriaKey));
}

// "key" of a permission: its id when it is a text.
struct TokenPermissionReading : CommunityTokenPermissionDto {
  // Being optional, it tells a permission without a text key from one whose key is the empty text.
  std::optional<std::string> key;
};

}  // namespace

// The reader given for "token_criteria" handles one criterion; it is applied to each element of
// the array.
constexpr auto describeRecord(json::RecordTag<CommunityTokenPermissionDto>) {
  using R = CommunityTokenPermissionDto;
  using T = TokenPermissionType;
  using S = TokenPermissionState;
  return json::record<R>(
      "CommunityTokenPermissionDto", field("id", &R::id), field("is_private", &R::isPrivate),
      field("type", &R::type,
            json::readEnumOrFallback<T, T::Unknown, T::BecomeTokenOwner, T::Unknown>),
      field("state", &R::state,
            json::readEnumOrFallback<S, S::Approved, S::RemovalPending, S::Approved>),
      field("token_criteria", &R::tokenCriteria, readTokenCriteriaDto),
      field("chat_ids", &R::chatIds));
}

namespace {

constexpr auto describeRecord(json::RecordTag<TokenPermissionReading>) {
  using R = TokenPermissionReading;
  return json::record<R, CommunityTokenPermissionDto>(
      "CommunityTokenPermissionDto", field("key", &R::key, json::readTextIfString));
}

}  // namespace

void readContractAddresses(JsonReader& r, std::map<std::int64_t, std::string>& addresses) {
  addresses.clear();
  json::readObjectMembers(r, [&](JsonReader& reader, std::string_view name) {
    const std::int64_t chainId = json::integerKey(name);
    std::string address;
    json::readValue(reader, address);
    // Plain assignment, so if two names give the same chain id, the address read last stays. For
    // example, {"1": "0xAB"} gives 1 -> "0xab".
    addresses[chainId] = lowerCase(std::move(address));
  });
}

std::map<std::int64_t, std::string> toContractAddresses(const JsonNode& json) {
  return json::decodeNode<std::map<std::int64_t, std::string>>(
      json, json::DecodeSetting::lenientKinds, readContractAddresses);
}

// Works on a local record because "key" may come before "type" in the text: it can be interpreted
// only after the whole object is read.
void readTokenCriteriaDto(JsonReader& r, TokenCriteriaDto& criteria) {
  TokenCriteriaReading reading;
  json::readValue(r, reading);
  // The cast moves only the base part, so reading.key is still intact for the lines below.
  criteria = static_cast<TokenCriteriaDto&&>(reading);
  const CriteriaKey& key = reading.key;
  if (!key.given) return;
  // With type ENS, a key such as "*.eth" becomes the pattern. With another type, "SNT" becomes the
  // symbol, while "1-0xab" is a contract id and leaves the symbol as read.
  if (criteria.type == TokenType::ENS && key.isText) {
    criteria.ensPattern = key.text;
  } else if (!isContractId(key.text)) {
    // Replaces a "symbol" read from the same object. A key that is no text arrives here as the
    // empty text, and so empties the symbol.
    criteria.symbol = key.text;
  }
}

TokenCriteriaDto toTokenCriteriaDto(const JsonNode& json) {
  return json::decodeNode<TokenCriteriaDto>(json, json::DecodeSetting::lenientKinds,
                                            readTokenCriteriaDto);
}

void readCommunityTokenPermissionDto(JsonReader& r, CommunityTokenPermissionDto& permission) {
  TokenPermissionReading reading;
  json::readValue(r, reading);
  // The caller's record is overwritten as a whole, and only after the read is complete.
  permission = static_cast<CommunityTokenPermissionDto&&>(reading);
  // "key" wins over an "id" in the same object, even when the key is empty, because the test is
  // for presence.
  if (reading.key) permission.id = std::move(*reading.key);
}

CommunityTokenPermissionDto toCommunityTokenPermissionDto(const JsonNode& json) {
  return json::decodeNode<CommunityTokenPermissionDto>(json, json::DecodeSetting::lenientKinds,
                                                       readCommunityTokenPermissionDto);
}

}  // namespace services::community
