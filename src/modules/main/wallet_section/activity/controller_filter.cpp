// The activity controller's filter: what QML edits in the filter panel (applied with
// `updateFilter`), and the addresses and chains, whose change starts a new session.
#include <utility>

#include "backend/activity/activity_calls.h"
#include "backend/collectibles/collectible_records.h"
#include "backend/rpc.h"
#include "core/logging/log.h"
#include "modules/main/wallet_section/activity/controller.h"
#include "services/network/service.h"
#include "services/token/service.h"

namespace modules::main::wallet_section::activity {

namespace {

namespace ba = backend::activity;
using core::json::JsonNode;
using core::logging::noTopic;

constexpr std::string_view kInvalidInts = "invalid array of json ints";
constexpr std::string_view kInvalidStrings = "invalid array of json strings";

// The JSON array of QML's text; none (logged) for text that is not one.
std::optional<JsonNode> arrayOf(std::string_view text, std::string_view refusal) {
  // Two ways lead to the log below: text that does not parse, such as [1, and JSON that is not an
  // array, such as {}. An empty array is still an array and is returned.
  try {
    JsonNode node = backend::readJsonValue(text);
    if (node.is_array()) return node;
  } catch (const std::exception&) {
  }
  LOG_ERROR(noTopic, refusal);
  return std::nullopt;
}

// An element that is not text keeps its place as an empty string: ["a", 5] gives "a" and "".
std::vector<std::string> textsOf(const JsonNode& array) {
  std::vector<std::string> texts;
  for (const auto& element : array)
    texts.push_back(element.is_string() ? element.get<std::string>() : std::string());
  return texts;
}

// The members of an enumeration of `count` members, in order; an element outside them is
// dropped with a log.
template <class E>
std::vector<E> membersOf(const JsonNode& array, int count, std::string_view what) {
  std::vector<E> members;
  for (const auto& element : array) {
    const std::int64_t value = element.is_number_integer() ? element.get<std::int64_t>() : 0;
    // The count itself is out: with 4, values 0 to 3 pass while -1 and 4 are dropped. The test
    // runs on the 64-bit value, before the cast to E could cut it down.
    if (value < 0 || value >= count) {
      LOG_ERROR(noTopic, "filter value out of range", "kind", what, "value", value);
      continue;
    }
    members.push_back(static_cast<E>(value));
  }
  return members;
}

}  // namespace

ba::ActivityToken collectibleUidToActivityToken(std::string_view uid) {
  ba::ActivityToken token;
  std::vector<std::string_view> parts;
  // Splits at each dash: "1-0xab-7" gives "1", "0xab" and "7". Without a further dash, substr()
  // takes the rest and the loop ends.
  for (std::string_view rest = uid;;) {
    const auto dash = rest.find('-');
    parts.push_back(rest.substr(0, dash));
    if (dash == std::string_view::npos) break;
    rest.remove_prefix(dash + 1);
  }
  try {
    // Both numbers are read before the token is touched, so a bad chain or token id returns it as
    // constructed. The contract address comes later: if it throws, type and chain id are already
    // set and the token id is not.
    if (parts.size() < 3) throw core::ValueError("fewer than three parts");
    const core::types::UInt256 chainId = core::types::parseDecimal(parts[0]);
    // With this bound the value fits in the lowest limb and the cast below cannot turn negative.
    if (chainId > core::types::UInt256(static_cast<std::uint64_t>(INT64_MAX)))
      throw core::ValueError("chain id out of range");
    const core::types::UInt256 tokenId = core::types::parseDecimal(parts[2]);
    token.tokenType = core::types::TokenType::ERC721;
    token.chainId = static_cast<std::int64_t>(chainId.limbs[0]);
    if (!parts[1].empty()) token.address = ba::hexToAddress(parts[1]);
    token.tokenId = "0x" + core::types::toHex(tokenId);
  } catch (const std::exception&) {
    LOG_ERROR(noTopic, "Invalid collectible uid: ", "uid", uid);
  }
  return token;
}

// Replaces only the local filter; the backend sees the change at the next updateFilter() or
// newFilterSession(). The same goes for the setters down to setFilterAssets().
void Controller::resetFilter() {
  currentActivityFilter_ = ba::getIncludeAllActivityFilter();
}

void Controller::setFilterTime(std::int64_t startTimestamp, std::int64_t endTimestamp) {
  currentActivityFilter_.period = {startTimestamp, endTimestamp};
}

void Controller::setFilterType(const std::string& typesArrayJsonString) {
  // Text that is not an array leaves the earlier choice in place. The 10 admits values 0 to 9, so
  // it has to grow with ActivityType.
  if (const auto array = arrayOf(typesArrayJsonString, kInvalidInts))
    currentActivityFilter_.types = membersOf<ba::ActivityType>(*array, 10, "type");
}

void Controller::setFilterStatus(const std::string& statusesArrayJsonString) {
  if (const auto array = arrayOf(statusesArrayJsonString, kInvalidInts))
    currentActivityFilter_.statuses = membersOf<ba::ActivityStatus>(*array, 4, "status");
}

void Controller::setFilterToAddresses(const std::string& addressesArrayJsonString) {
  if (const auto array = arrayOf(addressesArrayJsonString, kInvalidStrings))
    currentActivityFilter_.counterpartyAddresses = textsOf(*array);
}

void Controller::setFilterCollectibles(const std::string& collectiblesArrayJsonString) {
  const auto array = arrayOf(collectiblesArrayJsonString, kInvalidStrings);
  if (!array) return;
  std::vector<ba::ActivityToken> tokens;
  for (const auto& uid : textsOf(*array)) tokens.push_back(collectibleUidToActivityToken(uid));
  currentActivityFilter_.collectibles = std::move(tokens);
}

void Controller::setFilterAssets(const std::string& assetsArrayJsonString, bool excludeAssets) {
  filterTokenCodes_.clear();
  if (excludeAssets) return;
  const auto array = arrayOf(assetsArrayJsonString, kInvalidStrings);
  if (!array) return;
  // The codes are kept apart from the filter because updateAssetsIdentities() looks them up again
  // when the chains change; the set drops duplicates.
  for (auto& code : textsOf(*array)) filterTokenCodes_.insert(std::move(code));
  updateAssetsIdentities();
}

// Rebuilds the asset list from the token keys and chainIds_, so it has to run after either has
// changed. A chain without a network is logged and passed over, an unknown key is passed over
// without a log, and no keys or no chains gives an empty list.
void Controller::updateAssetsIdentities() {
  std::vector<ba::ActivityToken> assets;
  for (const auto& key : filterTokenCodes_) {
    for (const auto chainId : chainIds_) {
      if (!networkService_ || !networkService_->getNetworkByChainId(chainId)) {
        LOG_ERROR(noTopic, "network not found for chainId: ", "chainId", chainId);
        continue;
      }
      const auto token = tokenService_ ? tokenService_->getTokenByKey(key) : nullptr;
      if (!token) continue;
      ba::ActivityToken asset;
      // The zero address stands for a chain's own coin, which has no contract.
      asset.tokenType = token->address == services::token::kZeroAddress
                            ? core::types::TokenType::Native
                            : core::types::TokenType::ERC20;
      asset.chainId = token->chainId;
      try {
        asset.address = ba::hexToAddress(token->address);
      } catch (const std::exception& error) {
        LOG_ERROR(noTopic, "unreadable token address", "address", token->address, "error",
                  error.what());
        asset.address = ba::Address{};
      }
      assets.push_back(std::move(asset));
    }
  }
  currentActivityFilter_.assets = std::move(assets);
}

void Controller::setFilterAddressesJson(const std::string& jsonArray) {
  const auto array = arrayOf(jsonArray, kInvalidStrings);
  if (!array) return;
  std::vector<std::string> addresses;
  for (std::size_t i = 0; i < array->size(); ++i) {
    // All or nothing: one element that is not text returns before addresses_ is touched, and the
    // current session goes on.
    if (!(*array)[i].is_string()) {
      LOG_ERROR(noTopic, "not string entry in the addresses json array for index ", "i",
                static_cast<std::int64_t>(i));
      return;
    }
    addresses.push_back((*array)[i].get<std::string>());
  }
  addresses_ = std::move(addresses);
  markFilterDirty();
  newFilterSession();
}

void Controller::setFilterChainsJson(const std::string& jsonArray, bool /*allChainsSelected*/) {
  const auto array = arrayOf(jsonArray, kInvalidInts);
  if (!array) return;
  std::vector<std::int64_t> chainIds;
  for (std::size_t i = 0; i < array->size(); ++i) {
    if (!(*array)[i].is_number_integer()) {
      LOG_ERROR(noTopic, "not int entry in the chains json array for index ", "i",
                static_cast<std::int64_t>(i));
      return;
    }
    chainIds.push_back((*array)[i].get<std::int64_t>());
  }
  chainIds_ = std::move(chainIds);
  markFilterDirty();
  status_->emitFilterChainsChanged();
  status_->emitFilterChainsChanged();
  // Has to follow the new chainIds_ and precede newFilterSession(), which sends the filter with
  // the assets computed here.
  updateAssetsIdentities();
  newFilterSession();
}

void Controller::setFilterAddressesAndChains(const std::vector<std::string>& addresses,
                                             const std::vector<std::int64_t>& chainIds) {
  // A restart would clear the loaded rows, so equal lists stop here. The comparison heeds order:
  // chains {1, 10} against {10, 1} count as changed.
  if (addresses == addresses_ && chainIds == chainIds_) return;
  addresses_ = addresses;
  markFilterDirty();
  chainIds_ = chainIds;
  markFilterDirty();
  status_->emitFilterChainsChanged();
  status_->emitFilterChainsChanged();
  updateAssetsIdentities();
  // Both lists are in place by now, so one session start covers them, where the two JSON setters
  // would start two.
  newFilterSession();
}

}  // namespace modules::main::wallet_section::activity
