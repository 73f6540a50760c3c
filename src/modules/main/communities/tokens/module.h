#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backend/router/router_records.h"
#include "modules/main/communities/io_interface.h"
#include "modules/main/communities/tokens/controller.h"
#include "modules/main/communities/tokens/io_interface.h"
#include "modules/main/communities/tokens/view.h"
#include "modules/main/wallet_section/send/pending_transfer.h"
#include "modules/shared/screen.h"
#include "services/community/dto/community.h"

namespace modules::main::communities::tokens {

// What the pending transactions do; `Unknown` while nothing is pending.
enum class ContractAction : std::uint8_t {
  Unknown = 0,
  Deploy = 1,
  Airdrop = 2,
  SelfDestruct = 3,
  Burn = 4,
  DeployOwnerToken = 5,
  SetSigner = 6,
};

// Deploying, airdropping, burning and destroying a community's tokens, and handing its owner
// role on: published as "communityTokensModule" at load. A fee request records the one pending
// action (the "temp" fields); confirming it builds, signs (QML signs one hash at a time) and
// sends its transactions, and a deployment is stored once it went out. Its view is not loaded
// and it sends no report. UI thread only.
class Module : public shared::LeafScreenModule<ModuleInterface, View> {
 public:
  Module(communities::ModuleInterface& parent, const Services& services)
      : parent_(parent), controller_(*this, services) {}

  // Publishes the view, then subscribes the controller.
  void load() override;
  // The view and its variant, then the controller's handlers.
  void release() override;

  // ---- fees (fees.cpp); a request refused at its check leaves the pending action ----
  void computeAirdropFee(std::string_view uuid, std::string_view tokensJsonString,
                         std::string_view walletsJsonString, std::string_view addressFrom) override;
  void computeDeployCollectiblesFee(std::string_view uuid, std::string_view communityId,
                                    std::string_view fromAddress, std::string_view name,
                                    std::string_view symbol, std::string_view description,
                                    std::string_view supply, bool infiniteSupply, bool transferable,
                                    bool selfDestruct, std::int64_t chainId,
                                    std::string_view imageCropInfoJson) override;
  void computeDeployAssetsFee(std::string_view uuid, std::string_view communityId,
                              std::string_view fromAddress, std::string_view name,
                              std::string_view symbol, std::string_view description,
                              std::string_view supply, bool infiniteSupply, std::int64_t chainId,
                              std::string_view imageCropInfoJson) override;
  void computeDeployTokenOwnerFee(std::string_view uuid, std::string_view communityId,
                                  std::string_view fromAddress, std::string_view ownerDescription,
                                  std::string_view masterDescription, std::int64_t chainId,
                                  std::string_view imageCropInfoJson) override;
  void computeSetSignerFee(std::string_view uuid, std::string_view communityId,
                           std::int64_t chainId, std::string_view contractAddress,
                           std::string_view addressFrom) override;
  void computeSelfDestructFee(std::string_view uuid, std::string_view collectiblesToBurnJsonString,
                              std::string_view contractUniqueKey,
                              std::string_view addressFrom) override;
  void computeBurnFee(std::string_view uuid, std::string_view contractUniqueKey,
                      std::string_view amount, std::string_view addressFrom) override;
  // Only answers for the community send types reach QML.
  void suggestedRoutesReady(const services::transaction::SuggestedRoutesArgs& args) override;

  // ---- the transactions (transactions.cpp) ----
  void authenticateAndTransfer() override;
  // Only the pending request's signing details are taken.
  void prepareSignaturesForTransactions(
      const backend::router::RouterTransactionsForSigning& data) override;
  void onSigningResult(std::string_view signature) override;
  // Only the pending request's outcome is taken; a deployment is stored once.
  void onTransactionSent(std::string_view uuid, std::int64_t sendType, std::int64_t chainId,
                         std::string_view txHash, std::string_view toAddress,
                         std::string_view error) override;
  void resetTempValues() override;

  // ---- requests and relays (module.cpp) ----
  void removeCommunityToken(std::string_view communityId, std::int64_t chainId,
                            std::string_view address) override;
  void refreshCommunityToken(std::int64_t chainId, std::string_view address) override;
  void declineOwnership(std::string_view communityId) override;
  void stopUpdatesForSuggestedRoute() override;
  void onOwnerTokenReceived(std::string_view communityId, std::string_view communityName,
                            std::int64_t chainId, std::string_view contractAddress) override;
  void onCommunityTokenReceived(std::string_view name, std::string_view symbol,
                                std::string_view image, std::string_view communityId,
                                std::string_view communityName, std::string_view balance,
                                std::int64_t chainId, std::string_view txHash, bool isFirst,
                                std::int64_t tokenType, std::string_view accountName,
                                std::string_view accountAddress) override;
  void onLostOwnership(std::string_view communityId) override;
  void asyncGetOwnerTokenDetails(std::string_view communityId) override;
  void onOwnerTokenOwnerAddress(std::int64_t chainId, std::string_view contractAddress,
                                std::string_view address, std::string_view addressName) override;

  // ---- the pending action, as the steps left it ----
  const std::string& tempUuid() const { return tempTransfer_.uuid; }
  const std::string& tempAddressFrom() const { return tempTransfer_.fromAddr; }
  ContractAction tempContractAction() const { return tempContractAction_; }
  const backend::router::DeploymentParameters& tempDeploymentParams() const {
    return tempDeploymentParams_;
  }
  const backend::router::DeploymentParameters& tempOwnerDeploymentParams() const {
    return tempOwnerDeploymentParams_;
  }
  const backend::router::DeploymentParameters& tempMasterDeploymentParams() const {
    return tempMasterDeploymentParams_;
  }
  const backend::TransactionSignatures& tempResolvedSignatures() const {
    return tempTransfer_.resolvedSignatures;
  }

 private:
  // The community service's copy; an empty record without the service.
  services::community::CommunityDto communityById(std::string_view communityId) const;
  // A collectibles or assets deployment: checked, recorded, then its fee asked. An assets
  // deployment leaves the transferable and self-destruct marks as they are.
  void requestDeployFee(bool collectibles, std::string_view uuid, std::string_view communityId,
                        std::string_view fromAddress, std::string_view name,
                        std::string_view symbol, std::string_view description,
                        std::string_view supply, bool infiniteSupply, bool transferable,
                        bool selfDestruct, std::int64_t chainId,
                        std::string_view imageCropInfoJson);
  // The community's tokens of the airdrop list; none (logged) when any element fails.
  std::vector<services::community::CommunityTokenAndAmount> getTokenAndAmountList(
      std::string_view tokensJsonString) const;
  // Records the action and its paying account as the pending one.
  void setPending(ContractAction action, std::string_view uuid, std::string_view addressFrom);
  // Logs the message (with the property when given), tells QML the code, drops the action.
  void failTransaction(std::string_view message, std::string_view code,
                       std::string_view property = "", std::string_view value = "");
  void requestNextSignature();
  void sendSignedTransactions();

  [[maybe_unused]] communities::ModuleInterface& parent_;
  Controller controller_;
  // The request id, the signing account and path, the hash being signed and the signatures.
  wallet_section::send::PendingTransfer tempTransfer_;
  backend::router::DeploymentParameters tempDeploymentParams_;
  ContractAction tempContractAction_ = ContractAction::Unknown;
  backend::router::DeploymentParameters tempOwnerDeploymentParams_;
  backend::router::DeploymentParameters tempMasterDeploymentParams_;
  services::community::CommunityDto tempOwnerTokenCommunity_;
};

}  // namespace modules::main::communities::tokens
