// The community sends of the stand-in's router applied to its small chain: a deployment gets
// deploy state 2 (the owner and master tokens also their permissions in the community), a mint
// adds balances or token ids and lowers the remaining supply, a burn lowers the supply (a mint
// or a burn the chain would revert is reported failed with its reason and changes nothing), a
// remote burn takes token ids from their holders and raises the destructed amount, a new signer
// hands the community's control to the profile. Each is reported as the backend reports it.
#include <algorithm>
#include <cctype>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "ascii_case.h"
#include "communities/community_channel_checks.h"
#include "communities/community_store.h"
#include "communities/community_tokens.h"
#include "crypto.h"
#include "messaging/messenger_store.h"
#include "wallet/wallet_accounts.h"
#include "worker.h"

namespace standin {
namespace {

using messenger::Session;
using messenger::withStore;
using namespace communities;

// A request's "sendType" is compared with these values, and the same number goes back to the
// client in the status signal.
constexpr std::int64_t kBurn = 9;
constexpr std::int64_t kDeployAssets = 10;
constexpr std::int64_t kDeployCollectibles = 11;
constexpr std::int64_t kDeployOwnerToken = 12;
constexpr std::int64_t kMint = 13;
constexpr std::int64_t kRemoteBurn = 14;
constexpr std::int64_t kSetSigner = 15;
// The limit counts holder entries of all contracts together; holderOf drops the first entry to
// stay within it.
constexpr std::size_t kMaxHolders = 10000;
// The token ids one collectible contract may hold in the store, each kept as its own text.
constexpr std::uint64_t kMaxTokenIds = 10000;
// 2^256 - 1: no amount or balance of a contract goes beyond it.
constexpr std::string_view kMaxUint256 =
    "115792089237316195423570985008687907853269984665640564039457584007913129639935";
constexpr int kBecomeTokenMaster = 5;
constexpr int kBecomeTokenOwner = 6;
constexpr int kCollectible = 2;

// The failure waiting for the next community transaction. The mutex guards failNext, so each
// access takes the lock first.
struct ChainState {
  std::mutex mutex;
  std::optional<std::string> failNext;
};

ChainState& chain() {
  // Created on first use and never destroyed, so the mutex stays usable even while other static
  // objects are torn down at exit.
  static auto* state = new ChainState;
  return *state;
}

// Skips characters that are not digits, so an empty text gives 0. The result has 64 bits, which
// suits token ids and counts; balances and supplies go through the text functions below instead.
std::uint64_t decimalValue(std::string_view text) {
  std::uint64_t value = 0;
  for (char c : text)
    if (c >= '0' && c <= '9') value = value * 10 + static_cast<std::uint64_t>(c - '0');
  return value;
}

// Decimal texts of any length: the sum, and the difference (0 when `b` is larger).
std::string digitsOnly(std::string_view text) {
  // Brings a text to one normal form: "007" becomes "7", and an empty text or one of zeros becomes
  // "0". The comparisons below rely on this, because they take a longer text to be a larger
  // number.
  std::string digits;
  for (char c : text)
    if (c >= '0' && c <= '9') digits.push_back(c);
  const auto first = digits.find_first_not_of('0');
  return first == std::string::npos ? "0" : digits.substr(first);
}

// Adds column by column from the last digit, as on paper. For 95 + 7, 5 + 7 writes 2 and carries
// 1, 9 + 1 writes 0 and carries 1, and the last carry gives "102".
std::string decimalSum(std::string_view a, std::string_view b) {
  const std::string x = digitsOnly(a);
  const std::string y = digitsOnly(b);
  std::string out;
  int carry = 0;
  // The carry keeps the loop going past the longer number; without that test 95 + 7 would end as
  // "02".
  for (std::size_t i = 0; i < std::max(x.size(), y.size()) || carry != 0; ++i) {
    const int dx = i < x.size() ? x[x.size() - 1 - i] - '0' : 0;
    const int dy = i < y.size() ? y[y.size() - 1 - i] - '0' : 0;
    const int digit = dx + dy + carry;
    out.insert(out.begin(), static_cast<char>('0' + digit % 10));
    carry = digit / 10;
  }
  return digitsOnly(out);
}

std::string decimalDifference(std::string_view a, std::string_view b) {
  const std::string x = digitsOnly(a);
  const std::string y = digitsOnly(b);
  // Texts of equal length without leading zeros sort as their numbers do, so comparing them as
  // strings is enough. Stopping at "0" also means the loop below never ends with a borrow left
  // over.
  if (y.size() > x.size() || (y.size() == x.size() && y > x)) return "0";
  std::string out = x;
  int borrow = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const std::size_t at = x.size() - 1 - i;
    // The digit lies between -10 and 9; adding 10 and taking the remainder gives the digit to
    // write. For 102 - 7, 2 - 7 is -5, so 5 is written with a borrow, then 0 - 1 writes 9 with a
    // borrow, then 1 - 1 writes 0: "095", which is trimmed to "95".
    const int digit = (x[at] - '0') - borrow - (i < y.size() ? y[y.size() - 1 - i] - '0' : 0);
    borrow = digit < 0 ? 1 : 0;
    out[at] = static_cast<char>('0' + (digit + 10) % 10);
  }
  return digitsOnly(out);
}

// Hexadecimal text ("0x" optional, any length) as decimal text; "0" for anything else.
std::string hexToDecimal(std::string_view text) {
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    text.remove_prefix(2);
  std::string decimal = "0";
  for (char c : text) {
    const int digit = c >= '0' && c <= '9'   ? c - '0'
                      : c >= 'a' && c <= 'f' ? c - 'a' + 10
                      : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                             : -1;
    // One bad character discards the whole number: "0x1g" gives "0" here, while hexValue keeps the
    // digits before it and gives 1.
    if (digit < 0) return "0";
    std::string sixteenTimes = "0";
    // Multiplies by 16 through sixteen additions, since the text arithmetic has no multiplication.
    // For "1f" the value is first 1, then 16 + 15 = 31.
    for (int i = 0; i < 16; ++i) sixteenTimes = decimalSum(sixteenTimes, decimal);
    decimal = decimalSum(sixteenTimes, std::to_string(digit));
  }
  return decimal;
}

// a < b for decimal texts.
bool decimalLess(std::string_view a, std::string_view b) {
  const std::string x = digitsOnly(a);
  const std::string y = digitsOnly(b);
  return x.size() != y.size() ? x.size() < y.size() : x < y;
}

// An amount as a chain reads it: "0x" and 1 to 64 hexadecimal digits (an unsigned 256-bit
// number), as decimal text; nothing for any other text (a sign, another digit, no digit).
std::optional<std::string> uint256Amount(const Json& amount) {
  if (!amount.is_string()) return std::nullopt;
  std::string_view text = amount.get_ref<const std::string&>();
  // Three characters are the least that hold the prefix and one digit, so a bare "0x" is refused.
  if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) return std::nullopt;
  text.remove_prefix(2);
  // 64 hexadecimal digits are exactly 256 bits, so an accepted amount cannot exceed kMaxUint256.
  // Leading zeros count towards the 64.
  if (text.size() > 64) return std::nullopt;
  // The digits are checked before the conversion because hexToDecimal answers "0" for bad text,
  // and a malformed amount would then pass as zero. The cast is needed because isxdigit is
  // undefined for negative char values.
  for (char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
  return hexToDecimal(text);
}

// Reads up to the first character that is not a hexadecimal digit and keeps 64 bits. The mint loop
// can count token ids with it because mintRefusal has by then limited a collectible mint to what
// kMaxTokenIds allows.
std::uint64_t hexValue(std::string_view text) {
  if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    text.remove_prefix(2);
  std::uint64_t value = 0;
  for (char c : text) {
    int digit = c >= '0' && c <= '9'   ? c - '0'
                : c >= 'a' && c <= 'f' ? c - 'a' + 10
                : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                       : -1;
    if (digit < 0) break;
    value = value * 16 + static_cast<std::uint64_t>(digit);
  }
  return value;
}

// Gives an empty object when the parameters are absent or of another kind, so that callers can use
// value() on the result, which throws on anything but an object.
Json communityParams(const Json& request) {
  const Json params = request.value("communityRouteInputParams", Json());
  return params.is_object() ? params : Json::object();
}

// A send is applied to one contract, the one named by the first transfer detail; the contracts of
// later details are not read. The result is empty when there is no usable first detail.
std::string firstContract(const Json& community) {
  const Json details = community.value("transferDetails", Json::array());
  if (!details.is_array() || details.empty() || !details[0].is_object()) return {};
  return stringMember(details[0], "tokenContractAddress");
}

// Chain and address must both match, and the address is compared exactly, case included. The
// pointer leads into the "communityTokens" list and holds until that list changes.
Json* findToken(Json& store, std::int64_t chainId, std::string_view address) {
  for (auto& token : listIn(store, "communityTokens"))
    if (token.value("chainId", std::int64_t{0}) == chainId &&
        stringMember(token, "address") == address)
      return &token;
  return nullptr;
}

// Finds a deployment by its transaction hash, which works before the caller knows a contract
// address.
Json* findTokenByHash(Json& store, std::string_view hash) {
  for (auto& token : listIn(store, "communityTokens"))
    if (stringMember(token, "txHash") == hash) return &token;
  return nullptr;
}

// Finds the holder entry for this chain, contract and wallet, or adds an empty one. Adding can
// move the other entries, so a reference from an earlier call must not be used after this one.
Json& holderOf(Json& store, std::int64_t chainId, std::string_view contract,
               std::string_view wallet) {
  Json& holders = listIn(store, "tokenHolders");
  for (auto& holder : holders)
    if (holder.value("chainId", std::int64_t{0}) == chainId &&
        stringMember(holder, "contract") == contract && stringMember(holder, "wallet") == wallet)
      return holder;
  // The room is made before the new entry is added, so the list never grows past the limit here
  // and the reference returned is not disturbed by the removal.
  if (holders.size() >= kMaxHolders) holders.erase(holders.begin());
  holders.push_back({{"chainId", chainId},
                     {"contract", std::string(contract)},
                     {"wallet", std::string(wallet)},
                     {"tokenIds", Json::array()},
                     {"balance", "0"}});
  return holders.back();
}

// Finds the token's supply entry or creates it with the token's current supply as what remains.
// Because of that starting value, it has to be called before a burn lowers the token's own supply.
Json& supplyOf(Json& store, const Json& token) {
  const std::int64_t chainId = token.value("chainId", std::int64_t{0});
  const std::string address = stringMember(token, "address");
  Json& supplies = listIn(store, "supplies");
  for (auto& entry : supplies)
    if (entry.value("chainId", std::int64_t{0}) == chainId &&
        stringMember(entry, "address") == address)
      return entry;
  supplies.push_back({{"chainId", chainId},
                      {"address", address},
                      {"remainingSupply", stringMember(token, "supply")},
                      {"destructedAmount", "0"}});
  return supplies.back();
}

// One more than the highest id any wallet holds of the contract, or 1 when none is held: with ids
// 1, 2 and 5 the next is 6. Ids must be stored as text, since get<std::string>() throws on a
// number.
std::uint64_t nextTokenId(const Json& store, std::int64_t chainId, std::string_view contract) {
  std::uint64_t next = 1;
  for (const auto& holder : listOf(store, "tokenHolders"))
    if (holder.value("chainId", std::int64_t{0}) == chainId &&
        stringMember(holder, "contract") == contract)
      for (const auto& id : listOf(holder, "tokenIds"))
        next = std::max(next, decimalValue(id.get<std::string>()) + 1);
  return next;
}

// What apply hands back for the signals. A token object that does not concern the send stays
// empty, and revert is set only by a mint or a burn.
struct Outcome {
  // Why the chain reverted the transaction, when it did.
  std::optional<std::string> revert;
  Json communityToken = Json::object();
  Json ownerToken = Json::object();
  Json masterToken = Json::object();
  // What follows before the status: tokens received, a community changed.
  std::vector<std::string> signals;
};

// The permission that a holder of the token (owner or master) gets, in the backend's form: one
// criterion naming the token's contract on its chain.
Json privilegePermission(const Json& token, int type) {
  // The chain id becomes text because it serves as a key of the "contract_addresses" object.
  const std::string chainId = std::to_string(token.value("chainId", std::int64_t{0}));
  // The permission id is derived from the token's address, so the same token always gives the same
  // id; substr drops the "0x" prefix.
  return Json{
      {"id", madeUpHex(stringMember(token, "address") + "-permission", 32).substr(2)},
      {"type", type},
      {"token_criteria",
       Json::array({{{"contract_addresses", {{chainId, lower(stringMember(token, "address"))}}},
                     {"type", kCollectible},
                     {"symbol", stringMember(token, "symbol")},
                     {"name", stringMember(token, "name")},
                     {"amount", "1"},
                     {"decimals", 0},
                     {"tokenIds", Json::array()},
                     {"ens_pattern", ""},
                     {"amountInWei", "1"}}})},
      {"chat_ids", Json::array()},
      {"is_private", true},
      {"state", 0}};
}

// The community's "become token owner" and "become token master" permissions once its owner
// and master tokens are deployed, and the "messages.new" that carries the changed community.
std::string grantPrivileges(Json& store, const Json& owner, const Json& master) {
  Json* found = findCommunity(store, stringMember(owner, "communityId"));
  if (found == nullptr) return {};
  // This may add a member to the community record, which moves only what lies inside that record;
  // `found` itself stays valid.
  Json& permissions = (*found)["tokenPermissions"];
  if (!permissions.is_object()) permissions = Json::object();
  for (const auto& [token, type] :
       {std::pair{&owner, kBecomeTokenOwner}, std::pair{&master, kBecomeTokenMaster}}) {
    Json permission = privilegePermission(*token, type);
    const std::string id = stringMember(permission, "id");
    // Storing under the derived id replaces an earlier permission for the same token instead of
    // adding a second one.
    permissions[id] = std::move(permission);
  }
  // The signal is built after both permissions are stored, so the community it carries already
  // includes them.
  const std::string id = stringMember(*found, "id");
  return Json{{"type", "messages.new"},
              {"event",
               {{"communities", Json::array({communityForClient(store, *found)})},
                {"communitiesSettings", Json::array({settingsOf(store, id)})}}}}
      .dump();
}

// A mint to one of the profile's own accounts reaches its wallet as the backend reports it.
std::string receivedSignal(const Json& token, std::string_view wallet, std::uint64_t amount,
                           std::uint64_t firstId, Session& session) {
  // When the community is not in the store, the signal still goes out, with an empty name and
  // colour.
  const Json* found = findCommunity(session.communities(), stringMember(token, "communityId"));
  const Json communityData = {{"id", stringMember(token, "communityId")},
                              {"name", found ? stringMember(*found, "name") : std::string()},
                              {"color", found ? stringMember(*found, "color") : std::string()},
                              {"image", ""}};
  if (token.value("tokenType", 0) == 2) {
    Json collectibles = Json::array();
    // One entry for each new id, counted up from firstId: an amount of 3 starting at 5 reports the
    // ids 5, 6 and 7.
    for (std::uint64_t i = 0; i < amount; ++i)
      collectibles.push_back(
          {{"data_type", 3},
           {"id",
            {{"contractID", {{"chainID", token["chainId"]}, {"address", token["address"]}}},
             {"tokenID", std::to_string(firstId + i)}}},
           {"collectible_data", {{"name", stringMember(token, "name")}}},
           {"community_data",
            {{"id", communityData["id"]},
             {"name", communityData["name"]},
             {"color", communityData["color"]},
             {"privileges_level", token.value("privilegesLevel", kPrivilegesCommunity)}}},
           {"received_amount", 1}});
    // The "message" is itself JSON dumped to text, so the reader has to parse it a second time
    // after parsing the signal.
    return Json{{"type", "wallet"},
                {"event",
                 {{"type", "wallet-collectibles-community-collectibles-received"},
                  {"accounts", Json::array({std::string(wallet)})},
                  {"message", collectibles.dump()}}}}
        .dump();
  }
  // The token is const, so [] cannot supply a missing member: the record must already have
  // "address", "name", "symbol" and "chainId".
  const Json received = {{"address", token["address"]},
                         {"name", token["name"]},
                         {"symbol", token["symbol"]},
                         {"chainId", token["chainId"]},
                         {"decimals", token.value("decimals", 0)},
                         {"amount", static_cast<double>(amount)},
                         {"isFirst", true},
                         {"community_data", communityData}};
  return Json{{"type", "wallet"},
              {"event",
               {{"type", "wallet-community-token-received"},
                {"accounts", Json::array({std::string(wallet)})},
                {"message", received.dump()}}}}
      .dump();
}

// Counts the ids held by all wallets of the contract, which mintRefusal compares with
// kMaxTokenIds.
std::size_t heldTokenIds(const Json& store, std::int64_t chainId, std::string_view contract) {
  std::size_t held = 0;
  for (const auto& holder : listOf(store, "tokenHolders"))
    if (holder.value("chainId", std::int64_t{0}) == chainId &&
        stringMember(holder, "contract") == contract)
      held += listOf(holder, "tokenIds").size();
  return held;
}

// What can still be minted of a token: its supply entry's, else its whole supply.
std::string remainingSupplyOf(const Json& store, const Json& token, std::int64_t chainId,
                              std::string_view contract) {
  // Gives the same answer as supplyOf would but creates no entry, so a check that ends in a
  // refusal leaves the store unchanged.
  std::string remaining = stringMember(token, "supply");
  for (const auto& entry : listOf(store, "supplies"))
    if (entry.value("chainId", std::int64_t{0}) == chainId &&
        stringMember(entry, "address") == contract)
      remaining = stringMember(entry, "remainingSupply");
  return remaining;
}

// The amount of a burn as decimal text, or why the chain reverts it, checked before anything is
// stored: an amount that is no unsigned 256-bit number, or more than remains to be minted (a
// burn takes from what remains; an infinite supply has no end).
std::optional<std::string> burnRefusal(const Json& store, const Json& token, std::int64_t chainId,
                                       std::string_view contract, const Json& community,
                                       std::string& amount) {
  const Json details = community.value("transferDetails", Json::array());
  const Json first = details.is_array() && !details.empty() ? details[0] : Json();
  // A missing detail or amount becomes a null value, which uint256Amount refuses, so both end in
  // the same error as malformed text.
  const std::optional<std::string> read =
      uint256Amount(first.is_object() ? first.value("amount", Json()) : Json());
  if (!read) return "invalid burn amount: not an unsigned 256-bit hexadecimal number";
  // Set before the infinite supply returns early, so the caller has the amount whenever the burn
  // is accepted.
  amount = *read;
  if (token.value("infiniteSupply", false)) return std::nullopt;
  const std::string remaining = remainingSupplyOf(store, token, chainId, contract);
  // Burning all that remains is allowed: with 50 remaining, 0x32 (50) passes and 0x33 (51) is
  // refused.
  if (decimalLess(remaining, amount))
    return "the burn of " + amount + " exceeds the remaining supply of " + digitsOnly(remaining);
  return std::nullopt;
}

// Why the chain reverts a mint of the token, checked before anything is stored: an amount that
// is no unsigned 256-bit number, more than the remaining supply, a balance beyond 256 bits, or
// (collectibles, each id kept in the store) more token ids than the store keeps per contract.
std::optional<std::string> mintRefusal(const Json& store, const Json& token, std::int64_t chainId,
                                       std::string_view contract, const Json& community) {
  const Json details = community.value("transferDetails", Json::array());
  const Json wallets = community.value("walletAddresses", Json::array());
  std::string total = "0";
  // Running balances let a wallet named twice, or served by several details, be checked against
  // its final balance and not against each amount alone.
  std::vector<std::pair<std::string, std::string>> balances;  // wallet, balance after the mint
  for (const auto& detail : details) {
    if (!detail.is_object()) continue;
    const std::optional<std::string> amount = uint256Amount(detail.value("amount", Json()));
    if (!amount) return "invalid mint amount: not an unsigned 256-bit hexadecimal number";
    for (const auto& wallet : wallets) {
      if (!wallet.is_string()) continue;
      // Every detail's amount goes to every wallet. With 5 remaining, an amount of 0x3 for two
      // wallets totals 6 and is refused, although each mint alone would fit.
      total = decimalSum(total, *amount);
      const std::string& address = wallet.get_ref<const std::string&>();
      auto found = std::find_if(balances.begin(), balances.end(),
                                [&](const auto& entry) { return entry.first == address; });
      // A wallet starts from what the store says it holds now, read once; later amounts are added
      // to the running figure.
      if (found == balances.end())
        found = balances.insert(balances.end(),
                                {address, heldAmount(store, chainId, contract, address)});
      found->second = decimalSum(found->second, *amount);
      if (decimalLess(kMaxUint256, found->second))
        return "the mint takes a balance beyond 2^256 - 1";
    }
  }
  // Tested on the total of all details and wallets, so a mint is accepted or refused as a whole.
  if (!token.value("infiniteSupply", false)) {
    const std::string remaining = remainingSupplyOf(store, token, chainId, contract);
    if (decimalLess(remaining, total))
      return "the mint of " + total + " exceeds the remaining supply of " + digitsOnly(remaining);
  }
  if (token.value("tokenType", 0) == 2) {
    // With 9998 ids held, a mint of 2 reaches the limit and passes, while 3 would make 10001 and
    // is refused. It applies to an infinite supply too, and it bounds the loop that creates the
    // ids.
    const std::string held = std::to_string(heldTokenIds(store, chainId, contract));
    if (decimalLess(std::to_string(kMaxTokenIds), decimalSum(held, total)))
      return "the mint takes the contract beyond the " + std::to_string(kMaxTokenIds) +
             " token ids the store keeps per contract";
  }
  return std::nullopt;
}

// Applies the send to the store; false when its deployment record is not stored yet.
bool apply(const Json& request, const std::string& hash, const std::string& from, bool success,
           Outcome& out) {
  // Deployments are matched by transaction hash and return from the switch; the other sends go on
  // to the contract or community named in the parameters. A return of true means a status can be
  // reported, even for a failed or reverted send.
  const std::int64_t sendType = request.value("sendType", std::int64_t{0});
  const std::int64_t chainId = request.value("fromChainID", std::int64_t{0});
  const Json community = communityParams(request);
  return withStore([&](Session& session) {
    Json& store = session.communities();
    // Every list first: a key added later would move the others, and the records held here.
    for (const char* key : {"communityTokens", "tokenHolders", "supplies"}) listIn(store, key);
    switch (sendType) {
      case kDeployAssets:
      case kDeployCollectibles: {
        Json* token = findTokenByHash(store, hash);
        // Without its record the send is left unapplied, and applyCommunitySend returns nothing
        // instead of a status signal.
        if (token == nullptr) return false;
        (*token)["deployState"] = success ? kDeployed : kDeployFailed;
        // Copied after the state is set, so the signal shows the new deploy state.
        out.communityToken = *token;
        return true;
      }
      case kDeployOwnerToken: {
        // Until the deployment succeeds, the two tokens are stored under placeholder addresses
        // made from the hash. Success replaces them, so the lookup no longer finds them under the
        // placeholders afterwards; a failure leaves them in place.
        Json* owner = findToken(store, chainId, hash + "-owner");
        Json* master = findToken(store, chainId, hash + "-master");
        // Both records must exist before either is changed, so the pair is never left half
        // deployed.
        if (owner == nullptr || master == nullptr) return false;
        if (success) {
          (*owner)["address"] = madeUpHex(hash + "owner", 40);
          (*master)["address"] = madeUpHex(hash + "master", 40);
          // The sending wallet becomes the holder of id 1 of the owner token; no holder is entered
          // for the master token. Adding a holder changes another list, so `owner` and `master`
          // stay valid.
          holderOf(store, chainId, stringMember(*owner, "address"), from)["tokenIds"] =
              Json::array({"1"});
        }
        (*owner)["deployState"] = success ? kDeployed : kDeployFailed;
        (*master)["deployState"] = success ? kDeployed : kDeployFailed;
        out.ownerToken = *owner;
        out.masterToken = *master;
        // This has to follow the address change, because the permission ids and criteria are built
        // from the tokens' addresses.
        if (success)
          if (std::string changed = grantPrivileges(store, *owner, *master); !changed.empty())
            out.signals.push_back(std::move(changed));
        return true;
      }
      default:
        break;
    }
    const std::string contract = firstContract(community);
    Json* token = findToken(store, chainId, contract);
    // Copied early so that a failed or reverted send still names its token in the status signal.
    if (token != nullptr) out.communityToken = *token;
    // A change of signer needs only the community id, so it is handled before the test for a known
    // token. The request spells the member "communityID", while stored tokens use "communityId".
    if (sendType == kSetSigner) {
      out.communityToken = {{"communityId", stringMember(community, "communityID")}};
      if (success)
        if (Json* found = findCommunity(store, stringMember(community, "communityID"))) {
          (*found)["memberRole"] = kRoleOwner;
          (*found)["isControlNode"] = true;
        }
      return true;
    }
    // A failed send changes nothing from here on, but the result is true so that its failure is
    // still reported.
    if (!success || token == nullptr) return true;
    const bool collectible = token->value("tokenType", 0) == 2;
    if (sendType == kMint) {
      // The whole mint is checked first because the loop below writes wallet by wallet and has no
      // way to undo a part already done.
      out.revert = mintRefusal(store, *token, chainId, contract, community);
      if (out.revert) return true;
      const Json details = community.value("transferDetails", Json::array());
      const Json wallets = community.value("walletAddresses", Json::array());
      const Json ownWallet = loggedInWallet();
      std::string minted = "0";
      for (const auto& detail : details) {
        if (!detail.is_object()) continue;
        // The amount is read in two forms: as text for balances and totals of any length, and as a
        // number for counting token ids.
        const std::string amountText = hexToDecimal(stringMember(detail, "amount"));
        const std::uint64_t amount = hexValue(stringMember(detail, "amount"));
        for (const auto& wallet : wallets) {
          if (!wallet.is_string()) continue;
          Json& holder = holderOf(store, chainId, contract, wallet.get<std::string>());
          // Worked out again for each wallet, after the ids of the previous one are stored. An
          // amount of 2 for two wallets on a contract without ids gives 1 and 2 to the first and 3
          // and 4 to the second.
          const std::uint64_t first = nextTokenId(store, chainId, contract);
          if (collectible)
            for (std::uint64_t i = 0; i < amount; ++i)
              holder["tokenIds"].push_back(std::to_string(first + i));
          else
            holder["balance"] = decimalSum(stringMember(holder, "balance"), amountText);
          // Added once for each wallet, as in mintRefusal, so the supply falls by exactly the
          // total that was checked.
          minted = decimalSum(minted, amountText);
          // A received signal is made only for wallets among the profile's accounts; minting to
          // another wallet just updates its holder entry.
          if (findWalletAccount(ownWallet, wallet.get<std::string>()) != nullptr)
            out.signals.push_back(
                receivedSignal(*token, wallet.get<std::string>(), amount, first, session));
        }
      }
      // What can still be minted: the supply less every mint (an infinite supply has no end).
      if (!token->value("infiniteSupply", false)) {
        // The first mint creates the entry with the full supply and then lowers it: a supply of
        // 100 and 5 each for two wallets leaves 90.
        Json& entry = supplyOf(store, *token);
        entry["remainingSupply"] =
            decimalDifference(stringMember(entry, "remainingSupply"), minted);
      }
    } else if (sendType == kBurn) {
      std::string amount;
      out.revert = burnRefusal(store, *token, chainId, contract, community, amount);
      if (out.revert) return true;
      // The entry has to be fetched before the token's supply is lowered. With a supply of 100 and
      // a first burn of 10, it starts at 100 and both figures end at 90; in the other order it
      // would start at 90 and end at 80, counting the burn twice.
      Json& entry = supplyOf(store, *token);
      (*token)["supply"] = decimalDifference(stringMember(*token, "supply"), amount);
      entry["remainingSupply"] = decimalDifference(stringMember(entry, "remainingSupply"), amount);
    } else if (sendType == kRemoteBurn) {
      std::uint64_t destroyed = 0;
      for (const auto& id : community.value("tokenIds", Json::array())) {
        if (!id.is_string()) continue;
        // The request gives ids in hexadecimal while the store keeps decimal text, so "0x1f" is
        // looked for as "31".
        const std::string decimal = std::to_string(hexValue(id.get<std::string>()));
        // Every holder of the contract is searched for the id; the wallet addresses in the request
        // play no part here.
        for (auto& holder : listIn(store, "tokenHolders")) {
          if (holder.value("chainId", std::int64_t{0}) != chainId ||
              stringMember(holder, "contract") != contract)
            continue;
          // The ids that stay are gathered into a new list, which avoids erasing from a list while
          // walking it.
          Json kept = Json::array();
          for (const auto& held : listOf(holder, "tokenIds"))
            if (held == decimal)
              ++destroyed;
            else
              kept.push_back(held);
          holder["tokenIds"] = kept;
        }
      }
      // Only ids actually found add to the destructed amount, so an id nobody holds counts for
      // nothing. The remaining supply is left as it is.
      Json& entry = supplyOf(store, *token);
      entry["destructedAmount"] =
          std::to_string(decimalValue(stringMember(entry, "destructedAmount")) + destroyed);
    }
    // Copied again because a burn has lowered the token's supply since the first copy was taken.
    out.communityToken = *token;
    return true;
  });
}

// Builds the signal that reports the end of a send. Tokens that do not concern it go out as empty
// objects, and errorString is empty for a successful one.
std::string statusSignal(std::int64_t sendType, bool success, const std::string& hash,
                         const Outcome& outcome, const std::string& errorString) {
  return Json{{"type", "communityToken.communityTokenTransactionStatusChanged"},
              {"event",
               {{"sendType", sendType},
                {"success", success},
                {"hash", hash},
                {"communityToken", outcome.communityToken},
                {"ownerToken", outcome.ownerToken},
                {"masterToken", outcome.masterToken},
                {"errorString", errorString}}}}
      .dump();
}

}  // namespace

