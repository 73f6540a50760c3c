// Joining a community from the communities screen: the permission checks, the messages the
// shared addresses sign, and sending the signed request (or edit of the shared addresses).
#include <exception>

#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "global/user_profile.h"
#include "modules/main/communities/module.h"
#include "services/chat/service.h"
#include "services/community/join_events.h"
#include "services/community/service.h"
#include "services/wallet_account/event_args.h"
#include "services/wallet_account/service.h"

namespace modules::main::communities {

using chat_section::RequestToJoinProgress;

std::vector<std::string> readAddressesToShare(std::string_view addressesToShareJson) {
  return core::json::textListIfArray(backend::readJsonValue(addressesToShareJson));
}

void Module::checkPermissions(std::string_view communityId,
                              const std::vector<std::string>& addresses) {
  joiningCommunityDetails_.communityIdForPermissions = std::string(communityId);
  if (const auto& service = controller_.communityService())
    service->asyncCheckPermissionsToJoin(communityId, addresses);
  view().setJoinPermissionsCheckCompletedWithoutErrors(false);
  if (!checkingPermissionToJoinInProgress_) {
    checkingPermissionToJoinInProgress_ = true;
    view().emitSignal("checkingPermissionToJoinInProgressChanged");
  }
  if (const auto& chat = controller_.chatService())
    chat->asyncCheckAllChannelsPermissions(communityId, addresses);
  view().setChannelsPermissionsCheckSuccessful(false);
  checkingAllChannelPermissionsInProgress_ = true;
  view().setCheckingPermissionsInProgress(true);
}

void Module::prepareKeypairsForSigning(std::string_view communityId, std::string_view ensName,
                                       std::string_view addressesToShareJson,
                                       std::string_view airdropAddress, bool editMode) {
  const auto& service = controller_.communityService();
  if (!service) return;
  std::vector<std::string> addresses;
  const bool read = backend::guarded(
      [&] {
        addresses = readAddressesToShare(addressesToShareJson);
        return true;
      },
      [&](const std::string& text) {
        communityAccessFailed(communityId, text);
        return false;
      });
  if (!read) return;
  joiningCommunityDetails_ = JoiningCommunityDetails{};
  joiningCommunityDetails_.communityId = std::string(communityId);
  if (editMode) {
    joiningCommunityDetails_.action = CommunityJoinAction::EditSharedAddresses;
  } else {
    joiningCommunityDetails_.action = CommunityJoinAction::JoinCommunity;
    joiningCommunityDetails_.ensName = std::string(ensName);
  }
  const std::string& me = global::userProfileInstance()->pubKey;
  const auto toSign =
      editMode ? service->generateEditCommunityRequestsForSigning(me, communityId, addresses)
               : service->generateJoiningCommunityRequestsForSigning(me, communityId, addresses);
  const auto& wallet = controller_.walletAccountService();
  for (const auto& params : toSign) {
    SharedAddressToSign& entry = joiningCommunityDetails_.addressToShare(params.address);
    entry.address = params.address;
    if (wallet) {
      if (const auto account = wallet->getAccountByAddress(params.address)) {
        entry.keyUid = account->keyUid;
        entry.path = account->path;
      }
    }
    entry.isAirdropAddress = params.address == airdropAddress;
    entry.messageToBeSigned = params.data;
  }
}

void Module::joinCommunityOrEditSharedAddresses() {
  const JoiningCommunityDetails details = joiningCommunityDetails_;
  if (!areAllSharedAddressesSigned(details))
    return communityAccessFailed(
        details.communityId,
        "unexpected call to join community function before all addresses are signed");
  std::vector<std::string> addresses;
  std::vector<std::string> signatures;
  std::string airdropAddress;
  for (const auto& [address, entry] : details.addressesToShare) {
    addresses.push_back(address);
    signatures.push_back(entry.signature);
    if (entry.isAirdropAddress) airdropAddress = address;
  }
  const auto& service = controller_.communityService();
  switch (details.action) {
    case CommunityJoinAction::JoinCommunity:
      if (service)
        service->asyncRequestToJoinCommunity(details.communityId, details.ensName, addresses,
                                             airdropAddress, signatures);
      delegate_.updateRequestToJoinState(details.communityId, RequestToJoinProgress::InProgress);
      break;
    case CommunityJoinAction::EditSharedAddresses:
      if (service)
        service->asyncEditSharedAddresses(details.communityId, addresses, airdropAddress,
                                          signatures);
      break;
    default:
      return communityAccessFailed(details.communityId, "unexpected action");
  }
  auto shown = std::make_shared<services::wallet_account::WalletAddressesArgs>();
  shown->addresses = std::move(addresses);
  backend::emit(*events_, services::community::markWalletAddressesAsShown, shown);
}

void Module::communityAccessFailed(std::string_view communityId, std::string_view error) {
  LOG_ERROR(core::logging::noTopic, "communities: ", "err", error);
  joiningCommunityDetails_ = JoiningCommunityDetails{};
  delegate_.updateRequestToJoinState(communityId, RequestToJoinProgress::None);
  view().emitSignal("communityAccessFailed", std::string(communityId), std::string(error));
}

}  // namespace modules::main::communities
