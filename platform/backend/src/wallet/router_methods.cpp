// The router: suggested routes, building, signing and sending their transactions, fee settings,
// estimated times, pending transactions and decoding. Routes are made up from the request
// alone: "Transfer" on one chain, "Hop" across chains, "Paraswap" with an approval for a swap,
// fees of 1, 2 and 3 gwei. Answers come as the signals the client reads, from the library's
// thread. The last 100 routes are kept in memory; sent transactions are pending in the
// profile's store until they are reported (pending_transactions.h).
#include <algorithm>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "communities/community_tokens.h"
#include "crypto.h"
#include "methods.h"
#include "wallet/pending_transactions.h"
#include "wallet/token_fixtures.h"
#include "wallet/wallet_accounts.h"
#include "wallet/wallet_params.h"
#include "worker.h"

namespace standin {
namespace {

constexpr std::size_t kMaxRoutes = 100;
constexpr std::int64_t kGwei = 1000000000;
constexpr const char* kZeroAddress = "0x0000000000000000000000000000000000000000";

// The numbers arrive in the request's "sendType", so the order is part of the interface. The
// community kinds run without a gap from CommunityBurn (9) to CommunitySetSignerPubKey (15), which
// isCommunity() relies on.
enum SendType : std::int64_t {
  Transfer = 0,
  ENSRegister,
  ENSRelease,
  ENSSetPubKey,
  StickersBuy,
  Bridge,
  ERC721Transfer,
  ERC1155Transfer,
  Swap,
  CommunityBurn,
  CommunityDeployAssets,
  CommunityDeployCollectibles,
  CommunityDeployOwnerToken,
  CommunityMintTokens,
  CommunityRemoteBurn,
  CommunitySetSignerPubKey,
  Approve,
};

// A route moves through three calls: suggestedRoutes() stores it with either one path or an error,
// buildTransactions() fills in the transactions, and sendTransactions() empties them again. The
// paths may be changed in between by the fee setters.
struct Route {
  std::string uuid;
  Json request;                       // the route input parameters
  Json paths;                         // as "Route" carries them
  Json error;                         // the "ErrorResponse", null without one
  Json transactions = Json::array();  // built ones, approval first, with "hash"
};

// The mutex guards the routes and what is in them. The helpers that reach into the deque,
// findRoute(), keepRoute() and identifiedPath(), do not lock; their caller must hold the mutex.
struct RouterState {
  std::mutex mutex;
  std::deque<Route> routes;  // oldest first
};

RouterState& state() {
  static auto* s = new RouterState;
  return *s;
}

// The pointer is good only while the caller holds the router's mutex, since another request may
// erase or replace the route as soon as it is released.
Route* findRoute(std::string_view uuid) {
  for (auto& route : state().routes)
    if (route.uuid == uuid) return &route;
  return nullptr;
}

std::string hexOf(std::int64_t value) {
  static const char* digits = "0123456789abcdef";
  // Zero needs its own answer, as the loop below would give no digits for it; negative values
  // share it.
  if (value <= 0) return "0x0";
  std::string out;
  // The remainder gives the lowest digit first, so each one goes in at the front: 26 gives "a",
  // then "1a", and so "0x1a".
  for (auto v = static_cast<std::uint64_t>(value); v > 0; v /= 16)
    out.insert(out.begin(), digits[v % 16]);
  return "0x" + out;
}

// Hexadecimal text of at most 16 digits as a number; 0 for anything else.
std::int64_t smallHex(const Json& value) {
  if (!value.is_string()) return 0;
  std::string text = value.get<std::string>();
  if (text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0) text = text.substr(2);
  // Fifteen digits reach at most 2^60 - 1, which fits the signed result. One ether in wei,
  // 0xde0b6b3a7640000, has just fifteen; longer text gives 0, and so does a bare "0x".
  if (text.empty() || text.size() > 15) return 0;
  try {
    return static_cast<std::int64_t>(std::stoull(text, nullptr, 16));
  } catch (const std::exception&) {
    return 0;
  }
}

// The limits count the digits after an optional "0x". An upper-case "0X" is not taken off, so its
// "X" fails the digit test.
bool isHexDigits(std::string_view text, std::size_t minDigits, std::size_t maxDigits) {
  if (text.rfind("0x", 0) == 0) text.remove_prefix(2);
  if (text.size() < minDigits || text.size() > maxDigits) return false;
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

std::string chainName(std::int64_t chainId) {
  switch (chainId) {
    case 1:
      return "Mainnet";
    case 10:
      return "Optimism";
    case 42161:
      return "Arbitrum";
    case 11155111:
      return "Sepolia";
    case 11155420:
      return "Optimism Sepolia";
    default:
      return "Chain " + std::to_string(chainId);
  }
}

Json chainRecord(std::int64_t chainId) {
  return {{"chainId", chainId},
          {"chainName", chainName(chainId)},
          {"iconUrl", "network/" + std::to_string(chainId)},
          {"nativeCurrencyDecimals", 18},
          {"nativeCurrencySymbol", "ETH"},
          {"eip1559Enabled", true}};
}

// The token of a key on a chain: a fixture when one has the key, else the native coin's form.
Json tokenRecord(const std::string& key, std::int64_t chainId) {
  // The loop serves to take the first match, if there is one. Without it the record below has the
  // zero address, by which activityEntryOf() recognises the native coin.
  for (const auto& token : tokensWithKeys({key})) return token;
  return {{"address", kZeroAddress},
          {"name", "Ether"},
          {"symbol", "ETH"},
          {"decimals", 18},
          {"chainId", chainId}};
}

// A made-up contract address, the same for the same seed, in its checksummed form.
std::string contractFor(std::string_view seed) {
  // The hash has 64 hexadecimal digits; the first 40 make the 20 bytes of an address.
  return checksumAddress("0x" + sha256Hex(seed).substr(0, 40));
}

bool isCommunity(std::int64_t sendType) {
  // A range test, so a community kind added outside these two bounds would be treated as an
  // ordinary send.
  return sendType >= CommunityBurn && sendType <= CommunitySetSignerPubKey;
}

Json makePath(const Json& request, std::int64_t sendType) {
  const std::int64_t fromChain = request.value("fromChainID", std::int64_t{0});
  const std::int64_t toChain = request.value("toChainID", std::int64_t{0});
  const std::string amountIn = request.value("amountIn", std::string("0x0"));
  const std::string amountOut = request.value("amountOut", std::string("0x0"));
  std::string processor = "Transfer";
  std::int64_t gas = 21000;
  // The order of the tests matters: a swap is "Paraswap" even between two chains, and a community
  // send between two chains would be a "Hop" with its gas. On one chain a community send keeps the
  // "Transfer" processor and differs in gas alone.
  if (sendType == Swap) {
    processor = "Paraswap";
    gas = 150000;
  } else if (sendType == Bridge || fromChain != toChain) {
    processor = "Hop";
    gas = 200000;
  } else if (isCommunity(sendType)) {
    gas = 100000;
  }
  const std::string uuid = request.value("uuid", std::string());
  // The fees fit together: 1 gwei base and 1 gwei priority make the maximum of 2 gwei per gas, at
  // which TxFee is reckoned. A plain transfer costs 21000 * 2 gwei = 42000 gwei. AmountOut repeats
  // the amount sent, unless a swap's request names an amount of its own other than "0x0". The
  // contract address depends on the uuid and processor, so the same request gives the same path.
  Json path = {
      {"RouterInputParamsUuid", uuid},
      {"ProcessorName", processor},
      {"FromChain", chainRecord(fromChain)},
      {"ToChain", chainRecord(toChain)},
      {"FromToken", tokenRecord(request.value("tokenKey", std::string()), fromChain)},
      {"ToToken", tokenRecord(request.value("toTokenKey", std::string()), toChain)},
      {"AmountIn", amountIn},
      {"AmountInLocked", false},
      {"AmountOut", sendType == Swap && amountOut != "0x0" ? amountOut : amountIn},
      {"SuggestedNonEIP1559Fees", {{"gasPrice", hexOf(2 * kGwei)}, {"estimatedTime", 1}}},
      {"SuggestedLevelsForMaxFeesPerGas",
       {{"low", hexOf(kGwei)},
        {"lowPriority", hexOf(kGwei / 10)},
        {"lowEstimatedTime", 3},
        {"medium", hexOf(2 * kGwei)},
        {"mediumPriority", hexOf(kGwei)},
        {"mediumEstimatedTime", 2},
        {"high", hexOf(3 * kGwei)},
        {"highPriority", hexOf(2 * kGwei)},
        {"highEstimatedTime", 1}}},
      {"MaxFeesPerGas", hexOf(2 * kGwei)},
      {"TxBaseFee", hexOf(kGwei)},
      {"TxPriorityFee", hexOf(kGwei)},
      {"TxMaxFeesPerGas", hexOf(2 * kGwei)},
      {"TxGasFeeMode", 1},
      {"TxGasAmount", gas},
      {"TxFee", hexOf(gas * 2 * kGwei)},
      {"TxEstimatedTime", sendType == Swap ? 2 : 1},
      {"UsedContractAddress", contractFor(uuid + ":" + processor)},
      {"ApprovalRequired", false},
  };
  std::int64_t total = gas * 2 * kGwei;
  // A swap has a second transaction before it, the approval, for the amount going in.
  // buildTransactions() reads "ApprovalRequired" to decide whether to build it, and
  // identifiedPath() to decide whether its fees can be set.
  if (sendType == Swap) {
    const std::int64_t approvalGas = 50000;
    path["ApprovalRequired"] = true;
    path["ApprovalAmountRequired"] = amountIn;
    path["ApprovalContractAddress"] = contractFor(uuid + ":approval");
    path["ApprovalGasAmount"] = approvalGas;
    path["ApprovalEstimatedTime"] = 1;
    path["ApprovalFee"] = hexOf(approvalGas * 2 * kGwei);
    total += approvalGas * 2 * kGwei;
  }
  // For a swap the total covers both transactions: (150000 + 50000) * 2 gwei = 400000 gwei.
  // Otherwise it equals TxFee.
  path["TxTotalFee"] = hexOf(total);
  return path;
}

// "wallet.suggested.routes" for a stored route.
std::string routeSignal(const Route& route) {
  // The native coin's price, by its token key on the source chain.
  const std::string nativeKey =
      std::to_string(route.request.value("fromChainID", std::int64_t{0})) + "-" + kZeroAddress;
  // A route with an error is sent too, with an empty "Route" array; "ErrorResponse" is present
  // just in that case.
  Json event = {
      {"Uuid", route.uuid}, {"Route", route.paths}, {"UpdatedPrices", {{nativeKey, 3000.5}}}};
  if (!route.error.is_null()) event["ErrorResponse"] = route.error;
  return Json{{"type", "wallet.suggested.routes"}, {"event", std::move(event)}}.dump();
}

// Repeats the request in the form the signing and sending signals carry. A member the request
// lacks gets a default, zero, empty text or "0x0", so the keys in this list are present whatever
// was asked.
Json sendDetailsOf(const Route& route) {
  const Json& r = route.request;
  Json details = {{"uuid", route.uuid},
                  {"sendType", r.value("sendType", std::int64_t{0})},
                  {"fromChain", r.value("fromChainID", std::int64_t{0})},
                  {"toChain", r.value("toChainID", std::int64_t{0})},
                  {"fromAddress", r.value("addrFrom", std::string())},
                  {"toAddress", r.value("addrTo", std::string())},
                  {"fromToken", r.value("tokenKey", std::string())},
                  {"toToken", r.value("toTokenKey", std::string())},
                  {"fromAmount", r.value("amountIn", std::string("0x0"))},
                  {"toAmount", r.value("amountOut", std::string("0x0"))},
                  {"ownerTokenBeingSent", r.value("tokenIDIsOwnerToken", false)}};
  // These two are copied only when they are text. The contains() test must come first, because
  // operator[] on a const object may not be used with a missing key.
  for (const char* key : {"username", "publicKey"})
    if (r.contains(key) && r[key].is_string()) details[key] = r[key];
  return details;
}

// The pending transaction's kind for a send type, by the client's names.
const char* pendingType(std::int64_t sendType) {
  // Bridges, swaps and collectible transfers have no case of their own and count as
  // "WalletTransfer", as does a number outside the enum. Both kinds of token deployment share one
  // name, while the owner token has its own.
  switch (sendType) {
    case ENSRegister:
      return "RegisterENS";
    case ENSRelease:
      return "ReleaseENS";
    case ENSSetPubKey:
      return "SetPubKey";
    case StickersBuy:
      return "BuyStickerPack";
    case CommunityBurn:
      return "BurnCommunityToken";
    case CommunityDeployAssets:
    case CommunityDeployCollectibles:
      return "DeployCommunityToken";
    case CommunityDeployOwnerToken:
      return "DeployOwnerToken";
    case CommunityMintTokens:
      return "AirdropCommunityToken";
    case CommunityRemoteBurn:
      return "RemoteDestructCollectible";
    case CommunitySetSignerPubKey:
      return "SetSignerPublicKey";
    default:
      return "WalletTransfer";
  }
}

const Json& requestParam(const Json& params) {
  const Json& request = param(params, 0);
  // The later calls find the route again by this uuid alone, so an empty one is refused before
  // anything is stored.
  if (!request.is_object() || !request.contains("uuid") || !request["uuid"].is_string() ||
      request["uuid"].get<std::string>().empty())
    throw invalidParams("route input parameters with a uuid expected");
  return request;
}

void keepRoute(Route route) {
  auto& routes = state().routes;
  // A repeated uuid replaces its route and moves to the newest place. Erasing it first also means
  // that a replacement in a full list pushes out no other route.
  routes.erase(std::remove_if(routes.begin(), routes.end(),
                              [&](const Route& r) { return r.uuid == route.uuid; }),
               routes.end());
  routes.push_back(std::move(route));
  while (routes.size() > kMaxRoutes) routes.pop_front();
}

Json suggestedRoutes(const Json& params) {
  const std::string keyUid = loggedInKeyUid();
  const Json& request = requestParam(params);
  const std::int64_t sendType = request.value("sendType", std::int64_t{0});
  const std::int64_t fromChain = request.value("fromChainID", std::int64_t{0});
  Route route;
  route.uuid = request["uuid"].get<std::string>();
  route.request = request;
  route.paths = Json::array();
  route.error = nullptr;
  // Without native coin on the source chain there is nothing to pay the fees with. That is no
  // failure of the call: the route is kept with its error and no path, and the client learns of it
  // from the signal.
  if (!hasNativeBalance(request.value("addrFrom", std::string()), fromChain)) {
    route.error = {{"code", "WR-002"},
                   {"details", Json{{"chainId", fromChain}, {"token", "ETH"}}.dump()}};
  } else {
    route.paths.push_back(makePath(request, sendType));
  }
  // Made before the route is moved into the list, as it reads the route. The signal goes out after
  // the lock is released, and the call itself answers null.
  std::string signal = routeSignal(route);
  {
    std::lock_guard lock(state().mutex);
    keepRoute(std::move(route));
  }
  worker().emitSignal(std::move(signal));
  return nullptr;
}

Json buildTransactions(const Json& params) {
  const std::string uuid = textAt(params, 0, "the uuid");
  Json signing;
  {
    std::lock_guard lock(state().mutex);
    Route* route = findRoute(uuid);
    if (!route) throw failure("route not found: " + uuid);
    const std::string keyUid = loggedInKeyUid();
    Json details = sendDetailsOf(*route);
    // The answer to a route that cannot be built is the same signal, with an "errorResponse" in
    // the details and no "signingDetails". The stored error is used when there is one; "WR-001"
    // stands for a route with neither error nor path.
    if (!route->error.is_null() || route->paths.empty()) {
      details["errorResponse"] =
          route->error.is_null() ? Json{{"code", "WR-001"}, {"details", "no route"}} : route->error;
      signing = {{"sendDetails", details}};
    } else {
      // Starts afresh, so building the same route twice does not double its transactions. As the
      // hashes depend on the uuid and position, the second build gives the same ones.
      route->transactions = Json::array();
      Json hashes = Json::array();
      const auto add = [&](const Json& path, bool approval) {
        // The position is the number of transactions built so far. For a swap with the uuid "u",
        // the approval hashes "u:0" and the swap itself "u:1". sendTransactions() looks the
        // signatures up by these hashes.
        const std::string hash =
            "0x" + sha256Hex(uuid + ":" + std::to_string(route->transactions.size()));
        // An approval goes to the approval contract, a community send to the target worked out
        // from its request and hash, and the others to the requested recipient. The chains come
        // from the path, not from the request.
        route->transactions.push_back(
            {{"fromAddress", details["fromAddress"]},
             {"toAddress",
              approval ? path["ApprovalContractAddress"]
              : isCommunity(route->request.value("sendType", std::int64_t{0}))
                  ? communityTransactionTarget(route->request, hash, details["toAddress"])
                  : details["toAddress"]},
             {"fromChain", path["FromChain"]["chainId"]},
             {"toChain", path["ToChain"]["chainId"]},
             {"fromToken", details["fromToken"]},
             {"toToken", details["toToken"]},
             {"amount", path["AmountIn"]},
             {"amountIn", path["AmountIn"]},
             {"amountOut", path["AmountOut"]},
             {"hash", hash},
             {"approvalTx", approval}});
        hashes.push_back(hash);
      };
      for (const auto& path : route->paths) {
        // The approval is added before its swap. sendTransactions() keeps this order and stops at
        // the first missing signature, so a swap is not sent without its approval.
        if (path.value("ApprovalRequired", false)) add(path, true);
        add(path, false);
      }
      // Stays empty when the sender is not among the accounts of the logged-in wallet; the signal
      // still goes out.
      std::string addressPath;
      const Json wallet = loggedInWallet();
      if (const Json* account =
              findWalletAccount(wallet, details["fromAddress"].get<std::string>()))
        addressPath = account->value("path", std::string());
      signing = {{"sendDetails", details},
                 {"signingDetails",
                  {{"address", details["fromAddress"]},
                   {"addressPath", addressPath},
                   {"keyUid", keyUid},
                   {"signOnQuenlet", false},
                   {"hashes", hashes}}}};
    }
  }
  // Sent with the lock released, as in the other methods here, so that taking the signal does not
  // hold up the router.
  worker().emitSignal(
      Json{{"type", "wallet.router.sign-transactions"}, {"event", std::move(signing)}}.dump());
  return nullptr;
}

// Looks at the form alone: "r" and "s" of 32 bytes each, in 64 digits, and "v" of one or two
// digits, with or without "0x". Whether the signature belongs to the hash or the sender is not
// examined.
bool wellFormed(const Json& signature) {
  if (!signature.is_object()) return false;
  for (const char* key : {"r", "s", "v"})
    if (!signature.contains(key) || !signature[key].is_string()) return false;
  return isHexDigits(signature["r"].get<std::string>(), 64, 64) &&
         isHexDigits(signature["s"].get<std::string>(), 64, 64) &&
         isHexDigits(signature["v"].get<std::string>(), 1, 2);
}

std::string statusSignal(const Json& details, const Json& transaction) {
  // This object goes into the event as text, in "message", so a reader has to parse twice: first
  // the signal, then its message. The whole is made when the transaction is sent and stored until
  // the report, so "at" is the time of sending.
  const Json change = {{"status", "Success"},
                       {"hash", transaction["hash"]},
                       {"chainId", transaction["fromChain"]},
                       {"sendDetails", details},
                       {"sentTransactions", Json::array({transaction})}};
  return Json{{"type", "wallet"},
              {"event",
               {{"type", "pending-transaction-status-changed"},
                {"accounts", Json::array({transaction["fromAddress"]})},
                {"at", nowSeconds()},
                {"message", change.dump()}}}}
      .dump();
}

// The activity's kind of a sent transaction: 0 a send, 3 a swap, 4 a bridge, 7 an approval; -1
// for the others (ENS and sticker purchases, community sends), which leave none here.
int activityTypeOf(std::int64_t sendType, bool approval) {
  // Tested before the send type, because the approval of a swap carries the send type of the swap
  // and would otherwise count as one.
  if (approval) return 7;
  switch (sendType) {
    case Transfer:
    case ERC721Transfer:
    case ERC1155Transfer:
      return 0;
    case Swap:
      return 3;
    case Bridge:
      return 4;
    default:
      return -1;
  }
}

// The activity entry a sent transaction leaves once it succeeded, in the form the activity pages
// carry: the amounts, tokens, chains, addresses and status the activity screen reads.
Json activityEntryOf(const Route& route, const Json& transaction, std::int64_t sendType) {
  const bool approval = transaction.value("approvalTx", false);
  const int type = activityTypeOf(sendType, approval);
  // The null is stored with the pending send, and settle() then adds no activity entry.
  if (type < 0) return nullptr;
  const Json& r = route.request;
  const std::int64_t fromChain = transaction.value("fromChain", std::int64_t{0});
  const std::int64_t toChain = transaction.value("toChain", std::int64_t{0});
  // The records are looked up again by the request's token keys. An approval still gets both here,
  // but uses only the source token below.
  const Json fromToken = tokenRecord(r.value("tokenKey", std::string()), fromChain);
  const Json toToken = tokenRecord(r.value("toTokenKey", std::string()), toChain);
  const bool collectible = sendType == ERC721Transfer || sendType == ERC1155Transfer;
  // An activity token: its type (native, ERC-20, ERC-721, ERC-1155), chain and address.
  const auto activityToken = [&](const Json& token, std::int64_t chainId) {
    // Token types are chosen in this order: a collectible by its send type (2 for ERC-721, 3 for
    // ERC-1155), then 0 for a missing or zero address, else 1. A native token gets no "address"
    // member.
    const std::string address = stringMember(token, "address");
    const bool native = address.empty() || address == kZeroAddress;
    Json out = {{"tokenType", collectible ? (sendType == ERC721Transfer ? 2 : 3)
                              : native    ? 0
                                          : 1},
                {"chainId", chainId}};
    if (!native && isAddress(address)) out["address"] = lower(address);
    return out;
  };
  const std::string from = stringMember(transaction, "fromAddress");
  const std::string to = stringMember(transaction, "toAddress");
  // In and out are seen from the account: what the transaction takes in as "amountIn" leaves the
  // account and becomes "amountOut", and the other way round. An approval moves nothing to another
  // token or chain, so both of its sides name the source token and the source chain.
  // "transferType" counts one higher than the token type: 1 native, 2 ERC-20, 3 ERC-721, 4
  // ERC-1155.
  Json entry = {
      {"payloadType", 2},
      {"key", stringMember(transaction, "hash")},
      {"transaction",
       {{"chainId", fromChain}, {"hash", transaction["hash"]}, {"address", lower(from)}}},
      {"id", 0},
      {"timestamp", nowSeconds()},
      {"activityType", type},
      {"activityStatus", 2},
      {"amountOut", transaction.value("amountIn", std::string("0x0"))},
      {"amountIn", transaction.value("amountOut", std::string("0x0"))},
      {"tokenOut", activityToken(fromToken, fromChain)},
      {"tokenIn", activityToken(approval ? fromToken : toToken, approval ? fromChain : toChain)},
      {"symbolOut", stringMember(fromToken, "symbol")},
      {"symbolIn", stringMember(approval ? fromToken : toToken, "symbol")},
      {"chainIdOut", fromChain},
      {"chainIdIn", approval ? fromChain : toChain},
      {"transferType", collectible ? (sendType == ERC721Transfer ? 3 : 4)
                       : stringMember(fromToken, "address") == kZeroAddress ? 1
                                                                            : 2},
      {"isNew", true}};
  if (isAddress(from)) entry["sender"] = lower(from);
  // A swap's tokens come back to the sender; an approval names the contract allowed to spend.
  const std::string recipient = sendType == Swap && !approval ? from : to;
  if (isAddress(recipient)) entry["recipient"] = lower(recipient);
  if (approval && isAddress(to)) entry["approvalSpender"] = lower(to);
  // For the swap itself the target is the contract used, not the one who receives, so it is kept
  // apart from the recipient set above.
  if (sendType == Swap && !approval && isAddress(to))
    entry["interactedContractAddress"] = lower(to);
  return entry;
}

Json sendTransactions(const Json& params) {
  const Json& request = param(params, 0);
  if (!request.is_object() || !request.contains("signatures") ||
      !request["signatures"].is_object() || !request.contains("uuid") ||
      !request["uuid"].is_string())
    throw invalidParams("{uuid, signatures} expected");
  const std::string uuid = request["uuid"].get<std::string>();
  const Json& signatures = request["signatures"];
  std::string keyUid;
  std::vector<std::string> signals;
  std::vector<PendingSend> sent;
  {
    std::lock_guard lock(state().mutex);
    Route* route = findRoute(uuid);
    // A route that was never built, or whose transactions were sent already, fails in the same way
    // as an unknown one.
    if (!route || route->transactions.empty()) throw failure("route not found: " + uuid);
    keyUid = loggedInKeyUid();
    const Json details = sendDetailsOf(*route);
    const std::int64_t sendType = route->request.value("sendType", std::int64_t{0});
    // Signals and sends are gathered while the lock is held and given out after it, in the order
    // they are added here.
    signals.push_back(
        Json{{"type", "wallet.router.sending-transactions-started"}, {"event", details}}.dump());
    for (const auto& transaction : route->transactions) {
      const std::string hash = transaction["hash"].get<std::string>();
      const auto signature = signatures.find(hash);
      // The first transaction without a usable signature ends the run, but those before it stay
      // sent. A swap with just its approval signed gives the started signal, one for the sent
      // approval and one with the error, and the approval becomes pending.
      if (signature == signatures.end() || !wellFormed(*signature)) {
        Json failed = details;
        failed["errorResponse"] = {{"code", "WR-003"},
                                   {"details", "no well-formed signature for " + hash}};
        signals.push_back(
            Json{{"type", "wallet.router.transactions-sent"},
                 {"event", {{"sendDetails", failed}, {"sentTransactions", Json::array()}}}}
                .dump());
        break;
      }
      signals.push_back(Json{
          {"type", "wallet.router.transactions-sent"},
          {"event", {{"sendDetails", details}, {"sentTransactions", Json::array({transaction})}}}}
                            .dump());
      PendingSend send;
      send.hash = hash;
      // What wallet_getPendingTransactions will list. The value is decimal text, so an amount of
      // "0x10" becomes "16".
      send.transaction = {{"hash", hash},
                          {"from", transaction["fromAddress"]},
                          {"to", transaction["toAddress"]},
                          {"value", std::to_string(smallHex(transaction["amount"]))},
                          {"gasPrice", hexOf(2 * kGwei)},
                          {"gasLimit", "21000"},
                          {"type", pendingType(sendType)},
                          {"network_id", transaction["fromChain"]},
                          {"multi_transaction_id", 0},
                          {"additionalData", communityAdditionalData(route->request)},
                          {"data", ""},
                          {"symbol", "ETH"},
                          {"timestamp", nowSeconds()}};
      // The report and the activity entry are made now and travel with the send, so they no longer
      // depend on the route, which may be replaced or dropped before the transaction is settled.
      send.status = statusSignal(details, transaction);
      send.activity = activityEntryOf(*route, transaction, sendType);
      send.from = stringMember(transaction, "fromAddress");
      // A community send stays pending until the chain has applied it.
      if (isCommunity(sendType)) {
        // A community object is what makes sendPending() wait for the chain delay and settle()
        // apply the send before it reports. Other sends leave it null and are settled without that
        // wait.
        send.community = route->request;
        send.failure = takeCommunityFailure();
      }
      sent.push_back(std::move(send));
    }
    // Emptied even when a signature stopped the run, so the route has to be built again before
    // anything more of it is sent.
    route->transactions = Json::array();
  }
  // The "transactions-sent" signals go out before the sends are handed on as pending, so the
  // client hears that a transaction was sent before its status changes.
  for (auto& signal : signals) worker().emitSignal(std::move(signal));
  for (const auto& send : sent) sendPending(keyUid, send);
  return nullptr;
}

// The path an identity names: its route's, by processor name and chain; else a failure.
Json* identifiedPath(Route*& route, const Json& identity) {
  if (!identity.is_object()) throw invalidParams("a path identity expected");
  const std::string uuid = identity.value("routerInputParamsUuid", std::string());
  // Sets the caller's pointer as well, so a caller gets the route along with the path. Both are
  // valid while the caller holds the router's mutex.
  route = findRoute(uuid);
  if (!route) throw failure("route not found: " + uuid);
  if (identity.contains("communityID")) {
    // Checked only when the identity names a community. A route without community parameters gives
    // null here and ends in the same failure as one of another community.
    const Json& community = route->request["communityRouteInputParams"];
    if (!community.is_object() || community.value("communityID", std::string()) !=
                                      identity.value("communityID", std::string()))
      throw failure("the route is not of community " +
                    identity.value("communityID", std::string()));
  }
  for (auto& path : route->paths) {
    // Both the processor name and the source chain must match. A member the identity lacks is
    // compared as empty text or 0, which normally matches no path and ends in the failure below.
    if (path["ProcessorName"] != identity.value("pathName", std::string()) ||
        path["FromChain"]["chainId"] != identity.value("chainID", std::int64_t{0}))
      continue;
    // Keeps approval settings from being written to a path that has no approval to use them.
    if (identity.value("isApprovalTx", false) && !path.value("ApprovalRequired", false))
      throw failure("the path has no approval transaction");
    return &path;
  }
  throw failure("path not found: " + identity.value("pathName", std::string()));
}

Json setFeeMode(const Json& params) {
  loggedInKeyUid();
  const Json& mode = param(params, 1);
  // Checked before the lock is taken and before the route is looked up, so a wrong mode leaves the
  // route as it was.
  if (!mode.is_number_integer() || mode.get<std::int64_t>() < 0 || mode.get<std::int64_t>() > 3)
    throw invalidParams("a fee mode 0 to 3 expected");
  std::lock_guard lock(state().mutex);
  Route* route = nullptr;
  // The mode is written into the stored path and no signal is sent; the client sees it with the
  // next route signal, as from wallet_reevaluateRouterPath. The fee amounts in the path stay as
  // they were.
  Json* path = identifiedPath(route, param(params, 0));
  (*path)[param(params, 0).value("isApprovalTx", false) ? "ApprovalGasFeeMode" : "TxGasFeeMode"] =
      mode;
  return nullptr;
}

Json setCustomTxDetails(const Json& params) {
  loggedInKeyUid();
  const Json& details = objectParam(params, 1);
  // The three must be present and well formed before anything is written, so a refused call
  // changes no path. Up to 64 digits are taken, the size of a 256-bit number.
  for (const char* key : {"gasPrice", "maxFeesPerGas", "priorityFee"})
    if (!details.contains(key) || !details[key].is_string() ||
        !isHexDigits(details[key].get<std::string>(), 1, 64))
      throw invalidParams(std::string(key) + " must be hexadecimal text");
  std::lock_guard lock(state().mutex);
  Route* route = nullptr;
  Json* path = identifiedPath(route, param(params, 0));
  // The same details serve either transaction of a path; this flag picks the approval's members or
  // those of the main one. Mode 3 is set together with the fees, so the path does not keep an
  // older mode beside the caller's own values.
  const bool approval = param(params, 0).value("isApprovalTx", false);
  (*path)[approval ? "ApprovalGasFeeMode" : "TxGasFeeMode"] = 3;
  (*path)[approval ? "ApprovalMaxFeesPerGas" : "TxMaxFeesPerGas"] = details["maxFeesPerGas"];
  (*path)[approval ? "ApprovalPriorityFee" : "TxPriorityFee"] = details["priorityFee"];
  return nullptr;
}

// The sooner the higher the priority fee: 2 gwei or more within a minute, 1 gwei within three,
// anything within five, none later.
Json estimatedTime(const Json& params) {
  if (!param(params, 0).is_number_integer()) throw invalidParams("a chain id expected");
  // A missing or unreadable fee becomes 0 and so gets the slowest answer, 4. A fee of 1.5 gwei,
  // "0x59682f00", lies between the two limits and gives 2.
  const std::int64_t priority = smallHex(param(params, 3));
  if (priority >= 2 * kGwei) return 1;
  if (priority >= kGwei) return 2;
  if (priority > 0) return 3;
  return 4;
}

Json pendingTransactions(const Json&) {
  return pendingTransactionsOf(loggedInKeyUid());
}

// Decodes the input data of an ERC-20 transfer or approval.
Json decodedData(const Json& params) {
  const std::string data = textAt(params, 0, "the data");
  // The length is "0x" and 8 selector digits, then two arguments of 64 digits each: 10 + 128 =
  // 138. Asking for 136 digits besides makes the "0x" required, since 138 characters without it
  // would be too many.
  if (data.size() != 10 + 128 || !isHexDigits(data, 136, 136))
    throw failure("cannot decode the data");
  const std::string selector = data.substr(0, 10);
  std::string name;
  if (selector == "0xa9059cbb")
    name = "transfer";
  else if (selector == "0x095ea7b3")
    name = "approve";
  else
    throw failure("cannot decode the data");
  // An address fills the last 40 of its 64 digits, so the 24 digits of padding are skipped. The
  // amount is the whole second argument and keeps its leading zeros.
  const std::string address = "0x" + data.substr(10 + 24, 40);
  const std::string amount = "0x" + data.substr(10 + 64);
  return {{"name", name},
          {"signature", name + "(address,uint256)"},
          {"id", selector},
          {"inputs", {{"0", address}, {"1", amount}}}};
}

Json reevaluate(const Json& params) {
  loggedInKeyUid();
  std::string signal;
  {
    std::lock_guard lock(state().mutex);
    Route* route = nullptr;
    // Called for its checks and to set the route; the path it returns is not needed. An unknown
    // path throws here, before a signal is made.
    identifiedPath(route, param(params, 0));
    // Nothing is worked out anew: the signal carries the whole stored route, with the fee settings
    // made since it was suggested.
    signal = routeSignal(*route);
  }
  worker().emitSignal(std::move(signal));
  return nullptr;
}

// [true | false]: holds the status changes of sent transactions (they stay pending), or
// reports the held ones.
Json holdStatuses(const Json& params) {
  const Json& hold = param(params, 0);
  // A missing or non-boolean parameter is refused and leaves the hold as it is, rather than
  // counting as false and releasing the reports.
  if (!hold.is_boolean()) throw invalidParams("a boolean expected");
  holdPendingReports(hold.get<bool>());
  return nullptr;
}

}  // namespace

void resetRouter() {
  {
    // The inner block releases the router's mutex before the pending transactions take their own,
    // so the two are not held together here.
    std::lock_guard lock(state().mutex);
    state().routes.clear();
  }
  resetPendingTransactions();
}

void addRouterMethods(MethodTable& table) {
  table["wallet_getSuggestedRoutesAsync"] = suggestedRoutes;
  // Has nothing to stop, because suggestedRoutes() finishes its work and hands over its signal
  // within the call itself.
  table["wallet_stopSuggestedRoutesAsyncCalculation"] = [](const Json&) { return Json(); };
  table["wallet_buildTransactionsFromRoute"] = buildTransactions;
  table["wallet_sendRouterTransactionsWithSignatures"] = sendTransactions;
  table["wallet_setFeeMode"] = setFeeMode;
  table["wallet_setCustomTxDetails"] = setCustomTxDetails;
  table["wallet_getTransactionEstimatedTimeV2"] = estimatedTime;
  table["wallet_getPendingTransactions"] = pendingTransactions;
  table["wallet_fetchDecodedTxData"] = decodedData;
  table["wallet_reevaluateRouterPath"] = reevaluate;
  table["standin_holdTransactionStatuses"] = holdStatuses;
}

}  // namespace standin