// The same seed always gives the same digits, so an address can be worked out again from the
// transaction hash instead of being passed along. Callers add a suffix such as "owner" or "master"
// to get different addresses from one hash.
std::string madeUpHex(std::string_view seed, std::size_t digits) {
  std::string hex;
  std::string round(seed);
  while (hex.size() < digits) {
    // Each round hashes the text of the round before. One round gives 64 digits, enough for the 40
    // of an address; a longer request appends further rounds.
    round = sha256Hex(round);
    hex += round;
  }
  return "0x" + hex.substr(0, digits);
}

// The result has no "0x" prefix. Digits come out lowest first and are put in front: 255 gives f,
// then f again, so "ff". The value is read through decimalValue and so has 64 bits.
std::string decimalToHex(std::string_view decimal) {
  std::uint64_t value = decimalValue(decimal);
  // Zero is answered here because the loop below would leave its text empty.
  if (value == 0) return "0";
  std::string out;
  while (value > 0) {
    out.insert(out.begin(), "0123456789abcdef"[value % 16]);
    value /= 16;
  }
  return out;
}

std::string heldAmount(const Json& store, std::int64_t chainId, std::string_view contract,
                       std::string_view wallet) {
  for (const auto& holder : listOf(store, "tokenHolders"))
    if (holder.value("chainId", std::int64_t{0}) == chainId &&
        stringMember(holder, "contract") == contract && stringMember(holder, "wallet") == wallet) {
      const Json ids = listOf(holder, "tokenIds");
      // A holder with token ids counts them, so three ids read as "3"; one without ids is read by
      // its balance, which starts at "0" in a new entry.
      return ids.empty() ? stringMember(holder, "balance") : std::to_string(ids.size());
    }
  return "0";
}

