/*
 * Reads the router's JSON into records and writes deployment parameters back to JSON. Each
 * `describeRecord` overload is a table that ties JSON names to members, with a special reader
 * where the JSON form differs from the member, as for hexadecimal amounts. The small readers at
 * the top settle what a value of the wrong kind becomes: zero, a record of defaults, a null
 * pointer or a failure. The `read...` functions work on a `JsonReader`, and the `to...` functions
 * run the same readers over a `JsonNode` through `readLeniently`, so both ways in share one set of
 * rules.
 */
#include "backend/router/router_records.h"

#include "core/json/field_table.h"
#include "core/json/kept_list.h"
#include "core/json/lenient_fields.h"
#include "core/types/image_crop.h"

namespace backend::router {

using namespace core::json;

namespace {

// Written by `deploymentParametersToJson` in place of an empty owner or master token address.
constexpr const char* kZeroAddress = "0x0000000000000000000000000000000000000000";

// Hexadecimal text with or without "0x"; another kind is 0, text that is not hexadecimal fails.
void readHexAmount(JsonReader& r, UInt256& amount) {
  // Only text is taken as an amount: "0x10" and "10" both give 16, while the JSON number 10 gives
  // 0. The value still has to be skipped, or the reader would stay in front of it and the next
  // read would go wrong.
  if (peekValueKind(r) != JsonValueKind::String) {
    skipValue(r);
    amount = UInt256();
    return;
  }
  // `scratch` is declared outside the call so that it outlives the view `readStringView` returns,
  // which may refer to it.
  std::string scratch;
  amount = core::types::fromHex(readStringView(r, scratch));
}

// The same, kept as decimal text.
void readHexAsDecimal(JsonReader& r, std::string& text) {
  // Goes through the number, so the text is normalised: "0x1f" and "0x001f" both become "31". Text
  // that is not hexadecimal fails here as well, and `text` then keeps its old value.
  UInt256 amount;
  readHexAmount(r, amount);
  text = core::types::toDecimal(amount);
}

// A record made for any value: one that is not an object gives the defaults.
template <class T>
void readAlways(JsonReader& r, std::shared_ptr<T>& value) {
  // Filled apart and moved in only when complete. If reading throws, `value` still holds what it
  // had, and others who share the earlier record do not see it change.
  auto fresh = std::make_shared<T>();
  readValue(r, *fresh);
  value = std::move(fresh);
}

// A record only for an object; any other value gives none.
template <class T>
void readIfObject(JsonReader& r, std::shared_ptr<T>& value) {
  // Null, text, numbers and arrays all end here. The old pointer is cleared rather than kept, so
  // after a successful read a non-null pointer means that this JSON held an object.
  if (peekValueKind(r) != JsonValueKind::Object) {
    skipValue(r);
    value = nullptr;
    return;
  }
  readAlways(r, value);
}

// A record that keeps its own JSON form: a member of another kind fails it, whatever the
// reading's rule.
template <class T>
void readByOwnKinds(JsonReader& r, T& value) {
  // Saved because the stricter rule is meant for this one record; the fields read after it follow
  // the caller's flags again.
  const std::uint16_t flags = r.flags;
  // Clears one bit, sets another and leaves the rest as the caller had them. The cast is needed
  // because the bit operations work on `int`, wider than the 16-bit `flags`.
  r.flags = static_cast<std::uint16_t>((flags & ~ReaderFlags::defaultOnWrongKind) |
                                       ReaderFlags::skipUnknownFields);
  readValue(r, value);  // after a failure the reader is abandoned or stepped over
  r.flags = flags;
}

// A transaction that cannot be read (an amount that is not hexadecimal) is left out; another
// kind than an array gives none.
void readSentTransactions(JsonReader& r, std::vector<std::shared_ptr<RouterSentTransaction>>& list);

// Ordinals 0 to 4 only; anything else, ENS included, reads as Native.
void readDeployedTokenType(JsonReader& r, TokenType& type) {
  readEnumOrFallback<TokenType, TokenType::Native, TokenType::Unknown, TokenType::Native>(r, type);
}

}  // namespace

// The tag only selects the overload for a type. As the return type is deduced, a table has to be
// defined before any code that needs that type, so keep nested records ahead of the ones that
// contain them.
constexpr auto describeRecord(RecordTag<NonEIP1559FeesDto>) {
  using R = NonEIP1559FeesDto;
  // The price is hexadecimal text, so "0x3b9aca00" gives 1000000000; the time has no special
  // reader and is read by its member's own type.
  return record<R>("NonEIP1559FeesDto:ObjectType", field("gasPrice", &R::gasPrice, readHexAmount),
                   field("estimatedTime", &R::estimatedTime));
}

constexpr auto describeRecord(RecordTag<FeeLevelsDto>) {
  using R = FeeLevelsDto;
  // Each of the three levels has a fee and a priority fee in hexadecimal and a time that is not.
  // Putting `readHexAmount` on a time sent as a JSON number would turn it into 0 without an error.
  return record<R>(
      "FeeLevelsDto:ObjectType", field("low", &R::low, readHexAmount),
      field("lowPriority", &R::lowPriority, readHexAmount),
      field("lowEstimatedTime", &R::lowEstimatedTime), field("medium", &R::medium, readHexAmount),
      field("mediumPriority", &R::mediumPriority, readHexAmount),
      field("mediumEstimatedTime", &R::mediumEstimatedTime), field("high", &R::high, readHexAmount),
      field("highPriority", &R::highPriority, readHexAmount),
      field("highEstimatedTime", &R::highEstimatedTime));
}

constexpr auto describeRecord(RecordTag<TransactionPathDtoV2>) {
  using R = TransactionPathDtoV2;
  // Names here start with a capital letter, unlike those in the other tables. Chains and tokens go
  // through `readByOwnKinds`, so a member of the wrong kind inside one fails the read even when
  // the reader is otherwise lenient. The two fee records use `readAlways`: a null under their name
  // still gives a record of defaults rather than a null pointer, and the required mark is there
  // for a missing name. Gas amounts and estimated times have no hexadecimal reader, while prices,
  // fees and nonces do.
  return record<R>(
      "TransactionPathDtoV2:ObjectType", field("RouterInputParamsUuid", &R::routerInputParamsUuid),
      field("ProcessorName", &R::processorName),
      field("FromChain", &R::fromChain, readByOwnKinds<NetworkDto>).required(),
      field("ToChain", &R::toChain, readByOwnKinds<NetworkDto>).required(),
      field("FromToken", &R::fromToken, readByOwnKinds<TokenDto>).required(),
      field("ToToken", &R::toToken, readByOwnKinds<TokenDto>).required(),
      field("AmountIn", &R::amountIn, readHexAmount), field("AmountInLocked", &R::amountInLocked),
      field("AmountOut", &R::amountOut, readHexAmount),
      field("SuggestedNonEIP1559Fees", &R::suggestedNonEIP1559Fees, readAlways<NonEIP1559FeesDto>)
          .required(),
      field("SuggestedLevelsForMaxFeesPerGas", &R::suggestedLevelsForMaxFeesPerGas,
            readAlways<FeeLevelsDto>)
          .required(),
      field("MaxFeesPerGas", &R::maxFeesPerGas, readHexAmount),
      field("SuggestedMinPriorityFee", &R::suggestedMinPriorityFee, readHexAmount),
      field("SuggestedMaxPriorityFee", &R::suggestedMaxPriorityFee, readHexAmount),
      field("CurrentBaseFee", &R::currentBaseFee, readHexAmount),
      field("SuggestedTxNonce", &R::suggestedTxNonce, readHexAmount),
      field("SuggestedTxGasAmount", &R::suggestedTxGasAmount),
      field("SuggestedApprovalTxNonce", &R::suggestedApprovalTxNonce, readHexAmount),
      field("SuggestedApprovalGasAmount", &R::suggestedApprovalGasAmount),
      field("UsedContractAddress", &R::usedContractAddress),
      field("TxNonce", &R::txNonce, readHexAmount),
      field("TxGasPrice", &R::txGasPrice, readHexAmount), field("TxGasFeeMode", &R::txGasFeeMode),
      field("TxMaxFeesPerGas", &R::txMaxFeesPerGas, readHexAmount),
      field("TxBaseFee", &R::txBaseFee, readHexAmount),
      field("TxPriorityFee", &R::txPriorityFee, readHexAmount),
      field("TxGasAmount", &R::txGasAmount), field("TxBonderFees", &R::txBonderFees, readHexAmount),
      field("TxTokenFees", &R::txTokenFees, readHexAmount),
      field("TxEstimatedTime", &R::txEstimatedTime), field("TxFee", &R::txFee, readHexAmount),
      field("TxL1Fee", &R::txL1Fee, readHexAmount), field("ApprovalRequired", &R::approvalRequired),
      field("ApprovalAmountRequired", &R::approvalAmountRequired, readHexAmount),
      field("ApprovalContractAddress", &R::approvalContractAddress),
      field("ApprovalTxNonce", &R::approvalTxNonce, readHexAmount),
      field("ApprovalGasPrice", &R::approvalGasPrice, readHexAmount),
      field("ApprovalGasFeeMode", &R::approvalGasFeeMode),
      field("ApprovalMaxFeesPerGas", &R::approvalMaxFeesPerGas, readHexAmount),
      field("ApprovalBaseFee", &R::approvalBaseFee, readHexAmount),
      field("ApprovalPriorityFee", &R::approvalPriorityFee, readHexAmount),
      field("ApprovalGasAmount", &R::approvalGasAmount),
      field("ApprovalEstimatedTime", &R::approvalEstimatedTime),
      field("ApprovalFee", &R::approvalFee, readHexAmount),
      field("ApprovalL1Fee", &R::approvalL1Fee, readHexAmount),
      field("TxTotalFee", &R::txTotalFee, readHexAmount));
}

constexpr auto describeRecord(RecordTag<ErrorResponse>) {
  using R = ErrorResponse;
  return record<R>("ErrorResponse:ObjectType", field("details", &R::details),
                   field("code", &R::code));
}

constexpr auto describeRecord(RecordTag<DeploymentParameters>) {
  using R = DeploymentParameters;
  // `croppedImage` is kept in `croppedImageJson` and is not parsed until
  // `deploymentParametersToJson` writes it out, so a bad crop does not show up at this point.
  // `supply` arrives as hexadecimal text: "0x64" is 100.
  return record<R>(
      "DeploymentParameters", field("name", &R::name), field("symbol", &R::symbol),
      field("infiniteSupply", &R::infiniteSupply), field("transferable", &R::transferable),
      field("remoteSelfDestruct", &R::remoteSelfDestruct), field("tokenUri", &R::tokenUri),
      field("decimals", &R::decimals), field("ownerTokenAddress", &R::ownerTokenAddress),
      field("masterTokenAddress", &R::masterTokenAddress), field("description", &R::description),
      field("communityId", &R::communityId), field("base64image", &R::base64image),
      field("supply", &R::supply, readHexAmount), field("croppedImage", &R::croppedImageJson),
      field("tokenType", &R::tokenType, readDeployedTokenType));
}

constexpr auto describeRecord(RecordTag<TransferDetails>) {
  using R = TransferDetails;
  return record<R>("TransferDetails:ObjectType", field("tokenType", &R::tokenType),
                   field("privilegeLevel", &R::privilegeLevel),
                   field("tokenContractAddress", &R::tokenContractAddress),
                   field("amount", &R::amount, readHexAmount));
}

constexpr auto describeRecord(RecordTag<CommunityParams>) {
  using R = CommunityParams;
  // `transferDetails` uses `readAlways`, so a null under that name still gives a record, whereas
  // `communityParams` itself, read by `SendDetailsDto`, is null for anything but an object.
  return record<R>("CommunityParams:ObjectType", field("communityID", &R::communityID),
                   field("signerPubKey", &R::signerPubKey),
                   field("tokenIds", &R::tokenIds, readHexAmount),
                   field("walletAddresses", &R::walletAddresses),
                   field("tokenDeploymentSignature", &R::tokenDeploymentSignature),
                   field("ownerTokenParameters", &R::ownerTokenParameters),
                   field("masterTokenParameters", &R::masterTokenParameters),
                   field("deploymentParameters", &R::deploymentParameters),
                   field("transferDetails", &R::transferDetails, readAlways<TransferDetails>));
}

constexpr auto describeRecord(RecordTag<SendDetailsDto>) {
  using R = SendDetailsDto;
  // `errorResponse` and `communityParams` are pointers that stay null unless the JSON has an
  // object there, so test them before use. `packId` is hexadecimal in the JSON but decimal text in
  // the record: "0xa" is stored as "10".
  return record<R>("SendDetailsDto:ObjectType", field("uuid", &R::uuid),
                   field("sendType", &R::sendType), field("fromChain", &R::fromChain),
                   field("toChain", &R::toChain), field("fromAddress", &R::fromAddress),
                   field("toAddress", &R::toAddress), field("fromToken", &R::fromToken),
                   field("toToken", &R::toToken),
                   field("fromAmount", &R::fromAmount, readHexAmount),
                   field("toAmount", &R::toAmount, readHexAmount),
                   field("ownerTokenBeingSent", &R::ownerTokenBeingSent),
                   field("errorResponse", &R::errorResponse, readIfObject<ErrorResponse>),
                   field("username", &R::username), field("publicKey", &R::publicKey),
                   field("packId", &R::packId, readHexAsDecimal),
                   field("communityParams", &R::communityParams, readIfObject<CommunityParams>));
}

constexpr auto describeRecord(RecordTag<RouterSentTransaction>) {
  using R = RouterSentTransaction;
  // All three amounts are hexadecimal text, and one that cannot be parsed, such as "0xzz", fails
  // the whole record rather than only its field.
  return record<R>("RouterSentTransaction:ObjectType", field("fromAddress", &R::fromAddress),
                   field("toAddress", &R::toAddress), field("fromChain", &R::fromChain),
                   field("toChain", &R::toChain), field("fromToken", &R::fromToken),
                   field("toToken", &R::toToken), field("amount", &R::amount, readHexAmount),
                   field("amountIn", &R::amountIn, readHexAmount),
                   field("amountOut", &R::amountOut, readHexAmount), field("hash", &R::hash),
                   field("approvalTx", &R::approvalTx));
}

constexpr auto describeRecord(RecordTag<SigningDetails>) {
  using R = SigningDetails;
  return record<R>("SigningDetails:ObjectType", field("address", &R::address),
                   field("addressPath", &R::addressPath), field("keyUid", &R::keyUid),
                   field("signOnQuenlet", &R::signOnQuenlet), field("hashes", &R::hashes));
}

constexpr auto describeRecord(RecordTag<RouterTransactionsForSigning>) {
  using R = RouterTransactionsForSigning;
  // The two parts are read independently, so either pointer can be null while the other is set.
  return record<R>("RouterTransactionsForSigning:ObjectType",
                   field("sendDetails", &R::sendDetails, readIfObject<SendDetailsDto>),
                   field("signingDetails", &R::signingDetails, readIfObject<SigningDetails>));
}

constexpr auto describeRecord(RecordTag<RouterSentTransactions>) {
  using R = RouterSentTransactions;
  // A null `sendDetails` does not mean an empty list, nor the reverse; each follows its own JSON
  // value.
  return record<R>("RouterSentTransactions:ObjectType",
                   field("sendDetails", &R::sendDetails, readIfObject<SendDetailsDto>),
                   field("sentTransactions", &R::sentTransactions, readSentTransactions));
}

constexpr auto describeRecord(RecordTag<TransactionStatusChange>) {
  using R = TransactionStatusChange;
  // Has the same two parts as `RouterSentTransactions`, under the same rules, next to the status,
  // hash and chain of the transaction.
  return record<R>("TransactionStatusChange:ObjectType", field("status", &R::status),
                   field("hash", &R::hash), field("chainId", &R::chainId),
                   field("sendDetails", &R::sendDetails, readIfObject<SendDetailsDto>),
                   field("sentTransactions", &R::sentTransactions, readSentTransactions));
}

namespace {

// Declared near the top so that the tables can name it, and defined here, after the table of
// `RouterSentTransaction` that its element reader depends on.
void readSentTransactions(JsonReader& r,
                          std::vector<std::shared_ptr<RouterSentTransaction>>& list) {
  // Cleared before the kind is checked, so entries from an earlier read do not survive when the
  // new value is null or another kind.
  list.clear();
  if (peekValueKind(r) != JsonValueKind::Array) {
    skipValue(r);
    return;
  }
  // Elements go through `readAlways`, so one that is not an object becomes a record of defaults
  // and is kept; being left out is for elements whose reading fails.
  readKeptList(r, list, {core::logging::topics::signalsManager, "wallet", "sentTransactions"},
               readAlways<RouterSentTransaction>);
}

}  // namespace

void readTransactionPathDtoV2(JsonReader& r, std::shared_ptr<TransactionPathDtoV2>& path) {
  // The check comes first because `readAlways` alone would accept null or text and produce a route
  // of defaults. A route is the one record read here that refuses such a value outright.
  if (peekValueKind(r) != JsonValueKind::Object) raiseKindExpected(JsonValueKind::Object, "Route");
  readAlways(r, path);
}

void readSendDetailsDto(JsonReader& r, std::shared_ptr<SendDetailsDto>& details) {
  // At this entry the details are the whole value, so a record is made whatever its kind; the
  // nested `sendDetails` fields use `readIfObject` and can be null.
  readAlways(r, details);
}

void readRouterTransactionsForSigning(JsonReader& r,
                                      std::shared_ptr<RouterTransactionsForSigning>& signing) {
  // Anything but an object gives a null pointer, which callers have to test for.
  readIfObject(r, signing);
}

void readRouterSentTransactions(JsonReader& r, std::shared_ptr<RouterSentTransactions>& sent) {
  readIfObject(r, sent);
}

void readTransactionStatusChange(JsonReader& r, std::shared_ptr<TransactionStatusChange>& change) {
  // Gives a record even when the value is not an object, unlike the two readers above; its
  // `sendDetails` can still be null.
  readAlways(r, change);
}

std::shared_ptr<TransactionPathDtoV2> toTransactionPathDtoV2(const JsonNode& json) {
  // Keeps the object check of `readTransactionPathDtoV2`, so lenient reading does not turn another
  // kind into an empty route.
  return readLeniently(json, readTransactionPathDtoV2);
}

std::shared_ptr<SendDetailsDto> toSendDetailsDto(const JsonNode& json) {
  return readLeniently(json, readSendDetailsDto);
}

std::shared_ptr<RouterSentTransaction> toRouterSentTransaction(const JsonNode& json) {
  return readLeniently(json, readAlways<RouterSentTransaction>);
}

void toDeploymentParameters(const JsonNode& json, DeploymentParameters& out) {
  // Replaces the whole of `out`: members absent from `json` get their defaults, not the values
  // `out` had. The new value is complete before the assignment, so a failed read leaves `out`
  // unchanged.
  out = readLeniently<DeploymentParameters>(json);
}

// Builds a new object from the record without changing it. Every member is written except
// `croppedImage`, which depends on there being a crop; parsing that crop is also a step that can
// fail on bad text.
JsonNode deploymentParametersToJson(const DeploymentParameters& params) {
  JsonNode out = JsonNode::object();
  out["name"] = params.name;
  out["symbol"] = params.symbol;
  // Written as decimal text although it is read as hexadecimal: a supply of 100 goes out as "100",
  // which `readHexAmount` would take for 256. The output is therefore not an input for
  // `toDeploymentParameters`.
  out["supply"] = core::types::toDecimal(params.supply);
  out["infiniteSupply"] = params.infiniteSupply;
  out["transferable"] = params.transferable;
  out["remoteSelfDestruct"] = params.remoteSelfDestruct;
  out["tokenUri"] = params.tokenUri;
  out["decimals"] = params.decimals;
  // An unset address is empty text in the record but goes out as the zero address, so the receiver
  // gets an address in either case.
  out["ownerTokenAddress"] =
      params.ownerTokenAddress.empty() ? kZeroAddress : params.ownerTokenAddress;
  out["masterTokenAddress"] =
      params.masterTokenAddress.empty() ? kZeroAddress : params.masterTokenAddress;
  out["description"] = params.description;
  out["communityId"] = params.communityId;
  // Without a crop the name is left out altogether, not written as null or empty text. With one,
  // the stored text is parsed and written again through `ImageCrop`, so the output carries the
  // crop's own JSON form rather than the raw text.
  if (!params.croppedImageJson.empty()) {
    out["croppedImage"] = core::types::imageCropToJson(std::make_shared<core::types::ImageCrop>(
        core::types::parseImageCrop(params.croppedImageJson)));
  }
  out["base64image"] = params.base64image;
  out["tokenType"] = core::json::enumText(params.tokenType);
  return out;
}

std::shared_ptr<RouterTransactionsForSigning> toRouterTransactionsForSigning(const JsonNode& json) {
  // The result is null when `json` is not an object, so check it before reaching for its parts.
  return readLeniently(json, readRouterTransactionsForSigning);
}

std::shared_ptr<RouterSentTransactions> toRouterSentTransactions(const JsonNode& json) {
  return readLeniently(json, readRouterSentTransactions);
}

std::shared_ptr<TransactionStatusChange> toTransactionStatusChange(const JsonNode& json) {
  // Yields a record for any kind of value; a status change made from something other than an
  // object holds only defaults.
  return readLeniently(json, readTransactionStatusChange);
}

}  // namespace backend::router
