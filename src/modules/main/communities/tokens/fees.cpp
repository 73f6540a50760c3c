// The fee requests of the community tokens module: each checks what it needs, records the
// pending action and asks the community tokens service, whose answer comes back as
// "suggestedRoutesReady". Input QML sent in another shape is refused with an error line naming
// the argument, and the pending action stays.
#include <string>
#include <vector>

#include "backend/guarded.h"
#include "core/error.h"
#include "core/json/json_node.h"
#include "core/logging/log.h"
#include "modules/main/communities/tokens/fee_inputs.h"
#include "modules/main/communities/tokens/module.h"
#include "services/community/service.h"
#include "services/community_tokens/service.h"

namespace modules::main::communities::tokens {

namespace {

using backend::SendType;
using core::types::CommunityTokenType;
using core::types::TokenType;
using services::community::TokenPermissionType;

// The two contracts on one chain, with empty text for one that was not found. `present` asks for
// both, so a community with just one of them counts the same as one with neither.
struct OwnerAndMasterAddresses {
  std::string owner;
  std::string master;
  bool present() const { return !owner.empty() && !master.empty(); }
};

// The first permission of the type with a criterion decides: its first criterion's contract
// on the chain, or none.
std::string tokenAddressOf(const services::community::CommunityDto& community,
                           TokenPermissionType type, std::int64_t chainId) {
  // Permissions of another type or without criteria are passed over, and the first that remains
  // ends the search. If its first criterion lists a contract on chain 1 alone, a request for chain
  // 10 gets empty text, and no later permission is tried.
  for (const auto& [id, permission] : community.tokenPermissions) {
    if (permission.type != type || permission.tokenCriteria.empty()) continue;
    const auto& addresses = permission.tokenCriteria.front().contractAddresses;
    const auto at = addresses.find(chainId);
    return at == addresses.end() ? std::string() : at->second;
  }
  return {};
}

OwnerAndMasterAddresses getOwnerAndMasterTokenAddresses(
    const services::community::CommunityDto& community, std::int64_t chainId) {
  return {tokenAddressOf(community, TokenPermissionType::BecomeTokenOwner, chainId),
          tokenAddressOf(community, TokenPermissionType::BecomeTokenMaster, chainId)};
}

// Runs a reader of QML's input; false (logged with the argument's name) when it refuses it.
template <class Read>
bool readInput(std::string_view argument, Read&& read) {
  // What `read` raises ends in the second callable, which logs it and answers false. The readers
  // write into locals of the caller, so a caller has to leave on false before it uses them.
  return backend::guarded(
      [&] {
        read();
        return true;
      },
      [&](const std::string& text) {
        LOG_ERROR(core::logging::noTopic, "Invalid fee request input", "argument", argument, "msg",
                  text);
        return false;
      });
}

// The test is a range over the enum's numeric values, both ends included. It depends on the
// community send types standing next to each other in SendType: one declared outside the two ends
// would have its routes dropped by `suggestedRoutesReady`.
bool isCommunitySendType(SendType sendType) {
  const auto value = static_cast<int>(sendType);
  return value >= static_cast<int>(SendType::CommunityBurn) &&
         value <= static_cast<int>(SendType::CommunitySetSignerPubKey);
}

// A missing amount becomes an invalid variant, so the signal still carries an argument in that
// position.
dispatch::QVariant amountVariant(const std::shared_ptr<services::currency::CurrencyAmount>& a) {
  return a ? dispatch::QVariant(*a) : dispatch::QVariant();
}

// The JSON counterpart of `amountVariant`: a missing amount becomes null, and the member stays in
// the object.
core::json::JsonNode amountJson(const std::shared_ptr<services::currency::CurrencyAmount>& a) {
  return a ? services::currency::toJson(*a) : core::json::JsonNode();
}

}  // namespace

void Module::computeDeployCollectiblesFee(std::string_view uuid, std::string_view communityId,
                                          std::string_view fromAddress, std::string_view name,
                                          std::string_view symbol, std::string_view description,
                                          std::string_view supply, bool infiniteSupply,
                                          bool transferable, bool selfDestruct,
                                          std::int64_t chainId,
                                          std::string_view imageCropInfoJson) {
  // The leading true picks the collectible settings in `requestDeployFee`: an ERC721 token with 0
  // decimals and the caller's own transfer and destruct flags.
  requestDeployFee(true, uuid, communityId, fromAddress, name, symbol, description, supply,
                   infiniteSupply, transferable, selfDestruct, chainId, imageCropInfoJson);
}

void Module::computeDeployAssetsFee(std::string_view uuid, std::string_view communityId,
                                    std::string_view fromAddress, std::string_view name,
                                    std::string_view symbol, std::string_view description,
                                    std::string_view supply, bool infiniteSupply,
                                    std::int64_t chainId, std::string_view imageCropInfoJson) {
  // The leading false picks the asset settings: an ERC20 token with 18 decimals. Assets have no
  // transfer or destruct choice in this request.
  requestDeployFee(false, uuid, communityId, fromAddress, name, symbol, description, supply,
                   infiniteSupply, false, false, chainId, imageCropInfoJson);
}

// Shared by both deploy requests. It works in three steps: look up the owner and master contracts
// on the chain, read the inputs into locals, then record the pending action and fill the
// parameters. The first two steps change no member, so a refusal there leaves an earlier pending
// action as it was.
void Module::requestDeployFee(bool collectibles, std::string_view uuid,
                              std::string_view communityId, std::string_view fromAddress,
                              std::string_view name, std::string_view symbol,
                              std::string_view description, std::string_view supply,
                              bool infiniteSupply, bool transferable, bool selfDestruct,
                              std::int64_t chainId, std::string_view imageCropInfoJson) {
  // Without a community service `communityById` gives an empty community, which has no
  // permissions, so the request is refused here as well.
  const auto addresses = getOwnerAndMasterTokenAddresses(communityById(communityId), chainId);
  if (!addresses.present()) {
    LOG_ERROR(core::logging::noTopic, "Owner token and master token not deployed");
    return;
  }
  core::types::UInt256 supplyValue;
  std::string tokenUri;
  std::string imagePath;
  // The readers run in this order and stop at the first refusal, so one request logs at most one
  // input error, naming the first bad argument.
  if (!readInput("supply", [&] { supplyValue = readSupply(supply); }) ||
      !readInput("communityId", [&] { tokenUri = tokenUriOf(communityId); }) ||
      !readInput("imageCropInfoJson", [&] { imagePath = readImagePath(imageCropInfoJson); }))
    return;
  // From here on nothing is refused. Moving this above the checks would let a rejected request
  // replace the action the user still has pending.
  setPending(ContractAction::Deploy, uuid, fromAddress);
  // A reference to the member, not a copy: the values outlast this call, and the service is handed
  // the same object.
  auto& params = tempDeploymentParams_;
  params.name = std::string(name);
  params.symbol = std::string(symbol);
  params.description = std::string(description);
  params.supply = supplyValue;
  params.infiniteSupply = infiniteSupply;
  if (collectibles) {
    params.transferable = transferable;
    params.remoteSelfDestruct = selfDestruct;
  }
  // Collectibles are counted in whole pieces, hence 0 decimals. An asset has 18, so one whole
  // token is 10^18 of its smallest units.
  params.decimals = collectibles ? 0 : 18;
  params.tokenUri = tokenUri;
  params.ownerTokenAddress = addresses.owner;
  params.masterTokenAddress = addresses.master;
  params.tokenType = collectibles ? TokenType::ERC721 : TokenType::ERC20;
  // The crop text is kept exactly as QML sent it, while `base64image` gets the local file path
  // `readImagePath` took from it. Despite its name, that field holds a path at this point and no
  // encoded data.
  params.croppedImageJson = std::string(imageCropInfoJson);
  params.base64image = imagePath;
  params.communityId = std::string(communityId);
  if (const auto& service = controller_.communityTokensService())
    service->computeDeployFee(uuid, chainId, fromAddress, communityId, params);
}

void Module::computeDeployTokenOwnerFee(std::string_view uuid, std::string_view communityId,
                                        std::string_view fromAddress,
                                        std::string_view ownerDescription,
                                        std::string_view masterDescription, std::int64_t chainId,
                                        std::string_view imageCropInfoJson) {
  // The copy is used twice: for the check on existing tokens and for the name from which both
  // tokens' names and symbols are made.
  const auto community = communityById(communityId);
  // The opposite condition to `requestDeployFee`: this request creates the pair the other one
  // needs, so it stops when both contracts are already known on the chain. The same community may
  // still deploy on a chain where they are not.
  if (getOwnerAndMasterTokenAddresses(community, chainId).present()) {
    LOG_ERROR(core::logging::noTopic, "Owner token and master token are deployed or pending");
    return;
  }
  std::string tokenUri;
  std::string imagePath;
  if (!readInput("communityId", [&] { tokenUri = tokenUriOf(communityId); }) ||
      !readInput("imageCropInfoJson", [&] { imagePath = readImagePath(imageCropInfoJson); }))
    return;
  // Both inputs have been read by now, so a refused community id or image leaves the earlier
  // pending action untouched.
  setPending(ContractAction::DeployOwnerToken, uuid, fromAddress);
  auto [owner, master] = ownerAndMasterParams(community.name, communityId, tokenUri);
  owner.description = std::string(ownerDescription);
  master.description = std::string(masterDescription);
  // `ownerAndMasterParams` sets what differs between the two tokens. The token type and image are
  // the same for both and are added here, so the pair shares one picture.
  for (auto* params : {&owner, &master}) {
    params->tokenType = TokenType::ERC721;
    params->base64image = imagePath;
  }
  // The locals are moved from here and must not be read afterwards, which is why the service call
  // below passes the members.
  tempOwnerDeploymentParams_ = std::move(owner);
  tempMasterDeploymentParams_ = std::move(master);
  if (const auto& service = controller_.communityTokensService())
    service->computeDeployOwnerContractsFee(uuid, chainId, fromAddress, communityId,
                                            tempOwnerDeploymentParams_,
                                            tempMasterDeploymentParams_);
}

// Empty means refused: a bad shape, an unknown token or an unreadable amount all give an empty
// list, as does the text "[]". The caller needs a single check for all of these.
std::vector<services::community::CommunityTokenAndAmount> Module::getTokenAndAmountList(
    std::string_view tokensJsonString) const {
  const auto& service = controller_.communityTokensService();
  // A partial airdrop would be signed as the whole one: any failure refuses the list.
  return backend::guarded(
      [&] {
        std::vector<services::community::CommunityTokenAndAmount> list;
        for (const auto& entry : readAirdropList(tokensJsonString)) {
          // Raised inside the guarded part, so a missing service is logged and gives the empty
          // list like other failures.
          if (!service) throw core::ValueError("Contract not found");
          auto token = service->findContractByUniqueId(entry.contractUniqueKey);
          // An Unknown type is how a failed lookup shows. The return leaves the lambda with a
          // fresh empty list, dropping the entries already gathered: if the third of three tokens
          // is unknown, none is airdropped.
          if (token.tokenType == CommunityTokenType::Unknown) {
            LOG_ERROR(core::logging::noTopic, "Can't find token for community", "contractUniqueKey",
                      entry.contractUniqueKey);
            return std::vector<services::community::CommunityTokenAndAmount>{};
          }
          list.push_back({std::move(token), readSupply(entry.amount)});
        }
        return list;
      },
      [](const std::string& text) {
        LOG_ERROR(core::logging::noTopic, "Error getTokenAndAmountList", "msg", text);
        return std::vector<services::community::CommunityTokenAndAmount>{};
      });
}

void Module::computeAirdropFee(std::string_view uuid, std::string_view tokensJsonString,
                               std::string_view walletsJsonString, std::string_view addressFrom) {
  const auto list = getTokenAndAmountList(tokensJsonString);
  // The reason has usually been logged by `getTokenAndAmountList` already; for "[]" this is the
  // only line written.
  if (list.empty()) {
    LOG_ERROR(core::logging::noTopic, "No tokens to airdrop");
    return;
  }
  std::vector<std::string> wallets;
  if (!readInput("walletsJsonString", [&] { wallets = readWalletAddresses(walletsJsonString); }))
    return;
  // Recorded once both the tokens and the wallets have been read, so an error in either list keeps
  // the earlier pending action.
  setPending(ContractAction::Airdrop, uuid, addressFrom);
  if (const auto& service = controller_.communityTokensService())
    service->computeAirdropFee(uuid, list, wallets, addressFrom);
}

void Module::computeSelfDestructFee(std::string_view uuid,
                                    std::string_view collectiblesToBurnJsonString,
                                    std::string_view contractUniqueKey,
                                    std::string_view addressFrom) {
  std::vector<services::community::WalletAndAmount> list;
  if (!readInput("collectiblesToBurnJsonString",
                 [&] { list = readBurnList(collectiblesToBurnJsonString); }))
    return;
  // "[]" is a well-formed list and passes the reader, so the case of nothing to burn is caught
  // separately, still before the pending action changes.
  if (list.empty()) {
    LOG_ERROR(core::logging::noTopic, "No collectibles/assets to burn");
    return;
  }
  setPending(ContractAction::SelfDestruct, uuid, addressFrom);
  if (const auto& service = controller_.communityTokensService())
    service->computeSelfDestructFee(uuid, list, contractUniqueKey, addressFrom);
}

void Module::computeBurnFee(std::string_view uuid, std::string_view contractUniqueKey,
                            std::string_view amount, std::string_view addressFrom) {
  // No input is parsed here. The amount travels on as the text QML gave, unlike the airdrop
  // amounts, which are turned into numbers before the service sees them.
  setPending(ContractAction::Burn, uuid, addressFrom);
  if (const auto& service = controller_.communityTokensService())
    service->computeBurnFee(uuid, contractUniqueKey, amount, addressFrom);
}

void Module::computeSetSignerFee(std::string_view uuid, std::string_view communityId,
                                 std::int64_t chainId, std::string_view contractAddress,
                                 std::string_view addressFrom) {
  // The ids and addresses are forwarded as they came, so the pending action is recorded at once.
  setPending(ContractAction::SetSigner, uuid, addressFrom);
  if (const auto& service = controller_.communityTokensService())
    service->computeSetSignerFee(uuid, communityId, chainId, contractAddress, addressFrom);
}

// The answer to the fee requests above. It passes the uuid along, so QML can match an answer to
// its request, and it forwards the error code and description with the costs instead of holding
// back a failed result.
void Module::suggestedRoutesReady(const services::transaction::SuggestedRoutesArgs& args) {
  if (!isCommunitySendType(args.sendType)) return;
  // Made an array explicitly, so an answer without paths reaches QML as "[]" and not as "null".
  core::json::JsonNode costPerPath = core::json::JsonNode::array();
  for (const auto& cost : args.costPerPath)
    costPerPath.push_back({{"nativeCryptoFee", amountJson(cost.costNativeCryptoCurrency)},
                           {"fiatFee", amountJson(cost.costFiatCurrency)},
                           {"contractUniqueKey", cost.contractUniqueKey}});
  // The totals go out as variants, the costs per path as one JSON text. The argument order is what
  // the QML handler receives, so a change here has to be made there too.
  view().emitSignal("suggestedRoutesReady", args.uuid,
                    amountVariant(args.totalCostNativeCryptoCurrency),
                    amountVariant(args.totalCostFiatCurrency), costPerPath.dump(), args.errCode,
                    args.errDescription);
}

}  // namespace modules::main::communities::tokens
