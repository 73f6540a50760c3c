// Joining a community from the communities screen: the key pairs whose shared addresses sign,
// asking QML for each signature, and sending the signed request (or edit of the shared
// addresses).
#include <algorithm>
#include <cstddef>
#include <exception>
#include <memory>

#include "backend/general.h"
#include "backend/guarded.h"
#include "backend/rpc.h"
#include "core/json/reading.h"
#include "core/logging/log.h"
#include "global/text_helpers.h"
#include "global/user_profile.h"
#include "modules/main/communities/module.h"
#include "modules/shared/keypairs.h"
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

// Prepares one signing round in two parts: first the view gets the key pairs trimmed to the shared
// accounts, then the details get one entry per message the service generated. An address prepared
// again has its entry replaced, which drops its earlier signature; entries for other addresses
// stay until cleanJoinEditCommunityData resets the details.
void Module::prepareKeypairsForSigning(std::string_view communityId, std::string_view ensName,
                                       std::string_view addressesToShareJson,
                                       std::string_view airdropAddress, bool editMode) {
  std::vector<std::string> addresses;
  // Text that is no JSON makes readAddressesToShare raise; the failure is reported for this
  // community and the method ends before the key pair list or the details change.
  const bool read = backend::guarded(
      [&] {
        addresses = readAddressesToShare(addressesToShareJson);
        return true;
      },
      [&](const std::string& text) {
        communityAccessFailed(communityId, "error parsing addresses: " + text);
        return false;
      });
  if (!read) return;

  const auto& wallet = controller_.walletAccountService();
  std::vector<std::shared_ptr<shared::KeyPairItem>> keyPairs;
  if (wallet) {
    for (auto& keyPair :
         shared::buildKeyPairsList(wallet->getKeypairsFromLocalStore(), false, false)) {
      const auto accounts = keyPair->accounts().items();
      // Walks from the last account to the first so that a removal never shifts an index still to
      // be visited. With accounts A, B, C and only B shared, C goes at index 2, B stays, and A
      // goes at index 0. The bounds come from a copy of the list, which the removals do not
      // shorten.
      for (int i = static_cast<int>(accounts.size()) - 1; i >= 0; --i) {
        const std::string address = accounts[static_cast<std::size_t>(i)]->getAddress();
        // Letter case is ignored because the same hex address can be written in different cases:
        // "0xAB" and "0xab" count as one account.
        const bool shared = std::any_of(addresses.begin(), addresses.end(), [&](const auto& a) {
          return global::equalsIgnoringAsciiCase(a, address);
        });
        if (!shared) keyPair->removeAccountAtIndex(i);
      }
      // A key pair left without a shared account has nothing to sign, so it is not shown.
      if (!keyPair->accounts().items().empty()) keyPairs.push_back(std::move(keyPair));
    }
  }
  view().setKeypairsSigningItems(keyPairs);

  joiningCommunityDetails_.communityId = std::string(communityId);
  const std::string& me = global::userProfileInstance()->pubKey;
  std::vector<services::community::SignParams> messages;
  const auto& service = controller_.communityService();
  if (editMode) {
    joiningCommunityDetails_.action = CommunityJoinAction::EditSharedAddresses;
    if (service)
      messages = service->generateEditCommunityRequestsForSigning(me, communityId, addresses);
  } else {
    joiningCommunityDetails_.action = CommunityJoinAction::JoinCommunity;
    joiningCommunityDetails_.ensName = std::string(ensName);
    if (service)
      messages = service->generateJoiningCommunityRequestsForSigning(me, communityId, addresses);
  }
  for (const auto& message : messages) {
    SharedAddressToSign entry;
    entry.address = message.address;
    // Finds the account that signs for this address. If no key pair holds it, keyUid and path stay
    // empty.
    for (const auto& keyPair : keyPairs) {
      for (const auto& account : keyPair->accounts().items()) {
        if (!global::equalsIgnoringAsciiCase(account->getAddress(), message.address)) continue;
        entry.keyUid = keyPair->getKeyUid();
        entry.path = account->getPath();
        break;
      }
      // The inner break leaves only the account loop; a filled keyUid is the sign that the search
      // over key pairs can end too.
      if (!entry.keyUid.empty()) break;
    }
    entry.isAirdropAddress = global::equalsIgnoringAsciiCase(message.address, airdropAddress);
    entry.messageToBeSigned = message.data;
    joiningCommunityDetails_.addressToShare(message.address) = std::move(entry);
  }
}

