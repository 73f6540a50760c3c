#pragma once

// The transaction layer's vocabulary and its two calls into the backend's router: building the
// transactions of a computed route and sending them with their signatures; and the reader of
// one pending transaction. UI thread; the calls wait for the backend.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/router/router_records.h"
#include "core/json/json_node.h"
#include "core/json/records/wallet.h"
#include "core/json/string_enum.h"
#include "core/types/uint256.h"

namespace backend {

using core::json::JsonNode;
using core::types::UInt256;

// The kinds of send a route request names.
enum class SendType : std::uint8_t {
  Transfer,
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

// The text of a send type is its member's name.
constexpr auto describeEnum(core::json::EnumTag<SendType>) {
  using S = SendType;
  return core::json::enumTexts<S>("SendType",
                                  {{S::Transfer, "Transfer"},
                                   {S::ENSRegister, "ENSRegister"},
                                   {S::ENSRelease, "ENSRelease"},
                                   {S::ENSSetPubKey, "ENSSetPubKey"},
                                   {S::StickersBuy, "StickersBuy"},
                                   {S::Bridge, "Bridge"},
                                   {S::ERC721Transfer, "ERC721Transfer"},
                                   {S::ERC1155Transfer, "ERC1155Transfer"},
                                   {S::Swap, "Swap"},
                                   {S::CommunityBurn, "CommunityBurn"},
                                   {S::CommunityDeployAssets, "CommunityDeployAssets"},
                                   {S::CommunityDeployCollectibles, "CommunityDeployCollectibles"},
                                   {S::CommunityDeployOwnerToken, "CommunityDeployOwnerToken"},
                                   {S::CommunityMintTokens, "CommunityMintTokens"},
                                   {S::CommunityRemoteBurn, "CommunityRemoteBurn"},
                                   {S::CommunitySetSignerPubKey, "CommunitySetSignerPubKey"},
                                   {S::Approve, "Approve"}});
}

// The kinds a pending transaction's "type" text names, each by its member's name exactly.
enum class PendingTransactionTypeDto : std::uint8_t {
  Unknown,
  RegisterENS,
  SetPubKey,
  ReleaseENS,
  BuyStickerPack,
  WalletTransfer,
  DeployCommunityToken,
  AirdropCommunityToken,
  RemoteDestructCollectible,
  BurnCommunityToken,
  DeployOwnerToken,
  SetSignerPublicKey,
  WalletConnectTransfer,
};

constexpr auto describeEnum(core::json::EnumTag<PendingTransactionTypeDto>) {
  using P = PendingTransactionTypeDto;
  return core::json::enumTexts<P>("PendingTransactionTypeDto",
                                  {{P::Unknown, "Unknown"},
                                   {P::RegisterENS, "RegisterENS"},
                                   {P::SetPubKey, "SetPubKey"},
                                   {P::ReleaseENS, "ReleaseENS"},
                                   {P::BuyStickerPack, "BuyStickerPack"},
                                   {P::WalletTransfer, "WalletTransfer"},
                                   {P::DeployCommunityToken, "DeployCommunityToken"},
                                   {P::AirdropCommunityToken, "AirdropCommunityToken"},
                                   {P::RemoteDestructCollectible, "RemoteDestructCollectible"},
                                   {P::BurnCommunityToken, "BurnCommunityToken"},
                                   {P::DeployOwnerToken, "DeployOwnerToken"},
                                   {P::SetSignerPublicKey, "SetSignerPublicKey"},
                                   {P::WalletConnectTransfer, "WalletConnectTransfer"}});
}

// One transaction of the wallet.
struct TransactionDto {
  std::string id;
  std::string typeValue;
  std::string address;
  std::string blockNumber;
  std::string blockHash;
  std::string contract;
  UInt256 timestamp;
  std::string gasPrice;
  std::string gasLimit;
  std::string gasUsed;
  std::string nonce;
  std::string txStatus;
  std::string value;
  UInt256 tokenId;
  std::string fromAddress;
  std::string to;
  std::int64_t chainId = 0;
  std::string maxFeePerGas;
  std::string maxPriorityFeePerGas;
  std::string input;
  std::string txHash;
  std::int64_t multiTransactionID = 0;
  std::string baseGasFees;
  std::string totalFees;
  std::string maxTotalFees;
  std::string additionalData;
  std::string symbol;
};

// True when the transaction's "type" text is the member's name exactly.
bool isOfType(const TransactionDto& transaction, PendingTransactionTypeDto type);

// The route and fee records the transaction service hands to the send screens.
struct GasFeesDto {
  double gasPrice = 0;
  double baseFee = 0;
  double maxPriorityFeePerGas = 0;
  double maxFeePerGasL = 0;
  double maxFeePerGasM = 0;
  double maxFeePerGasH = 0;
  double l1GasFee = 0;
  bool eip1559Enabled = false;
};

// One path in the older form the screens show.
struct TransactionPathDto {
  std::string bridgeName;
  core::json::records::NetworkDto fromNetwork;
  core::json::records::NetworkDto toNetwork;
  core::json::records::TokenDto fromToken;
  core::json::records::TokenDto toToken;
  UInt256 maxAmountIn;
  UInt256 amountIn;
  UInt256 amountOut;
  std::uint64_t gasAmount = 0;
  std::shared_ptr<GasFeesDto> gasFees;
  double tokenFees = 0;
  std::string bonderFees;
  UInt256 txBonderFees;
  double cost = 0;
  std::int64_t estimatedTime = 0;
  bool amountInLocked = false;
  bool isFirstSimpleTx = false;
  bool isFirstBridgeTx = false;
  bool approvalRequired = false;
  double approvalGasFees = 0;
  UInt256 approvalAmountRequired;
  std::string approvalContractAddress;
  double slippagePercentage = 0;
};

struct FeesDto {
  double totalFeesInNativeCrypto = 0;
  double totalTokenFees = 0;
  std::int64_t totalTime = 0;
};

struct SendToNetwork {
  std::int64_t chainId = 0;
  std::string chainName;
  std::string iconUrl;
  UInt256 amountOut;
};

struct SuggestedRoutesDto {
  std::vector<std::shared_ptr<TransactionPathDto>> best;
  std::vector<std::shared_ptr<router::TransactionPathDtoV2>> bestRoute;
  std::string rawBest;
  std::shared_ptr<FeesDto> gasTimeEstimate;
  UInt256 amountToReceive;
  std::vector<std::shared_ptr<SendToNetwork>> toNetworks;
};

// The signature of one transaction.
struct TransactionSignature {
  std::string r;
  std::string s;
  std::string v;
};

// Transaction hash -> its signature.
using TransactionSignatures = std::map<std::string, TransactionSignature>;

// Each gives an error text, empty on success, and on success stores the reply's result in
// `out`; "no result" for a reply without one. A failure is logged as a warning without topic
// and its text returned; nothing raises.
std::string buildTransactionsFromRoute(std::string_view uuid, JsonNode& out);
std::string sendRouterTransactionsWithSignatures(std::string_view uuid,
                                                 const TransactionSignatures& signatures,
                                                 JsonNode& out);

// Reads one pending transaction. "value" (decimal number text) is stored as "0x" and its
// hexadecimal digits; whole numbers are read exactly, others through a float. Raises
// core::ValueError "invalid float: <text>" when "value" is absent or not a number text, and
// the hexadecimal reader's failure for a "tokenId" that is not hexadecimal.
std::shared_ptr<TransactionDto> toPendingTransactionDto(const JsonNode& json);

}  // namespace backend