Json communityTransactionTarget(const Json& request, std::string_view hash, const Json& fallback) {
  const std::int64_t sendType = request.value("sendType", std::int64_t{0});
  // These deployments have no contract to name yet, so the target address is made from the hash
  // and is the same each time it is asked for.
  if (sendType == kDeployAssets || sendType == kDeployCollectibles)
    return madeUpHex(std::string(hash) + "contract", 40);
  const std::string contract = firstContract(communityParams(request));
  // A send that names no contract in its first transfer detail gets the caller's fallback.
  return contract.empty() ? fallback : Json(contract);
}

std::string communityAdditionalData(const Json& request) {
  // Only a remote burn carries additional data; every other send gets an empty text.
  if (request.value("sendType", std::int64_t{0}) != kRemoteBurn) return {};
  const Json community = communityParams(request);
  return Json{{"chainId", request.value("fromChainID", std::int64_t{0})},
              {"contractAddress", firstContract(community)},
              {"addresses", community.value("walletAddresses", Json::array())}}
      .dump();
}

std::optional<std::vector<std::string>> applyCommunitySend(
    const Json& request, const std::string& hash, const std::string& fromAddress,
    const std::optional<std::string>& failure) {
  Outcome outcome;
  // A failure known beforehand makes apply record a failed send; an empty result means the
  // deployment's record is not in the store and nothing was changed.
  if (!apply(request, hash, fromAddress, !failure.has_value(), outcome)) return std::nullopt;
  // A failure passed in takes precedence; a revert can arise only when there was none, since
  // refusals are checked only for a send that would succeed.
  const std::optional<std::string> error = failure ? failure : outcome.revert;
  std::vector<std::string> signals = std::move(outcome.signals);
  // The status goes last, after the signals for received tokens and the changed community. Moving
  // the signals out beforehand does no harm, because statusSignal reads only the tokens of the
  // outcome.
  signals.push_back(statusSignal(request.value("sendType", std::int64_t{0}), !error.has_value(),
                                 hash, outcome, error.value_or("")));
  return signals;
}

