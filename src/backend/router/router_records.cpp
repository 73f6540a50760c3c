#include "backend/router/router_records.h"

#include "core/json/reading.h"
#include "core/json/kept_list.h"
#include "core/types/image_crop.h"

namespace backend::router {

using namespace core::json;

namespace {

constexpr const char* kZeroAddress = "0x0000000000000000000000000000000000000000";

UInt256 amountOf(const JsonNode& value) {
  return value.is_string() ? core::types::fromHex(value.get_ref<const std::string&>()) : UInt256();
}

UInt256 optAmount(const JsonNode& object, std::string_view key) {
  const JsonNode* value = member(object, key);
  return value ? amountOf(*value) : UInt256();
}

std::shared_ptr<NonEIP1559FeesDto> toNonEIP1559Fees(const JsonNode& json) {
  auto out = std::make_shared<NonEIP1559FeesDto>();
  out->gasPrice = optAmount(json, "gasPrice");
  out->estimatedTime = optInt(json, "estimatedTime");
  return out;
}

std::shared_ptr<FeeLevelsDto> toFeeLevels(const JsonNode& json) {
  auto out = std::make_shared<FeeLevelsDto>();
  out->low = optAmount(json, "low");
  out->lowPriority = optAmount(json, "lowPriority");
  out->lowEstimatedTime = optInt(json, "lowEstimatedTime");
  out->medium = optAmount(json, "medium");
  out->mediumPriority = optAmount(json, "mediumPriority");
  out->mediumEstimatedTime = optInt(json, "mediumEstimatedTime");
  out->high = optAmount(json, "high");
  out->highPriority = optAmount(json, "highPriority");
  out->highEstimatedTime = optInt(json, "highEstimatedTime");
  return out;
}

std::shared_ptr<TransferDetails> toTransferDetails(const JsonNode& json) {
  auto out = std::make_shared<TransferDetails>();
  out->tokenType = optInt(json, "tokenType");
  out->privilegeLevel = optInt(json, "privilegeLevel");
  out->tokenContractAddress = optText(json, "tokenContractAddress");
  out->amount = optAmount(json, "amount");
  return out;
}

void readParameters(const JsonNode& object, std::string_view key, DeploymentParameters& out) {
  const JsonNode* value = member(object, key);
  toDeploymentParameters(value ? *value : JsonNode(), out);
}

std::shared_ptr<CommunityParams> toCommunityParams(const JsonNode& json) {
  auto out = std::make_shared<CommunityParams>();
  out->communityID = optText(json, "communityID");
  out->signerPubKey = optText(json, "signerPubKey");
  if (const JsonNode* ids = member(json, "tokenIds"); ids && ids->is_array())
    for (const auto& id : *ids) out->tokenIds.push_back(amountOf(id));
  if (const JsonNode* wallets = member(json, "walletAddresses"))
    out->walletAddresses = textListIfArray(*wallets);
  out->tokenDeploymentSignature = optText(json, "tokenDeploymentSignature");
  readParameters(json, "ownerTokenParameters", out->ownerTokenParameters);
  readParameters(json, "masterTokenParameters", out->masterTokenParameters);
  readParameters(json, "deploymentParameters", out->deploymentParameters);
  if (const JsonNode* transfers = member(json, "transferDetails");
      transfers && transfers->is_array())
    for (const auto& transfer : *transfers)
      out->transferDetails.push_back(toTransferDetails(transfer));
  return out;
}

std::shared_ptr<SendDetailsDto> sendDetailsOf(const JsonNode& object) {
  const JsonNode* details = member(object, "sendDetails");
  if (details == nullptr || !details->is_object()) return nullptr;
  return toSendDetailsDto(*details);
}

std::vector<std::shared_ptr<RouterSentTransaction>> sentTransactionsOf(const JsonNode& object) {
  std::vector<std::shared_ptr<RouterSentTransaction>> out;
  const JsonNode* list = member(object, "sentTransactions");
  if (list == nullptr || !list->is_array()) return out;
  // A transaction that cannot be read (an amount that is not hexadecimal) is left out.
  core::json::readKeptList(*list, out,
                           {core::logging::topics::signalsManager, "wallet", "sentTransactions"},
                           core::json::throughTree(toRouterSentTransaction));
  return out;
}

}  // namespace

std::shared_ptr<TransactionPathDtoV2> toTransactionPathDtoV2(const JsonNode& json) {
  objectOf(json, "Route");
  auto out = std::make_shared<TransactionPathDtoV2>();
  out->routerInputParamsUuid = optText(json, "RouterInputParamsUuid");
  out->processorName = optText(json, "ProcessorName");
  // The network and token members follow their own records' JSON form.
  out->fromChain = core::json::records::decodeNetworkDto(dumpText(required(json, "FromChain")));
  out->toChain = core::json::records::decodeNetworkDto(dumpText(required(json, "ToChain")));
  out->fromToken = core::json::records::decodeTokenDto(dumpText(required(json, "FromToken")));
  out->toToken = core::json::records::decodeTokenDto(dumpText(required(json, "ToToken")));
  out->amountIn = optAmount(json, "AmountIn");
  out->amountInLocked = optBool(json, "AmountInLocked");
  out->amountOut = optAmount(json, "AmountOut");
  out->suggestedNonEIP1559Fees = toNonEIP1559Fees(required(json, "SuggestedNonEIP1559Fees"));
  out->suggestedLevelsForMaxFeesPerGas =
      toFeeLevels(required(json, "SuggestedLevelsForMaxFeesPerGas"));
  out->maxFeesPerGas = optAmount(json, "MaxFeesPerGas");
  out->suggestedMinPriorityFee = optAmount(json, "SuggestedMinPriorityFee");
  out->suggestedMaxPriorityFee = optAmount(json, "SuggestedMaxPriorityFee");
  out->currentBaseFee = optAmount(json, "CurrentBaseFee");
  out->suggestedTxNonce = optAmount(json, "SuggestedTxNonce");
  out->suggestedTxGasAmount = optInt(json, "SuggestedTxGasAmount");
  out->suggestedApprovalTxNonce = optAmount(json, "SuggestedApprovalTxNonce");
  out->suggestedApprovalGasAmount = optInt(json, "SuggestedApprovalGasAmount");
  out->usedContractAddress = optText(json, "UsedContractAddress");
  out->txNonce = optAmount(json, "TxNonce");
  out->txGasPrice = optAmount(json, "TxGasPrice");
  out->txGasFeeMode = optInt(json, "TxGasFeeMode");
  out->txMaxFeesPerGas = optAmount(json, "TxMaxFeesPerGas");
  out->txBaseFee = optAmount(json, "TxBaseFee");
  out->txPriorityFee = optAmount(json, "TxPriorityFee");
  out->txGasAmount = optInt(json, "TxGasAmount");
  out->txBonderFees = optAmount(json, "TxBonderFees");
  out->txTokenFees = optAmount(json, "TxTokenFees");
  out->txEstimatedTime = optInt(json, "TxEstimatedTime");
  out->txFee = optAmount(json, "TxFee");
  out->txL1Fee = optAmount(json, "TxL1Fee");
  out->approvalRequired = optBool(json, "ApprovalRequired");
  out->approvalAmountRequired = optAmount(json, "ApprovalAmountRequired");
  out->approvalContractAddress = optText(json, "ApprovalContractAddress");
  out->approvalTxNonce = optAmount(json, "ApprovalTxNonce");
  out->approvalGasPrice = optAmount(json, "ApprovalGasPrice");
  out->approvalGasFeeMode = optInt(json, "ApprovalGasFeeMode");
  out->approvalMaxFeesPerGas = optAmount(json, "ApprovalMaxFeesPerGas");
  out->approvalBaseFee = optAmount(json, "ApprovalBaseFee");
  out->approvalPriorityFee = optAmount(json, "ApprovalPriorityFee");
  out->approvalGasAmount = optInt(json, "ApprovalGasAmount");
  out->approvalEstimatedTime = optInt(json, "ApprovalEstimatedTime");
  out->approvalFee = optAmount(json, "ApprovalFee");
  out->approvalL1Fee = optAmount(json, "ApprovalL1Fee");
  out->txTotalFee = optAmount(json, "TxTotalFee");
  return out;
}

std::shared_ptr<SendDetailsDto> toSendDetailsDto(const JsonNode& json) {
  auto out = std::make_shared<SendDetailsDto>();
  out->uuid = optText(json, "uuid");
  out->sendType = optInt(json, "sendType");
  out->fromChain = optInt(json, "fromChain");
  out->toChain = optInt(json, "toChain");
  out->fromAddress = optText(json, "fromAddress");
  out->toAddress = optText(json, "toAddress");
  out->fromToken = optText(json, "fromToken");
  out->toToken = optText(json, "toToken");
  out->fromAmount = optAmount(json, "fromAmount");
  out->toAmount = optAmount(json, "toAmount");
  out->ownerTokenBeingSent = optBool(json, "ownerTokenBeingSent");
  if (const JsonNode* error = member(json, "errorResponse"); error && error->is_object())
    out->errorResponse = std::make_shared<ErrorResponse>(
        ErrorResponse{optText(*error, "details"), optText(*error, "code")});
  out->username = optText(json, "username");
  out->publicKey = optText(json, "publicKey");
  if (const JsonNode* packId = member(json, "packId"))
    out->packId = core::types::toDecimal(amountOf(*packId));
  if (const JsonNode* params = member(json, "communityParams"); params && params->is_object())
    out->communityParams = toCommunityParams(*params);
  return out;
}

std::shared_ptr<RouterSentTransaction> toRouterSentTransaction(const JsonNode& json) {
  auto out = std::make_shared<RouterSentTransaction>();
  out->fromAddress = optText(json, "fromAddress");
  out->toAddress = optText(json, "toAddress");
  out->fromChain = optInt(json, "fromChain");
  out->toChain = optInt(json, "toChain");
  out->fromToken = optText(json, "fromToken");
  out->toToken = optText(json, "toToken");
  out->amount = optAmount(json, "amount");
  out->amountIn = optAmount(json, "amountIn");
  out->amountOut = optAmount(json, "amountOut");
  out->hash = optText(json, "hash");
  out->approvalTx = optBool(json, "approvalTx");
  return out;
}

void toDeploymentParameters(const JsonNode& json, DeploymentParameters& out) {
  out = DeploymentParameters{};
  if (!json.is_object()) return;
  out.name = optText(json, "name");
  out.symbol = optText(json, "symbol");
  out.infiniteSupply = optBool(json, "infiniteSupply");
  out.transferable = optBool(json, "transferable");
  out.remoteSelfDestruct = optBool(json, "remoteSelfDestruct");
  out.tokenUri = optText(json, "tokenUri");
  out.decimals = optInt(json, "decimals");
  out.ownerTokenAddress = optText(json, "ownerTokenAddress");
  out.masterTokenAddress = optText(json, "masterTokenAddress");
  out.description = optText(json, "description");
  out.communityId = optText(json, "communityId");
  out.base64image = optText(json, "base64image");
  out.supply = optAmount(json, "supply");
  out.croppedImageJson = optText(json, "croppedImage");
  // Ordinals 0 to 4 only; anything else, ENS included, reads as Native.
  const std::int64_t type = optInt(json, "tokenType");
  out.tokenType = type >= 0 && type <= 4 ? static_cast<TokenType>(type) : TokenType::Native;
}

JsonNode deploymentParametersToJson(const DeploymentParameters& params) {
  JsonNode out = JsonNode::object();
  out["name"] = params.name;
  out["symbol"] = params.symbol;
  out["supply"] = core::types::toDecimal(params.supply);
  out["infiniteSupply"] = params.infiniteSupply;
  out["transferable"] = params.transferable;
  out["remoteSelfDestruct"] = params.remoteSelfDestruct;
  out["tokenUri"] = params.tokenUri;
  out["decimals"] = params.decimals;
  out["ownerTokenAddress"] =
      params.ownerTokenAddress.empty() ? kZeroAddress : params.ownerTokenAddress;
  out["masterTokenAddress"] =
      params.masterTokenAddress.empty() ? kZeroAddress : params.masterTokenAddress;
  out["description"] = params.description;
  out["communityId"] = params.communityId;
  if (!params.croppedImageJson.empty()) {
    out["croppedImage"] = core::types::imageCropToJson(std::make_shared<core::types::ImageCrop>(
        core::types::parseImageCrop(params.croppedImageJson)));
  }
  out["base64image"] = params.base64image;
  out["tokenType"] = core::json::enumText(params.tokenType);
  return out;
}

std::shared_ptr<RouterTransactionsForSigning> toRouterTransactionsForSigning(const JsonNode& json) {
  if (!json.is_object()) return nullptr;
  auto out = std::make_shared<RouterTransactionsForSigning>();
  out->sendDetails = sendDetailsOf(json);
  if (const JsonNode* details = member(json, "signingDetails"); details && details->is_object()) {
    auto signing = std::make_shared<SigningDetails>();
    signing->address = optText(*details, "address");
    signing->addressPath = optText(*details, "addressPath");
    signing->keyUid = optText(*details, "keyUid");
    signing->signOnQuenlet = optBool(*details, "signOnQuenlet");
    if (const JsonNode* hashes = member(*details, "hashes"))
      signing->hashes = textListIfArray(*hashes);
    out->signingDetails = std::move(signing);
  }
  return out;
}

std::shared_ptr<RouterSentTransactions> toRouterSentTransactions(const JsonNode& json) {
  if (!json.is_object()) return nullptr;
  auto out = std::make_shared<RouterSentTransactions>();
  out->sendDetails = sendDetailsOf(json);
  out->sentTransactions = sentTransactionsOf(json);
  return out;
}

std::shared_ptr<TransactionStatusChange> toTransactionStatusChange(const JsonNode& json) {
  auto out = std::make_shared<TransactionStatusChange>();
  if (!json.is_object()) return out;
  out->status = optText(json, "status");
  out->hash = optText(json, "hash");
  out->chainId = optInt(json, "chainId");
  out->sendDetails = sendDetailsOf(json);
  out->sentTransactions = sentTransactionsOf(json);
  return out;
}

}  // namespace backend::router