// False also without a wallet service or for an unknown key pair, so such entries are requested in
// the run of signProfileKeypairAndAllNonQuenletKeypairs.
bool Module::isSmartCardKeypair(std::string_view keyUid) const {
  const auto& wallet = controller_.walletAccountService();
  if (!wallet) return false;
  const auto keypair = wallet->getKeypairByKeyUidFromLocalStore(keyUid);
  return keypair && !keypair->coldWalletType.empty();
}

// The address must already be in the details, as it is for both callers: addressToShare would
// otherwise append a blank entry. The signal carries the hash of the message, while the entry
// keeps the message itself.
void Module::requestSharedAddressSignature(std::string_view address) {
  const SharedAddressToSign entry = joiningCommunityDetails_.addressToShare(address);
  view().emitSignal("signingRequested", entry.keyUid, backend::hashMessage(entry.messageToBeSigned),
                    entry.path, entry.address);
}

// Requests one signature per call, for the key pair's first unsigned entry. onSigningResult stores
// the answer and calls this again, so the addresses are signed one after another.
void Module::signSharedAddressesForKeypair(std::string_view keyUid) {
  for (const auto& [address, entry] : joiningCommunityDetails_.addressesToShare) {
    if (!entry.signature.empty() || entry.keyUid != keyUid) continue;
    return requestSharedAddressSignature(std::string(address));
  }
  // Reached when this key pair has nothing left to sign, yet others may. With K1 signed and K2
  // still open, no signal is sent.
  if (areAllSharedAddressesSigned(joiningCommunityDetails_))
    view().emitSignal("allSharedAddressesSigned");
}

// Works one entry at a time like signSharedAddressesForKeypair, but across all key pairs that are
// not smart card ones. Smart card entries are skipped here, and while one of them is unsigned the
// final signal is held back.
void Module::signProfileKeypairAndAllNonQuenletKeypairs() {
  for (const auto& [address, entry] : joiningCommunityDetails_.addressesToShare) {
    if (!entry.signature.empty() || isSmartCardKeypair(entry.keyUid)) continue;
    return requestSharedAddressSignature(std::string(address));
  }
  if (areAllSharedAddressesSigned(joiningCommunityDetails_))
    view().emitSignal("allSharedAddressesSigned");
}

void Module::onSigningResult(std::string_view signature, std::string_view address) {
  auto& entries = joiningCommunityDetails_.addressesToShare;
  const auto found = std::find_if(entries.begin(), entries.end(),
                                  [&](const auto& entry) { return entry.first == address; });
  if (found == entries.end()) return;
  // The entry stays unsigned, so a later signing call asks for this same address again.
  if (signature.empty())
    return communityAccessFailed(joiningCommunityDetails_.communityId,
                                 "signing was cancelled or failed");
  found->second.signature = std::string(signature);
  const std::string keyUid = found->second.keyUid;
  // The signature has to be stored before this test. If a key pair signs for A and B, the result
  // for A leaves B open and gives false; the result for B gives true and marks the key pair as
  // verified.
  const bool keyPairSigned = std::none_of(entries.begin(), entries.end(), [&](const auto& entry) {
    return entry.second.keyUid == keyUid && entry.second.signature.empty();
  });
  if (keyPairSigned) view().setKeypairOwnershipVerified(keyUid);
  if (isSmartCardKeypair(keyUid)) {
    signSharedAddressesForKeypair(keyUid);
  } else {
    signProfileKeypairAndAllNonQuenletKeypairs();
  }
}

void Module::joinCommunityOrEditSharedAddresses() {
  // Works on a copy, so the ids and addresses stay the same even if the stored details are reset
  // during the calls below.
  const JoiningCommunityDetails details = joiningCommunityDetails_;
  if (!areAllSharedAddressesSigned(details))
    return communityAccessFailed(
        details.communityId,
        "unexpected call to join community function before all addresses are signed");
  std::vector<std::string> addresses;
  std::vector<std::string> signatures;
  std::string airdropAddress;
  // Both lists are filled in the same pass, so the signature at an index belongs to the address at
  // that index. The airdrop address stays empty if no entry is flagged.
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
    // Details that were just reset hold no addresses and so pass the signature check above; their
    // action None ends here instead of sending a request.
    default:
      return communityAccessFailed(details.communityId, "unexpected action");
  }
  // The addresses are moved out only now, after the service calls have used them. A refused call
  // has returned earlier and marks nothing as shown.
  auto shown = std::make_shared<services::wallet_account::WalletAddressesArgs>();
  shown->addresses = std::move(addresses);
  backend::emit(*events_, services::community::markWalletAddressesAsShown, shown);
}

}  // namespace modules::main::communities
