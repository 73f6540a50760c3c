/*
 * Turns the JSON and decimal texts of a fee request into typed values and builds the deployment
 * parameters of an owner and master token pair. The list readers share one path: `readArray`
 * parses and checks the outer array, `member` fetches a required member of an element, and
 * `textOf` decides what a value of another type becomes. A wrong shape raises core::ValueError
 * part way, so a caller gets a whole result or none. No state is kept between calls.
 */
#include "modules/main/communities/tokens/fee_inputs.h"

#include "backend/accounts.h"
#include "backend/rpc.h"
#include "core/error.h"
#include "core/utf8_case.h"
#include "global/text_helpers.h"
#include "global/utils.h"

namespace modules::main::communities::tokens {

namespace {

using core::json::JsonNode;

JsonNode readArray(std::string_view text) {
  JsonNode parsed = backend::readJsonValue(text);
  if (!parsed.is_array()) throw core::ValueError("a JSON array expected");
  return parsed;
}

// The reference points into `element`, so the parsed document must outlive it. A missing member
// raises, while one of the wrong type is left for the caller to judge.
const JsonNode& member(const JsonNode& element, const char* key) {
  if (!element.is_object()) throw core::ValueError("a JSON object expected");
  const auto at = element.find(key);
  if (at == element.end()) throw core::ValueError(std::string("member missing: ") + key);
  return *at;
}

std::string textOf(const JsonNode& value) {
  return value.is_string() ? value.get<std::string>() : std::string();
}

}  // namespace

std::vector<AirdropEntry> readAirdropList(std::string_view tokensJsonString) {
  std::vector<AirdropEntry> entries;
  // The loop keeps the array returned by `readArray` alive until it ends, so the references
  // `member` gives stay valid in the body.
  for (const auto& element : readArray(tokensJsonString))
    entries.push_back(
        {textOf(member(element, "contractUniqueKey")), textOf(member(element, "amount"))});
  return entries;
}

std::vector<std::string> readWalletAddresses(std::string_view walletsJsonString) {
  std::vector<std::string> addresses;
  for (const auto& element : readArray(walletsJsonString)) {
    if (!element.is_string()) throw core::ValueError("a JSON array of texts expected");
    addresses.push_back(element.get<std::string>());
  }
  return addresses;
}

std::vector<services::community::WalletAndAmount> readBurnList(
    std::string_view collectiblesToBurnJsonString) {
  std::vector<services::community::WalletAndAmount> list;
  for (const auto& element : readArray(collectiblesToBurnJsonString)) {
    const JsonNode& amount = member(element, "amount");
    // The amount must be a JSON integer: 2 is read as 2, while "2" and 2.5 both count 0. Leaving
    // the member out raises instead.
    list.push_back({textOf(member(element, "walletAddress")),
                    amount.is_number_integer() ? amount.get<std::int64_t>() : 0});
  }
  return list;
}

std::string readImagePath(std::string_view imageCropInfoJson) {
  const JsonNode parsed = backend::readJsonValue(imageCropInfoJson);
  const JsonNode& path = member(parsed, "imagePath");
  if (!path.is_string()) throw core::ValueError("imagePath must be text");
  return global::fileUriToPath(path.get<std::string>());
}

core::types::UInt256 readSupply(std::string_view supply) {
  // A wrapped amount would price another one than the user typed.
  return core::types::fromDecimalWithin256Bits(supply);
}

// A compressed chat key is expanded and packed again as a community key; other ids are read as
// community keys and packed as chat keys. An id that does not expand gives empty text, which skips
// the second conversion and raises.
std::string tokenUriOf(std::string_view communityId) {
  const bool chatKey = global::isCompressedPubKey(communityId);
  const std::string full =
      chatKey ? backend::decompressPk(communityId) : backend::decompressCommunityKey(communityId);
  const std::string other = full.empty() ? ""
                            : chatKey    ? backend::compressCommunityKey(full)
                                         : backend::compressPk(full);
  if (other.empty()) throw core::ValueError("the community id is no community key");
  return other + "/";
}

std::pair<backend::router::DeploymentParameters, backend::router::DeploymentParameters>
ownerAndMasterParams(std::string_view communityName, std::string_view communityId,
                     std::string_view tokenUri) {
  // For a community named "Garden" the prefix is "GAR": the owner token is "Owner-Garden" with
  // symbol "OWNGAR", the master token "TMaster-Garden" with symbol "TMGAR". A name shorter than
  // three characters gives a shorter prefix.
  const std::string name(communityName);
  // Whole characters: a cut inside one would leave the symbols no UTF-8 text.
  const std::string prefix = core::toUpperUtf8(core::firstCodePoints(communityName, 3));
  backend::router::DeploymentParameters owner;
  owner.name = "Owner-" + name;
  owner.symbol = "OWN" + prefix;
  // There is a single owner token and it can change hands. The master token is the reverse:
  // unlimited, bound to its holder and open to remote destruction, so its supply of 0 is no limit.
  owner.supply = core::types::UInt256(1);
  owner.infiniteSupply = false;
  owner.transferable = true;
  owner.remoteSelfDestruct = false;
  backend::router::DeploymentParameters master;
  master.name = "TMaster-" + name;
  master.symbol = "TM" + prefix;
  master.supply = core::types::UInt256(0);
  master.infiniteSupply = true;
  master.transferable = false;
  master.remoteSelfDestruct = true;
  for (auto* params : {&owner, &master}) {
    params->tokenUri = std::string(tokenUri);
    params->communityId = std::string(communityId);
  }
  return {owner, master};
}

}  // namespace modules::main::communities::tokens
