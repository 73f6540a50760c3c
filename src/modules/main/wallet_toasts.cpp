/*
 * Turns wallet, network, keychain and transaction events into signals and toasts on the main view.
 * `Module::transactionToast` gathers one toast from the send details, the sent transaction if
 * there is one, the account and saved address names, and the community data. The handlers in
 * `wallet_toasts` take the module and an event's arguments; the two transaction handlers use that
 * function, while the others emit a named signal directly.
 */
#include "modules/main/wallet_toasts.h"

#include "core/logging/log.h"
#include "core/types/uint256.h"
#include "global/text_helpers.h"
#include "global/user_profile.h"
#include "modules/main/module.h"
#include "services/community_tokens/service.h"
#include "services/network/event_args.h"
#include "services/saved_address/service.h"
#include "services/transaction/event_args.h"
#include "services/wallet_account/event_args.h"
#include "services/wallet_account/service.h"

namespace modules::main {

namespace topics = core::logging::topics;
using core::types::toDecimal;
using core::types::UInt256;

namespace {

// SendType ordinals the toast tells apart.
enum SendType : std::int64_t {
  // Compared directly with `sendType` from the send details, so these numbers must stay equal to
  // the ones used there. Types not listed get no special treatment.
  kBridge = 5,
  kSwap = 8,
  kCommunityBurn = 9,
  kCommunityDeployAssets = 10,
  kCommunityDeployCollectibles = 11,
  kCommunityDeployOwnerToken = 12,
  kCommunityRemoteBurn = 14,
};

// A decimal text, unless it is "0": then the value kept so far stays.
void refineAmount(std::string& amount, const UInt256& value) {
  // With "100" kept, a value of 95 makes it "95", while a value of 0 leaves "100".
  std::string text = toDecimal(value);
  if (text != "0") amount = std::move(text);
}

}  // namespace

// Fills the toast in layers: first what was requested, then what was really sent, then names and
// community data that depend on those. Problems found on the way are put in `error` without
// stopping, and a later one overwrites an earlier one.
TransactionToast Module::transactionToast(std::string_view status,
                                          const backend::router::SendDetailsDto& d,
                                          const backend::router::RouterSentTransaction* sent) {
  TransactionToast t;
  t.uuid = d.uuid;
  t.txType = d.sendType;
  t.fromChainId = d.fromChain;
  t.toChainId = d.toChain;
  t.fromAddr = d.fromAddress;
  t.toAddr = d.toAddress;
  t.fromAmount = toDecimal(d.fromAmount);
  t.toAmount = toDecimal(d.toAmount);
  t.fromAsset = d.fromToken;
  t.toAsset = d.toToken;
  if (d.errorResponse) t.error = d.errorResponse->details;

  // Without a hash nothing was sent, so the requested values stand. With one, only fields that
  // hold something replace them: a chain id of 0 or an empty token keeps the requested one.
  if (sent != nullptr && !sent->hash.empty()) {
    t.txToAddr = sent->toAddress;
    if (sent->fromChain > 0) t.fromChainId = sent->fromChain;
    if (sent->toChain > 0) t.toChainId = sent->toChain;
    refineAmount(t.fromAmount, sent->amountIn);
    refineAmount(t.toAmount, sent->amountOut);
    if (!sent->fromToken.empty()) t.fromAsset = sent->fromToken;
    if (!sent->toToken.empty()) t.toAsset = sent->toToken;
    t.txHash = sent->hash;
    t.approvalTx = sent->approvalTx;
  }

  auto accountName = [this](std::string_view address) -> std::string {
    if (!services_.walletAccountService) return {};
    const auto account = services_.walletAccountService->getAccountByAddress(address);
    return account ? account->name : std::string();
  };
  t.fromName = accountName(t.fromAddr);
  t.toName = accountName(t.toAddr);
  // The user's own account name wins; saved addresses are asked only when no account name was
  // found for the recipient.
  if (t.toName.empty() && services_.savedAddressService) {
    if (const auto saved = services_.savedAddressService->getSavedAddress(t.toAddr, false))
      t.toName = saved->name;
  }
  t.txToName = d.sendType == kBridge ? "Hop"
               : d.sendType == kSwap ? "Velora"
                                     : accountName(t.txToAddr);

  t.username = d.username;
  t.publicKey = d.publicKey;
  t.packId = d.packId;

  if (const auto& params = d.communityParams) {
    t.communityId = params->communityID;
    // An item with an empty id means the community was not found. The toast is still filled in,
    // with the error in place of the name.
    const SectionItem section = view_->model().getItemById(params->communityID);
    if (!section.id.empty()) {
      t.communityName = section.name;
    } else {
      t.error = "cannot_resolve_community";
    }
    t.communityInvolvedTokens = static_cast<std::int64_t>(params->transferDetails.size());
    UInt256 total;
    for (std::size_t i = 0; i < params->transferDetails.size(); ++i) {
      const auto& detail = params->transferDetails[i];
      if (!detail) continue;
      // Added before the token is looked up, so the total also covers tokens that cannot be named.
      // Amounts 5 and 7, the second without a contract address, give a total of "12", an error,
      // and only the first token's fields filled.
      total = core::types::add(total, detail->amount);
      if (detail->tokenContractAddress.empty()) {
        t.error = "cannot_resolve_token_contract_address";
        continue;
      }
      const services::community::CommunityTokenDto* token = nullptr;
      if (services_.communityTokensService) {
        for (const auto& candidate : services_.communityTokensService->communityTokensCache) {
          // The same address may exist on several chains, so the chain must match too.
          // `fromChainId` may by now come from the sent transaction rather than the request.
          if (candidate.chainId == t.fromChainId &&
              global::equalsIgnoringAsciiCase(candidate.address, detail->tokenContractAddress)) {
            token = &candidate;
            break;
          }
        }
      }
      if (token == nullptr || token->name.empty()) {
        t.error = "cannot_resolve_community_token";
        continue;
      }
      // The slot follows the position in the list, not the number of tokens resolved: if the first
      // fails, the second still fills slot 2. From the third on, tokens count only towards the
      // total.
      if (i == 0) {
        t.communityAssetName1 = token->name;
        t.communityAssetDecimals1 = token->decimals;
        t.communityAmount1 = toDecimal(detail->amount);
      } else if (i == 1) {
        t.communityAssetName2 = token->name;
        t.communityAssetDecimals2 = token->decimals;
        t.communityAmount2 = toDecimal(detail->amount);
      }
    }
    t.communityTotalAmount = toDecimal(total);

    switch (d.sendType) {
      case kCommunityDeployOwnerToken:
        t.communityOwnerTokenName = params->ownerTokenParameters.name;
        t.communityMasterTokenName = params->masterTokenParameters.name;
        break;
      case kCommunityDeployAssets:
      case kCommunityDeployCollectibles:
        t.communityDeployedTokenName = params->deploymentParameters.name;
        t.communityAmountInfinite1 = true;
        // A finite supply replaces the amount the loop may have put in slot 1; an infinite one
        // leaves that amount and is told by the flag.
        if (!params->deploymentParameters.infiniteSupply) {
          t.communityAmountInfinite1 = false;
          t.communityAmount1 = toDecimal(params->deploymentParameters.supply);
        }
        break;
      case kCommunityRemoteBurn:
      case kCommunityBurn:
        t.communityNubmerOfInvolvedAddresses =
            static_cast<std::int64_t>(params->walletAddresses.size());
        // A single address can be shown itself; for none or several the toast has only the count.
        if (params->walletAddresses.size() == 1)
          t.communityInvolvedAddress = params->walletAddresses[0];
        break;
      default:
        break;
    }
  }

  t.status = status;
  // A status from the caller is kept even when an error is set; only an empty one becomes
  // "Failed".
  if (t.status.empty() && !t.error.empty()) t.status = "Failed";
  return t;
}

namespace wallet_toasts {

using services::network::NetworkEndpointUpdatedArgs;
using services::wallet_account::AccountArgs;
using services::wallet_account::KeypairArgs;
using services::wallet_account::KeypairsArgs;
using services::wallet_account::PasswordProvidedArgs;

// The toast is announced even without an account, then with an empty name.
void onAccountSaved(Module& m, const AccountArgs& a) {
  m.view().emitSignal("showToastAccountAdded", a.account ? a.account->name : std::string());
}

void onAccountDeleted(Module& m, const AccountArgs& a) {
  m.view().emitSignal("showToastAccountRemoved", a.account ? a.account->name : std::string());
}

void onKeypairNameChanged(Module& m, const KeypairArgs& a) {
  m.view().emitSignal("showToastKeypairRenamed", a.oldKeypairName,
                      a.keypair ? a.keypair->name : std::string());
}

void onNetworkEndPointUpdated(Module& m, const NetworkEndpointUpdatedArgs& a) {
  m.view().emitSignal("showNetworkEndpointUpdated", a.networkName, a.isTest);
}

void onKeypairDeleted(Module& m, const KeypairArgs& a) {
  m.view().emitSignal("showToastKeypairRemoved", a.keyPairName);
}

void onImportedKeypairs(Module& m, const KeypairsArgs& a) {
  // The toast names one keypair and counts them all: three imported give the first one's name and
  // 3. An empty list or a null first entry gives an empty name.
  const std::string first =
      !a.keypairs.empty() && a.keypairs.front() ? a.keypairs.front()->name : std::string();
  m.view().emitSignal("showToastKeypairsImported", first,
                      static_cast<std::int64_t>(a.keypairs.size()), a.error);
}

using services::transaction::TransactionArgs;

void onSendingTransactionsStarted(Module& m, const TransactionArgs& a) {
  // A start is shown only when it already failed; otherwise `onTransactionSentOrChanged` shows the
  // toast once there is news.
  if (!a.sendDetails.errorResponse) return;
  m.view().showTransactionToast(
      m.transactionToast(a.status, a.sendDetails, a.sentTransaction.get()));
}

void onTransactionSentOrChanged(Module& m, const TransactionArgs& a) {
  m.view().showTransactionToast(
      m.transactionToast(a.status, a.sendDetails, a.sentTransaction.get()));
}

void onPairingFallbackCompleted(Module& m, const backend::Args&) {
  m.view().emitSignal("showToastPairingFallbackCompleted");
}

void onKeychainGetCredential(Module& m, const backend::Args&) {
  m.view().emitSignal("requestGetCredentialFromKeychain", global::userProfileInstance()->keyUid);
}

void onKeychainStoreCredential(Module& m, const PasswordProvidedArgs& a) {
  const std::string& keyUid = global::userProfileInstance()->keyUid;
  // An empty key uid is taken to mean the current profile. A different one is refused, because the
  // signal below names the current profile's key uid and would pair it with another profile's
  // password.
  if (!a.keyUid.empty() && a.keyUid != keyUid) {
    LOG_WARN(topics::appController, "a credential for another profile is not stored", "keyUid",
             a.keyUid);
    return;
  }
  m.view().emitSignal("requestStoreCredentialToKeychain", keyUid, a.password);
}

}  // namespace wallet_toasts
}  // namespace modules::main
