#pragma once

#include <cstdint>
#include <string_view>

#include "backend/router/router_records.h"
#include "dispatch/module_interface.h"
#include "services/transaction/event_args.h"

namespace modules::main::communities::tokens {

// What the community tokens view, its controller and the communities screen ask of the
// community tokens module, in the screen's order (`release` and `load` are every module's,
// from the base). An operation a module does not override fails with "No implementation
// available".
class ModuleInterface : public dispatch::ModuleInterface {
 public:
  // ---- fees; each records the pending action it asks for ----
  virtual void computeAirdropFee(std::string_view /*uuid*/, std::string_view /*tokensJsonString*/,
                                 std::string_view /*walletsJsonString*/,
                                 std::string_view /*addressFrom*/) {
    dispatch::noImplementation();
  }
  virtual void computeDeployCollectiblesFee(
      std::string_view /*uuid*/, std::string_view /*communityId*/, std::string_view /*fromAddress*/,
      std::string_view /*name*/, std::string_view /*symbol*/, std::string_view /*description*/,
      std::string_view /*supply*/, bool /*infiniteSupply*/, bool /*transferable*/,
      bool /*selfDestruct*/, std::int64_t /*chainId*/, std::string_view /*imageCropInfoJson*/) {
    dispatch::noImplementation();
  }
  virtual void computeDeployAssetsFee(std::string_view /*uuid*/, std::string_view /*communityId*/,
                                      std::string_view /*fromAddress*/, std::string_view /*name*/,
                                      std::string_view /*symbol*/, std::string_view /*description*/,
                                      std::string_view /*supply*/, bool /*infiniteSupply*/,
                                      std::int64_t /*chainId*/,
                                      std::string_view /*imageCropInfoJson*/) {
    dispatch::noImplementation();
  }
  virtual void computeDeployTokenOwnerFee(
      std::string_view /*uuid*/, std::string_view /*communityId*/, std::string_view /*fromAddress*/,
      std::string_view /*ownerDescription*/, std::string_view /*masterDescription*/,
      std::int64_t /*chainId*/, std::string_view /*imageCropInfoJson*/) {
    dispatch::noImplementation();
  }

  // ---- the transactions of the pending action ----
  virtual void authenticateAndTransfer() { dispatch::noImplementation(); }
  virtual void onSigningResult(std::string_view /*signature*/) { dispatch::noImplementation(); }
  // Back to no pending action.
  virtual void resetTempValues() { dispatch::noImplementation(); }

  virtual void computeSetSignerFee(std::string_view /*uuid*/, std::string_view /*communityId*/,
                                   std::int64_t /*chainId*/, std::string_view /*contractAddress*/,
                                   std::string_view /*addressFrom*/) {
    dispatch::noImplementation();
  }
  virtual void computeSelfDestructFee(std::string_view /*uuid*/,
                                      std::string_view /*collectiblesToBurnJsonString*/,
                                      std::string_view /*contractUniqueKey*/,
                                      std::string_view /*addressFrom*/) {
    dispatch::noImplementation();
  }
  virtual void computeBurnFee(std::string_view /*uuid*/, std::string_view /*contractUniqueKey*/,
                              std::string_view /*amount*/, std::string_view /*addressFrom*/) {
    dispatch::noImplementation();
  }

  // ---- requests the community tokens service answers with its own events ----
  virtual void removeCommunityToken(std::string_view /*communityId*/, std::int64_t /*chainId*/,
                                    std::string_view /*address*/) {
    dispatch::noImplementation();
  }
  virtual void refreshCommunityToken(std::int64_t /*chainId*/, std::string_view /*address*/) {
    dispatch::noImplementation();
  }

  // ---- events relayed to QML ----
  virtual void onOwnerTokenReceived(std::string_view /*communityId*/,
                                    std::string_view /*communityName*/, std::int64_t /*chainId*/,
                                    std::string_view /*contractAddress*/) {
    dispatch::noImplementation();
  }
  virtual void onCommunityTokenReceived(
      std::string_view /*name*/, std::string_view /*symbol*/, std::string_view /*image*/,
      std::string_view /*communityId*/, std::string_view /*communityName*/,
      std::string_view /*balance*/, std::int64_t /*chainId*/, std::string_view /*txHash*/,
      bool /*isFirst*/, std::int64_t /*tokenType*/, std::string_view /*accountName*/,
      std::string_view /*accountAddress*/) {
    dispatch::noImplementation();
  }
  virtual void onLostOwnership(std::string_view /*communityId*/) { dispatch::noImplementation(); }
  virtual void declineOwnership(std::string_view /*communityId*/) { dispatch::noImplementation(); }
  virtual void onOwnerTokenOwnerAddress(std::int64_t /*chainId*/,
                                        std::string_view /*contractAddress*/,
                                        std::string_view /*address*/,
                                        std::string_view /*addressName*/) {
    dispatch::noImplementation();
  }
  // Who holds the community's owner token; the answer reaches onOwnerTokenOwnerAddress.
  virtual void asyncGetOwnerTokenDetails(std::string_view /*communityId*/) {
    dispatch::noImplementation();
  }
  virtual void suggestedRoutesReady(const services::transaction::SuggestedRoutesArgs& /*args*/) {
    dispatch::noImplementation();
  }
  virtual void stopUpdatesForSuggestedRoute() { dispatch::noImplementation(); }
  virtual void prepareSignaturesForTransactions(
      const backend::router::RouterTransactionsForSigning& /*data*/) {
    dispatch::noImplementation();
  }
  // The outcome of a send; `error` is empty when it went out.
  virtual void onTransactionSent(std::string_view /*uuid*/, std::int64_t /*sendType*/,
                                 std::int64_t /*chainId*/, std::string_view /*txHash*/,
                                 std::string_view /*toAddress*/, std::string_view /*error*/) {
    dispatch::noImplementation();
  }
};

}  // namespace modules::main::communities::tokens
