#pragma once

// The router's records: the paths of a suggested route, the description of one send, the
// transactions it sent and the status changes of pending ones, as the wallet signals carry
// them; and the parameters of a community token contract, which also travel the other way.
//
// Amounts, fees, nonces and prices arrive as hexadecimal text with or without "0x"; a member
// that is absent or not a string is 0, text that is not hexadecimal fails. A text field takes
// only a JSON string, an integer field only a JSON integer, a boolean only true or false;
// otherwise the field keeps its default. Only the required members of a path fail when absent.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/json/json_node.h"
#include "core/json/json_reader.h"
#include "core/json/records/wallet.h"
#include "core/types/token_type.h"
#include "core/types/uint256.h"

namespace backend::router {

using core::json::JsonNode;
using core::json::records::NetworkDto;
using core::json::records::TokenDto;
using core::types::TokenType;
using core::types::UInt256;

struct NonEIP1559FeesDto {
  UInt256 gasPrice;
  std::int64_t estimatedTime = 0;
};

struct FeeLevelsDto {
  UInt256 low;
  UInt256 lowPriority;
  std::int64_t lowEstimatedTime = 0;
  UInt256 medium;
  UInt256 mediumPriority;
  std::int64_t mediumEstimatedTime = 0;
  UInt256 high;
  UInt256 highPriority;
  std::int64_t highEstimatedTime = 0;
};

// One path of a suggested route; its JSON keys begin with a capital letter.
struct TransactionPathDtoV2 {
  std::string routerInputParamsUuid;
  std::string processorName;
  NetworkDto fromChain;
  NetworkDto toChain;
  TokenDto fromToken;
  TokenDto toToken;
  UInt256 amountIn;
  bool amountInLocked = false;
  UInt256 amountOut;
  std::shared_ptr<NonEIP1559FeesDto> suggestedNonEIP1559Fees;
  std::shared_ptr<FeeLevelsDto> suggestedLevelsForMaxFeesPerGas;
  UInt256 maxFeesPerGas;
  UInt256 suggestedMinPriorityFee;
  UInt256 suggestedMaxPriorityFee;
  UInt256 currentBaseFee;
  UInt256 suggestedTxNonce;
  std::int64_t suggestedTxGasAmount = 0;
  UInt256 suggestedApprovalTxNonce;
  std::int64_t suggestedApprovalGasAmount = 0;
  std::string usedContractAddress;
  UInt256 txNonce;
  UInt256 txGasPrice;
  std::int64_t txGasFeeMode = 0;
  UInt256 txMaxFeesPerGas;
  UInt256 txBaseFee;
  UInt256 txPriorityFee;
  std::int64_t txGasAmount = 0;
  UInt256 txBonderFees;
  UInt256 txTokenFees;
  std::int64_t txEstimatedTime = 0;
  UInt256 txFee;
  UInt256 txL1Fee;
  bool approvalRequired = false;
  UInt256 approvalAmountRequired;
  std::string approvalContractAddress;
  UInt256 approvalTxNonce;
  UInt256 approvalGasPrice;
  std::int64_t approvalGasFeeMode = 0;
  UInt256 approvalMaxFeesPerGas;
  UInt256 approvalBaseFee;
  UInt256 approvalPriorityFee;
  std::int64_t approvalGasAmount = 0;
  std::int64_t approvalEstimatedTime = 0;
  UInt256 approvalFee;
  UInt256 approvalL1Fee;
  UInt256 txTotalFee;
};

struct ErrorResponse {
  std::string details;
  std::string code;
};

// The parameters of a community token contract. Read with "tokenType" as an ordinal and
// "supply" as hexadecimal text; written with the type's name and the supply in decimals.
struct DeploymentParameters {
  std::string name;
  std::string symbol;
  UInt256 supply;
  bool infiniteSupply = false;
  bool transferable = false;
  bool remoteSelfDestruct = false;
  std::string tokenUri;
  std::string ownerTokenAddress;
  std::string masterTokenAddress;
  std::string description;
  std::string communityId;
  // The JSON text of an image path with its crop rectangle.
  std::string croppedImageJson;
  std::string base64image;
  TokenType tokenType = TokenType::Native;
  std::int64_t decimals = 0;
};

struct TransferDetails {
  std::int64_t tokenType = 0;
  std::int64_t privilegeLevel = 0;
  std::string tokenContractAddress;
  UInt256 amount;
};

struct CommunityParams {
  std::string communityID;
  std::string signerPubKey;
  std::vector<UInt256> tokenIds;
  std::vector<std::string> walletAddresses;
  std::string tokenDeploymentSignature;
  DeploymentParameters ownerTokenParameters;
  DeploymentParameters masterTokenParameters;
  DeploymentParameters deploymentParameters;
  std::vector<std::shared_ptr<TransferDetails>> transferDetails;
};

// One send as the router describes it.
struct SendDetailsDto {
  std::string uuid;
  std::int64_t sendType = 0;
  std::int64_t fromChain = 0;
  std::int64_t toChain = 0;
  std::string fromAddress;
  std::string toAddress;
  std::string fromToken;
  std::string toToken;
  UInt256 fromAmount;
  UInt256 toAmount;
  bool ownerTokenBeingSent = false;
  std::shared_ptr<ErrorResponse> errorResponse;
  std::string username;
  std::string publicKey;
  // Arrives as hexadecimal text, kept as decimal text.
  std::string packId;
  std::shared_ptr<CommunityParams> communityParams;
};

struct RouterSentTransaction {
  std::string fromAddress;
  std::string toAddress;
  std::int64_t fromChain = 0;
  std::int64_t toChain = 0;
  std::string fromToken;
  std::string toToken;
  UInt256 amount;
  UInt256 amountIn;
  UInt256 amountOut;
  std::string hash;
  bool approvalTx = false;
};

struct SigningDetails {
  std::string address;
  std::string addressPath;
  std::string keyUid;
  bool signOnQuenlet = false;
  std::vector<std::string> hashes;
};

// What the router asks to have signed.
struct RouterTransactionsForSigning {
  std::shared_ptr<SendDetailsDto> sendDetails;
  std::shared_ptr<SigningDetails> signingDetails;
};

struct RouterSentTransactions {
  std::shared_ptr<SendDetailsDto> sendDetails;
  std::vector<std::shared_ptr<RouterSentTransaction>> sentTransactions;
};

struct TransactionStatusChange {
  std::string status;
  std::string hash;
  std::int64_t chainId = 0;
  std::shared_ptr<SendDetailsDto> sendDetails;
  std::vector<std::shared_ptr<RouterSentTransaction>> sentTransactions;
};

// Each record is read by its field table. The readers below stand at the value in a reading
// of the backend's rules (lenient kinds); the tree forms read a tree already parsed by the same
// readers.

// One element of a route. "FromChain", "ToChain" (network records), "FromToken", "ToToken"
// (token records), "SuggestedNonEIP1559Fees" and "SuggestedLevelsForMaxFeesPerGas" are required
// ("key not found: <key>"); the two fee members give all-zero records when they are not
// objects. A value that is not an object fails.
void readTransactionPathDtoV2(core::json::JsonReader& r,
                              std::shared_ptr<TransactionPathDtoV2>& path);
std::shared_ptr<TransactionPathDtoV2> toTransactionPathDtoV2(const JsonNode& json);
// Never fails but for amounts that are not hexadecimal; a non-object gives the defaults.
void readSendDetailsDto(core::json::JsonReader& r, std::shared_ptr<SendDetailsDto>& details);
std::shared_ptr<SendDetailsDto> toSendDetailsDto(const JsonNode& json);
std::shared_ptr<RouterSentTransaction> toRouterSentTransaction(const JsonNode& json);
// Resets `out`, then fills it from an object; any other value leaves it reset.
void toDeploymentParameters(const JsonNode& json, DeploymentParameters& out);
// An empty owner or master token address is written as the zero address; "croppedImage"
// (in the backend's flat form) only when there is one. A crop text that is not JSON fails.
JsonNode deploymentParametersToJson(const DeploymentParameters& params);

// The containers of the signing request, the sent transactions and a status change: each
// member is read only when it has the expected kind. The first two give none for a value that
// is not an object.
// A transaction of "sentTransactions" that cannot be read is left out with an ERROR.
void readRouterTransactionsForSigning(core::json::JsonReader& r,
                                      std::shared_ptr<RouterTransactionsForSigning>& signing);
std::shared_ptr<RouterTransactionsForSigning> toRouterTransactionsForSigning(const JsonNode& json);
void readRouterSentTransactions(core::json::JsonReader& r,
                                std::shared_ptr<RouterSentTransactions>& sent);
std::shared_ptr<RouterSentTransactions> toRouterSentTransactions(const JsonNode& json);
// A value that is not an object gives an empty record.
void readTransactionStatusChange(core::json::JsonReader& r,
                                 std::shared_ptr<TransactionStatusChange>& change);
std::shared_ptr<TransactionStatusChange> toTransactionStatusChange(const JsonNode& json);

}  // namespace backend::router