void resendOwnerTokenStatus(std::int64_t chainId, std::string_view address) {
  // Filled in while the store is in use and sent only after withStore has returned; it stays
  // empty, and nothing is sent, when no owner token matches.
  std::optional<std::string> signal;
  withStore([&](Session& session) {
    Json& store = session.communities();
    for (auto& token : listIn(store, "communityTokens")) {
      if (token.value("chainId", std::int64_t{0}) != chainId ||
          token.value("privilegesLevel", 2) != kPrivilegesOwner)
        continue;
      const std::string own = stringMember(token, "address");
      // The caller may give the token's stored address or just the deployment's hash, which
      // matches the placeholder address "<hash>-owner" that apply looks for.
      if (own != address && own != std::string(address) + "-owner") continue;
      Outcome outcome;
      outcome.ownerToken = token;
      const int state = token.value("deployState", 0);
      signal = statusSignal(kDeployOwnerToken, state != kDeployFailed,
                            stringMember(token, "txHash"), outcome, "");
      break;
    }
  });
  if (signal) worker().emitSignal(std::move(*signal));
}

// There is one slot, so a second call before the next transaction replaces the first error text.
void failNextCommunityTransaction(std::string errorString) {
  std::lock_guard lock(chain().mutex);
  chain().failNext = std::move(errorString);
}

// Takes the failure out under the lock by swapping it with an empty value, so one request to fail
// affects one transaction only. Returns nothing when none is waiting.
std::optional<std::string> takeCommunityFailure() {
  std::lock_guard lock(chain().mutex);
  std::optional<std::string> failure;
  failure.swap(chain().failNext);
  return failure;
}

// Drops a failure that no transaction has taken yet; the stored tokens, holders and supplies are
// not touched.
void resetCommunityChain() {
  std::lock_guard lock(chain().mutex);
  chain().failNext.reset();
}

}  // namespace standin
