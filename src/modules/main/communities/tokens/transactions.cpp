// The transactions of the pending community token action: built from its route, signed by QML
// one hash at a time, sent, and, for a deployment, stored once they went out. Every failure
// reaches QML as `transactionError` with its code and drops the pending action.
#include <string>

#include "core/logging/log.h"
#include "modules/main/communities/tokens/module.h"
#include "services/community_tokens/service.h"
#include "services/transaction/service.h"

namespace modules::main::communities::tokens {

namespace {

// These codes travel in `transactionError`, while the wording beside them at each call goes only
// to the log. `kFailedToSend` covers two moments: the send refusing at once, and a failure
// reported later through `onTransactionSent`.
constexpr const char* kFailedToStart = "COMMUNITY-TOKEN-TX-ERROR-FAILED-TO-START";
constexpr const char* kNoAccount = "COMMUNITY-TOKEN-TX-ERROR-NO-ACCOUNT";
constexpr const char* kFailedToPrepare = "COMMUNITY-TOKEN-TX-ERROR-FAILED-TO-PREPARE";
constexpr const char* kFailedToPrepareSigning =
    "COMMUNITY-TOKEN-TX-ERROR-FAILED-TO-PREPARE-SIGNING";
constexpr const char* kSigningIncomplete = "COMMUNITY-TOKEN-TX-ERROR-SIGNING-INCOMPLETE";
constexpr const char* kFailedToSend = "COMMUNITY-TOKEN-TX-ERROR-FAILED-TO-SEND";

}  // namespace

void Module::failTransaction(std::string_view message, std::string_view code,
                             std::string_view property, std::string_view value) {
  // An empty property name selects the plain log form, so a value passed without a property name
  // would not be logged.
  if (property.empty()) {
    LOG_ERROR(core::logging::noTopic, message);
  } else {
    LOG_ERROR(core::logging::noTopic, message, property, value);
  }
  view().emitSignal("transactionError", code);
  resetTempValues();
}

void Module::authenticateAndTransfer() {
  // Signatures gathered by an earlier attempt belong to other hashes and must not be mixed with
  // those of the transactions about to be built.
  tempTransfer_.resolvedSignatures.clear();
  if (tempTransfer_.uuid.empty()) {
    failTransaction("No uuid to authenticate and transfer", kFailedToStart);
    return;
  }
  if (tempTransfer_.fromAddr.empty()) {
    failTransaction("No address to send from", kNoAccount);
    return;
  }
  const auto& transactions = controller_.transactionService();
  // A missing service is turned into an error text, so it takes the same failure path as a refused
  // transfer. An empty text only means the building was started: the hashes arrive later in
  // `prepareSignaturesForTransactions`.
  const std::string err =
      transactions ? transactions->transfer(tempTransfer_.uuid) : "no transaction service";
  if (!err.empty())
    failTransaction("Error building transactions from route", kFailedToPrepare, "err", err);
}

void Module::prepareSignaturesForTransactions(
    const backend::router::RouterTransactionsForSigning& data) {
  // Signing details of another request are dropped silently. Failing here would cancel the pending
  // action because of somebody else's transactions.
  if (!data.sendDetails || data.sendDetails->uuid != tempTransfer_.uuid) return;
  const std::string refused = tempTransfer_.accept(data);
  if (!refused.empty()) {
    failTransaction("prepareSignaturesForTransactions failed: ", kFailedToPrepareSigning, "msg",
                    refused);
    return;
  }
  requestNextSignature();
}

void Module::requestNextSignature() {
  const std::string& hash = tempTransfer_.nextUnsigned();
  // An empty hash means that nothing is left to sign. With two hashes this method runs three
  // times: twice it asks QML for a signature, and the third time it sends.
  if (hash.empty()) {
    sendSignedTransactions();
    return;
  }
  view().emitSignal("signingRequested", tempTransfer_.keyUid, hash, tempTransfer_.fromAddrPath,
                    tempTransfer_.fromAddr);
}

void Module::onSigningResult(std::string_view signature) {
  if (signature.empty()) {
    failTransaction("empty signature received while signing community token transaction",
                    kSigningIncomplete);
    return;
  }
  // No hash is waiting for a signature, so there is nothing to store this one under.
  if (tempTransfer_.txHashBeingProcessed.empty()) return;
  tempTransfer_.store(std::string(signature));
  requestNextSignature();
}

void Module::sendSignedTransactions() {
  // On success the pending action is kept, because `onTransactionSent` still needs its uuid,
  // paying account and deployment parameters.
  const std::string error = tempTransfer_.send(controller_.transactionService().get());
  if (!error.empty())
    failTransaction("sendSignedTransactions failed: ", kFailedToSend, "msg", error);
}

void Module::onTransactionSent(std::string_view uuid, std::int64_t sendType, std::int64_t chainId,
                               std::string_view txHash, std::string_view toAddress,
                               std::string_view error) {
  // Another screen's send, or one whose outcome was taken already.
  if (tempTransfer_.uuid.empty() || uuid != tempTransfer_.uuid) return;
  if (!error.empty()) {
    failTransaction("Error sending transaction", kFailedToSend, "error", error);
    return;
  }
  const auto& service = controller_.communityTokensService();
  switch (tempContractAction_) {
    case ContractAction::Deploy:
      if (service)
        service->storeDeployedContract(static_cast<backend::SendType>(sendType),
                                       tempTransfer_.fromAddr, toAddress, chainId, txHash,
                                       tempDeploymentParams_);
      break;
    case ContractAction::DeployOwnerToken:
      if (service)
        service->storeDeployedOwnerContract(tempTransfer_.fromAddr, chainId, txHash,
                                            tempOwnerDeploymentParams_,
                                            tempMasterDeploymentParams_);
      break;
    // These actions deploy no contract, so a successful send leaves nothing to store here.
    case ContractAction::Airdrop:
    case ContractAction::SelfDestruct:
    case ContractAction::Burn:
    case ContractAction::SetSigner:
      break;
    case ContractAction::Unknown:
      LOG_ERROR(core::logging::noTopic, "Unknown contract action");
      break;
  }
  // The reset comes after the storing, which reads the pending fields. It also makes the outcome
  // count once: a second report with the same uuid stops at the first check.
  resetTempValues();
}

}  // namespace modules::main::communities::tokens
